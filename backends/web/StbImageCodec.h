#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/ImageCodec.h"
#include "platform/Texture.h"
#include "platform/TextureLoader.h"

namespace crayvelle {

// Screen assets from PNG files, decoded by stb_image to the same RGBA bytes libpng gives.
class StbTextureLoader : public TextureLoader {
public:
    TexturePtr LoadTexture(const std::string& path) override;
};

// Decodes a PNG (or any image stb_image reads) into an RGBA32 texture, rows bottom to top.
// Throws ImageError naming the image and stb's reason.
Texture DecodeImage(std::span<const std::uint8_t> bytes, const std::string& name);

// The camera's JPEG, by stb_image_write.
class StbJpegEncoder : public ImageEncoder {
public:
    static constexpr int defaultQuality = 75;
    std::vector<std::uint8_t> Encode(const PixelView& pixels) const override;
};

}  // namespace crayvelle
