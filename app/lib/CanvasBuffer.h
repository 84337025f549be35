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

// The array as held, or null when it does not exist yet: an empty array counts as not existing.
const Bytes* FindCanvasBuffer(const ColoringBookCanvas& canvas, const CanvasBufferName& name);

}  // namespace crayvelle
