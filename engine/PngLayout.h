#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace crayvelle {

// Larger pictures are refused from their header: the app's pictures are about 1024 x 576.
constexpr std::uint32_t kMaxPngSide = 8192;
constexpr std::uint64_t kMaxPngPixels = 16 * 1024 * 1024;

struct PngLayout {
    int width = 0;
    int height = 0;
};

// Walks a PNG file's chunks without decoding a pixel: the signature, a header first, image
// data, an end chunk, no chunk running past the file, and a size within the limits. So a
// missing, cut-off or foreign file is found when a screen is checked, not when it is shown.
// Throws ImageError naming `name` and what is wrong.
PngLayout ReadPngLayout(std::span<const std::uint8_t> file, const std::string& name);

}  // namespace crayvelle
