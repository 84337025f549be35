#pragma once
#include <cstdint>

#include "platform/ImageCodec.h"

namespace crayvelle {

// Larger pictures are refused from their header: the app's pictures are about 1024 x 576.
constexpr std::uint32_t kMaxPngSide = 8192;
constexpr std::uint64_t kMaxPngPixels = 16 * 1024 * 1024;

// PNG through libpng's simplified API. Any PNG (grey, palette, 16-bit, with or without
// alpha) decodes to RGBA32; encoding writes 8-bit RGBA or RGB as the view has it.
class PngCodec : public ImageCodec {
public:
    Texture Decode(std::span<const std::uint8_t> bytes, const std::string& name) const override;
    Texture DecodeFile(const std::filesystem::path& file) const override;
    std::vector<std::uint8_t> Encode(const PixelView& pixels) const override;
    void EncodeFile(const PixelView& pixels, const std::filesystem::path& file) const override;
};

}  // namespace crayvelle
