/*
 * Flattens a canvas onto opaque white and then lays the outline over it, with one BlendOver per
 * pixel and layer. The sizes are checked first, because the loops index the bytes without tests of
 * their own.
 */
#include "support/OutlinedPicture.h"

#include <stdexcept>

#include "support/PixelBlend.h"

namespace crayvelle {

namespace {

void CheckSizes(std::span<const std::uint8_t> canvas, int width, int height, const Texture* outline) {
    // The sides are tested before the casts, which would turn a negative one into a huge size.
    if (width < 1 || height < 1 || canvas.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::invalid_argument("the canvas bytes do not fit its size");
    if (outline && (outline->Width() != width || outline->Height() != height))
        throw std::invalid_argument("the outline is not the canvas's size");
}

}  // namespace

Texture OutlinedPicture(std::span<const std::uint8_t> canvas, int width, int height, const Texture* outline) {
    CheckSizes(canvas, width, height, outline);
    Texture picture(width, height);
    std::span<std::uint8_t> out = picture.MutableBytes();
    for (std::size_t i = 0; i < out.size(); i += 4) {
        std::uint8_t* dst = out.data() + i;
        // Alpha 0 leaves this white as it is; black at alpha 128 turns it into (255 * 127 + 127) /
        // 255 = 127.
        dst[0] = dst[1] = dst[2] = dst[3] = 255;
        BlendOver(dst, {canvas[i], canvas[i + 1], canvas[i + 2], canvas[i + 3]});
    }
    if (outline)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                BlendOver(out.data() + 4 * (static_cast<std::size_t>(y) * width + x), outline->ReadPixel(x, y));
    picture.Apply(false);
    return picture;
}

}  // namespace crayvelle
