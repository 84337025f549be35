#pragma once
#include <cstdint>

#include "platform/Texture.h"

namespace crayvelle {

// Writes the four channels of the texture's pixel (x, y) as bytes: each channel value (0 to 1)
// times 255 in single precision, truncated, which gives 8-bit channels back unchanged.
inline void WritePixelBytes(const Texture& texture, int x, int y, std::uint8_t* out) {
    const Color c = texture.GetPixel(x, y);
    out[0] = static_cast<std::uint8_t>(c.r * 255.0f);
    out[1] = static_cast<std::uint8_t>(c.g * 255.0f);
    out[2] = static_cast<std::uint8_t>(c.b * 255.0f);
    out[3] = static_cast<std::uint8_t>(c.a * 255.0f);
}

}  // namespace crayvelle
