#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "canvas/ColoringBookCanvas.h"
#include "canvas/PixelRules.h"
#include "platform/RandomSource.h"

namespace crayvelle {

namespace {

// Adjusts w to the largest value ≥ 0 with w² < limit (limit ≥ 1). Neighbouring rows of a disc
// differ by a few pixels, so starting from the previous row's value costs almost nothing.
void FitHalfWidth(std::int64_t& w, std::int64_t limit) {
    while (w * w >= limit) --w;
    while ((w + 1) * (w + 1) < limit) ++w;
}

// Visits the pixels of the circle of radius brushSize around (x, y) with dx² + dy² < r², rows from
// the bottom up and each row from the left, as the magic brush's random draws require. Each row's
// extent is computed and clipped to the canvas up front, so off-canvas offsets cost nothing.
template <typename PaintPixel>
void StampCircle(ColoringBookCanvas& canvas, std::int32_t x, std::int32_t y, PaintPixel paint) {
    const std::int64_t radius = canvas.brushSize;
    if (radius <= 0) return;
    const std::int64_t width = canvas.texWidth;
    // The rows dy = ±r hold no footprint pixel.
    const std::int64_t firstRow = std::max<std::int64_t>(std::int64_t{y} - radius + 1, 0);
    const std::int64_t lastRow = std::min<std::int64_t>(std::int64_t{y} + radius - 1, canvas.texHeight - 1);
    if (firstRow > lastRow) return;
    // Every footprint column lies within radius - 1 of x.
    auto column = [&](std::int64_t value) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, width)); };
    canvas.MarkChanged({column(x - radius + 1), static_cast<std::int32_t>(firstRow), column(x + radius),
                        static_cast<std::int32_t>(lastRow) + 1});
    const auto firstDy = static_cast<double>(firstRow - y);
    auto half = static_cast<std::int64_t>(std::sqrt(static_cast<double>(radius * radius) - firstDy * firstDy));
    for (std::int64_t row = firstRow; row <= lastRow; ++row) {
        const std::int64_t dy = row - y;
        FitHalfWidth(half, radius * radius - dy * dy);
        const std::int64_t firstColumn = std::max<std::int64_t>(std::int64_t{x} - half, 0);
        const std::int64_t lastColumn = std::min<std::int64_t>(std::int64_t{x} + half, width - 1);
        for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
            const auto index = static_cast<std::size_t>(4 * (row * width + column));
            if (!PassesLockGate(canvas, index)) continue;
            paint(&canvas.pixels[index], static_cast<std::int32_t>(column), static_cast<std::int32_t>(row));
        }
    }
}

}  // namespace

void ColoringBookCanvas::DrawCircle(std::int32_t x, std::int32_t y) {
    const PixelColor color = paintColor;
    StampCircle(*this, x, y, [color](std::uint8_t* pixel, std::int32_t, std::int32_t) { CopyColor(pixel, color); });
}

void ColoringBookCanvas::DrawAdditiveCircle(std::int32_t x, std::int32_t y) {
    const MarkerBlend blend(paintColor);
    StampCircle(*this, x, y, [&blend](std::uint8_t* pixel, std::int32_t, std::int32_t) { blend.Apply(pixel); });
}

void ColoringBookCanvas::DrawMagicCircle(std::int32_t x, std::int32_t y) {
    const PixelColor color = magicColor;
    const MarkerBlend blend(color);
    StampCircle(*this, x, y, [&](std::uint8_t* pixel, std::int32_t, std::int32_t) {
        if (random->Range(0, 2) == 1)
            blend.Apply(pixel);
        else
            CopyColor(pixel, color);
    });
}

void ColoringBookCanvas::DrawPatternCircle(std::int32_t x, std::int32_t y) {
    StampCircle(*this, x, y, [this](std::uint8_t* pixel, std::int32_t column, std::int32_t row) {
        std::copy_n(PatternPixel(*this, column, row), 4, pixel);
    });
}

}  // namespace crayvelle
