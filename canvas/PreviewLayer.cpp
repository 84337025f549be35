/*
 * Marks write straight into the buffer while two rectangles keep track: one bounds what the next
 * clear must zero, the other gathers what the next upload must copy.
 */
#include "canvas/PreviewLayer.h"

#include <algorithm>

namespace crayvelle {

void PreviewLayer::Resize(std::int32_t newWidth, std::int32_t newHeight) {
    width = newWidth;
    height = newHeight;
    pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    marked = {};
    // The whole new buffer has to be uploaded, as nothing of it has been yet.
    changed = PixelRect::Whole(width, height);
}

void PreviewLayer::Mark(std::int32_t x, std::int32_t y, PixelColor color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &pixels[4 * (static_cast<std::size_t>(y) * width + x)];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
    const PixelRect pixel{x, y, x + 1, y + 1};
    marked = marked.Including(pixel);
    changed = changed.Including(pixel);
}

void PreviewLayer::Clear() {
    const std::size_t rowBytes = 4 * static_cast<std::size_t>(marked.right - marked.left);
    for (std::int32_t y = marked.bottom; y < marked.top; ++y)
        std::fill_n(pixels.begin() + 4 * (static_cast<std::size_t>(y) * width + marked.left), rowBytes, 0);
    // Must come before marked is reset: zeroed pixels need uploading too.
    changed = changed.Including(marked);
    marked = {};
}

}  // namespace crayvelle
