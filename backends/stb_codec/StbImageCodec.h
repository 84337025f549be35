#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ImageCodec.h"
#include "platform/Log.h"
#include "platform/Texture.h"
#include "platform/TextureLoader.h"

namespace crayvelle {

// Screen assets from PNG files, checked when loaded and decoded on first use by stb_image,
// to the same RGBA bytes libpng gives.
class StbTextureLoader : public TextureLoader {
public:
    explicit StbTextureLoader(Log& log_) : log(log_) {}
    TexturePtr LoadTexture(const std::string& path) override;

private:
    Log& log;
};

// The camera's JPEG, by stb_image_write.
class StbJpegEncoder : public ImageEncoder {
public:
    static constexpr int defaultQuality = 75;
    std::vector<std::uint8_t> Encode(const PixelView& pixels) const override;
};

// The parents' export's PNGs, by stb_image_write: the same pixels as libpng's, other bytes.
class StbPngEncoder : public ImageEncoder {
public:
    std::vector<std::uint8_t> Encode(const PixelView& pixels) const override;
};

// The camera's JPEG read back, by stb_image.
class StbJpegDecoder : public ImageDecoder {
public:
    Texture Decode(std::span<const std::uint8_t> bytes, const std::string& name) const override;
};

}  // namespace crayvelle
