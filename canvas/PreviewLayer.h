#pragma once
#include <cstdint>

#include "canvas/Bytes.h"
#include "platform/PixelColor.h"
#include "platform/PixelRect.h"

namespace crayvelle {

// What a tool shows over the picture without painting it: marks in canvas coordinates on a
// buffer in the canvas pixel layout, clear (all zero) where nothing shows. It is never part of
// the picture, its history or its saved entry. Every mark and clear adds to the rectangle the
// next upload copies.
class PreviewLayer {
public:
    // Clear, at the canvas's size.
    void Resize(std::int32_t width, std::int32_t height);
    std::int32_t Width() const { return width; }
    std::int32_t Height() const { return height; }

    // Pixel (x, y) shows color over the picture; a pixel outside the layer is left out.
    void Mark(std::int32_t x, std::int32_t y, PixelColor color);
    // Takes every mark away.
    void Clear();
    bool Empty() const { return marked.Empty(); }

    const Bytes& Pixels() const { return pixels; }
    // The pixels that changed since the last upload, which forgets them.
    PixelRect Changed() const { return changed; }
    void Uploaded() { changed = {}; }

private:
    Bytes pixels;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Holds every mark, so a clear touches only their rows.
    PixelRect marked;
    PixelRect changed;
};

}  // namespace crayvelle
