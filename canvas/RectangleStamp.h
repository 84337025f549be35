#pragma once
// Lays a brush image centred on a canvas pixel, shifted inward at the edges; shared by the
// sticker and the spray.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "canvas/ColoringBookCanvas.h"

namespace crayvelle {

struct BrushImage {
    const Bytes& bytes;
    std::int32_t width;
    std::int32_t height;
    std::int32_t half;
    std::int32_t texWidthMinusWidth;
    std::int32_t texHeightMinusHeight;
};

// Calls paint(brushPixel, canvasByteIndex) for each brush pixel whose alpha is not 0, rows from
// the bottom and each row from the left, and marks the brush's rectangle changed. The half-width centres the brush on both axes, and the
// lowest row it reaches is row 1.
template <typename PaintPixel>
void StampRectangle(ColoringBookCanvas& canvas, const BrushImage& brush, std::int32_t px, std::int32_t py,
                    PaintPixel paint) {
    std::int32_t sx = px - brush.half;
    std::int32_t sy = py - brush.half;
    if (sx < 0)
        sx = 0;
    else if (sx + brush.width >= canvas.texWidth)
        sx = brush.texWidthMinusWidth;
    if (sy < 1)
        sy = 1;
    else if (sy + brush.height >= canvas.texHeight)
        sy = brush.texHeightMinusHeight;

    // The configured sizes always fit; a brush that does not is cut at the canvas edges rather
    // than written past them.
    const std::int32_t firstColumn = std::max(0, -sx);
    const std::int32_t endColumn = std::min(brush.width, canvas.texWidth - sx);
    const std::int32_t firstRow = std::max(0, -sy);
    const std::int32_t endRow = std::min(brush.height, canvas.texHeight - sy);
    canvas.MarkChanged(PixelRect{sx + firstColumn, sy + firstRow, sx + endColumn, sy + endRow});
    for (std::int32_t r = firstRow; r < endRow; ++r) {
        const std::uint8_t* brushRow = &brush.bytes[4 * static_cast<std::size_t>(r) * brush.width];
        const std::size_t canvasRow = static_cast<std::size_t>(sy + r) * canvas.texWidth + sx;
        for (std::int32_t c = firstColumn; c < endColumn; ++c) {
            const std::uint8_t* brushPixel = brushRow + 4 * c;
            if (brushPixel[3] == 0) continue;
            paint(brushPixel, 4 * (canvasRow + c));
        }
    }
}

}  // namespace crayvelle
