#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "platform/PixelMemory.h"

namespace crayvelle {

// Decodes a plain PNG, the kind the app's own pictures are: 8-bit RGB or RGBA, not interlaced,
// with no chunk that changes the pixels (palette, transparency, gamma, colour profile). The
// image data is inflated by libdeflate, several times faster than zlib inside libpng, and
// comes out as libpng's simplified API gives it: RGBA32, rows bottom to top. Nothing for any
// other file, nor for a damaged one (a bad checksum, data that does not inflate to the
// image's size, image data split by another chunk), so libpng decodes or refuses it as before.
std::optional<TextureBytes> DecodePlainPng(std::span<const std::uint8_t> file);

}  // namespace crayvelle
