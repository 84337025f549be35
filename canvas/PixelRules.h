#pragma once
// The per-pixel rules every stamp shares: copy, marker blend, pattern lookup and the area-lock gate.
#include <cstddef>
#include <cstdint>

#include "canvas/ColoringBookCanvas.h"

namespace crayvelle {

inline void CopyColor(std::uint8_t* pixel, PixelColor color) {
    pixel[0] = color.r;
    pixel[1] = color.g;
    pixel[2] = color.b;
    pixel[3] = color.a;
}

// Moves a pixel a tenth of the way toward a colour, scaled by the colour's alpha. Every step is
// a separately rounded float so the results match bit for bit on every compiler.
class MarkerBlend {
public:
    explicit MarkerBlend(PixelColor target);
    void Apply(std::uint8_t* pixel) const;

private:
    PixelColor target;
    float colorFactor;
    float alphaFactor;
};

inline MarkerBlend::MarkerBlend(PixelColor target_) : target(target_) {
    float opacity = static_cast<float>(target.a) / 255.0f;
    float factor = opacity * 0.1f;
    colorFactor = factor < 0.0f ? 0.0f : (factor > 1.0f ? 1.0f : factor);
    // Only an opaque colour moves the canvas alpha; a translucent one leaves it as it is.
    alphaFactor = target.a == 255 ? 0.1f : 0.0f;
}

namespace detail {
inline std::uint8_t LerpTruncated(std::uint8_t from, std::uint8_t to, float factor) {
    float start = static_cast<float>(from);
    float difference = static_cast<float>(to) - start;
    float step = difference * factor;
    float sum = start + step;
    return static_cast<std::uint8_t>(static_cast<int>(sum));
}
}  // namespace detail

inline void MarkerBlend::Apply(std::uint8_t* pixel) const {
    pixel[0] = detail::LerpTruncated(pixel[0], target.r, colorFactor);
    pixel[1] = detail::LerpTruncated(pixel[1], target.g, colorFactor);
    pixel[2] = detail::LerpTruncated(pixel[2], target.b, colorFactor);
    pixel[3] = detail::LerpTruncated(pixel[3], target.a, alphaFactor);
}

// The pattern tiles the canvas from its bottom-left corner, so neighbouring strokes and fills
// continue one another's pattern. Only the width is used; the index wraps on the array length.
inline const std::uint8_t* PatternPixel(const ColoringBookCanvas& canvas, std::int32_t x, std::int32_t y) {
    const std::int64_t width = canvas.customPatternWidth;
    const std::int64_t offset = 4 * ((y % width) + (x % width) * width);
    return &canvas.patternBrushBytes[static_cast<std::size_t>(offset) % canvas.patternBrushBytes.size()];
}

// With the area lock on, only pixels whose lock byte is exactly 1 may be painted.
inline bool PassesLockGate(const ColoringBookCanvas& canvas, std::size_t byteIndex) {
    return !canvas.useLockArea || canvas.lockMaskPixels[byteIndex] == 1;
}

}  // namespace crayvelle
