/*
 * Clips the rectangle to the texture, copies it row by row at the same byte offsets on both sides,
 * then applies just that rectangle.
 */
#include "canvas/RectUpload.h"

#include <algorithm>
#include <span>
#include <vector>

namespace crayvelle {

void UploadRect(const Bytes& pixels, Texture& texture, PixelRect changed) {
    const std::int32_t width = texture.Width();
    // Clipping first keeps each row's offsets inside the texture's bytes.
    changed = changed.ClippedTo(width, texture.Height());
    if (changed.Empty()) return;
    std::span<std::uint8_t> texels = texture.MutableBytes();
    const std::size_t rowBytes = 4 * static_cast<std::size_t>(changed.right - changed.left);
    for (std::int32_t y = changed.bottom; y < changed.top; ++y) {
        const std::size_t start = 4 * (static_cast<std::size_t>(y) * width + changed.left);
        std::copy_n(pixels.begin() + start, rowBytes, texels.begin() + start);
    }
    texture.Apply(std::vector<PixelRect>{changed});
}

}  // namespace crayvelle
