#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "canvas/ColoringBookCanvas.h"

namespace crayvelle {

// One of the painting screen's byte arrays by the name a script uses: a field name, or
// "undoPixels[K]" for history snapshot K.
struct CanvasBufferName {
    std::string field;
    std::optional<std::size_t> snapshot;
};

// Nothing when the text names no byte array of the canvas.
std::optional<CanvasBufferName> ParseCanvasBufferName(const std::string& text);

// A copy of the array's bytes (a history snapshot is put together from its tiles), or nothing
// when it does not exist yet: an empty array counts as not existing.
std::optional<Bytes> FindCanvasBuffer(const ColoringBookCanvas& canvas, const CanvasBufferName& name);

}  // namespace crayvelle
