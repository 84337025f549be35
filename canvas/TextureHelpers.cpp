#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "canvas/ColoringBookCanvas.h"

namespace crayvelle {

namespace {

TexturePtr NewImage(int width, int height) {
    return std::make_shared<Texture>(width, height, TextureFormat::RGBA32, true);
}

std::size_t ByteIndex(int x, int y, int width) {
    return 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
}

void CopyPixel(std::span<const std::uint8_t> from, std::size_t fromIndex, std::span<std::uint8_t> to,
               std::size_t toIndex) {
    std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(fromIndex), 4,
                to.begin() + static_cast<std::ptrdiff_t>(toIndex));
}

}  // namespace

// The copy keeps the source's sampling settings, so resizing the copy of a configuration image
// scales it with that image's own filter (the brush pickers and the spray resize such copies).
TexturePtr ColoringBookCanvas::DuplicateTexture(const Texture& originalTexture) {
    TexturePtr copy = NewImage(originalTexture.Width(), originalTexture.Height());
    copy->LoadRawTextureData(originalTexture.Bytes());
    copy->filterMode = originalTexture.filterMode;
    copy->clamp = originalTexture.clamp;
    copy->Apply(true);
    return copy;
}

// Samples each target pixel at its centre, as drawing the source stretched over a render target
// would: bilinear sources blend their four nearest texels, point sources take the nearest one.
// The shipped sticker and spray images are loaded from PNG with the texture default, bilinear.
TexturePtr ColoringBookCanvas::ResizeTexture(const Texture& originalTexture, std::int32_t targetX,
                                             std::int32_t targetY) {
    TexturePtr resized = NewImage(targetX, targetY);
    std::span<std::uint8_t> out = resized->MutableBytes();
    const auto width = static_cast<float>(targetX);
    const auto height = static_cast<float>(targetY);
    for (int y = 0; y < targetY; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / height;
        for (int x = 0; x < targetX; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / width;
            const PixelColor c = originalTexture.Sample(u, v);
            const std::size_t index = ByteIndex(x, y, targetX);
            out[index] = c.r;
            out[index + 1] = c.g;
            out[index + 2] = c.b;
            out[index + 3] = c.a;
        }
    }
    resized->Apply(true);
    return resized;
}

// Nearest-pixel rotation about the centre, counter-clockwise with row 0 at the bottom. The
// arithmetic is kept in separately rounded floats in a fixed order so every platform agrees.
TexturePtr ColoringBookCanvas::RotateTexture(const Texture& originalTexture, float eulerAngles) {
    const int width = originalTexture.Width();
    const int height = originalTexture.Height();
    const float theta = eulerAngles / 57.29578f;
    // Through double and back: the float nearest the true sine and cosine, whatever the libm.
    const auto s = static_cast<float>(std::sin(static_cast<double>(theta)));
    const auto c = static_cast<float>(std::cos(static_cast<double>(theta)));
    const int hw = width / 2;
    const int hh = height / 2;
    const auto hwf = static_cast<float>(hw);
    const auto hhf = static_cast<float>(hh);

    TexturePtr rotated = NewImage(width, height);
    std::span<const std::uint8_t> source = originalTexture.Bytes();
    std::span<std::uint8_t> destination = rotated->MutableBytes();
    for (int y = 0; y < height; ++y) {
        const auto dy = static_cast<float>(y - hh);
        const float a = c * dy;
        const float b = s * dy;
        for (int x = 0; x < width; ++x) {
            const auto dx = static_cast<float>(x - hw);
            const float sinDx = s * dx;
            const float sourceY = (a - sinDx) + hhf;
            const float cosDx = c * dx;
            const float sourceX = (b + cosDx) + hwf;
            const auto ix = static_cast<int>(sourceX);
            const auto iy = static_cast<int>(sourceY);
            // Pixels turned in from outside the frame stay transparent black, as the new image starts.
            if (ix >= 0 && ix < width && iy >= 0 && iy < height)
                CopyPixel(source, ByteIndex(ix, iy, width), destination, ByteIndex(x, y, width));
        }
    }
    rotated->Apply(true);
    return rotated;
}

TexturePtr ColoringBookCanvas::FlipTexture(const Texture& originalTexture, bool upSideDown) {
    const int width = originalTexture.Width();
    const int height = originalTexture.Height();
    TexturePtr flipped = NewImage(width, height);
    std::span<const std::uint8_t> source = originalTexture.Bytes();
    std::span<std::uint8_t> destination = flipped->MutableBytes();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int toX = upSideDown ? x : width - 1 - x;
            const int toY = upSideDown ? height - 1 - y : y;
            CopyPixel(source, ByteIndex(x, y, width), destination, ByteIndex(toX, toY, width));
        }
    }
    flipped->Apply(true);
    return flipped;
}

}  // namespace crayvelle
