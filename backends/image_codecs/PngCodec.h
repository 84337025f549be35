#pragma once
#include <cstdint>

#include "platform/ImageCodec.h"
#include "support/PngLayout.h"

namespace crayvelle {

// PNG through libpng's simplified API. Any PNG (grey, palette, 16-bit, with or without
// alpha) decodes to RGBA32, plain ones the faster way (DecodePlainPng) to the same bytes;
// encoding writes 8-bit RGBA or RGB as the view has it.
class PngCodec : public ImageCodec {
public:
    Texture Decode(std::span<const std::uint8_t> bytes, const std::string& name) const override;
    // The pixels a texture of the header's size holds.
    TextureBytes DecodePixels(std::span<const std::uint8_t> bytes, const std::string& name) const;
    Texture DecodeFile(const std::filesystem::path& file) const override;
    std::vector<std::uint8_t> Encode(const PixelView& pixels) const override;
    void EncodeFile(const PixelView& pixels, const std::filesystem::path& file) const override;
};

}  // namespace crayvelle
