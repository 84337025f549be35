#pragma once
#include <cstdint>
#include <span>

namespace crayvelle {

// Decodes a plain PNG, the kind the app's own pictures are: 8-bit RGB or RGBA, not interlaced,
// with no chunk that changes the pixels (palette, transparency, gamma, colour profile). The
// image data is inflated by libdeflate, several times faster than zlib inside libpng, and
// comes out as libpng's simplified API gives it: RGBA32, rows bottom to top, into pixels of
// width x height x 4 bytes. Returns false for any other file, and for a damaged one (a bad
// checksum, data that does not inflate to the image's size), so libpng decodes or refuses it
// as before; pixels may then hold anything.
bool DecodePlainPng(std::span<const std::uint8_t> file, std::span<std::uint8_t> pixels);

}  // namespace crayvelle
