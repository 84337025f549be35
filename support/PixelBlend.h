#pragma once
#include <cstdint>

#include "platform/PixelColor.h"

namespace crayvelle {

// Source-over blend of a colour with straight alpha into a frame pixel.
inline void BlendOver(std::uint8_t* dst, PixelColor src) {
    if (src.a == 255) {
        dst[0] = src.r;
        dst[1] = src.g;
        dst[2] = src.b;
        dst[3] = 255;
        return;
    }
    if (src.a == 0) return;
    int a = src.a, inv = 255 - src.a;
    dst[0] = static_cast<std::uint8_t>((src.r * a + dst[0] * inv + 127) / 255);
    dst[1] = static_cast<std::uint8_t>((src.g * a + dst[1] * inv + 127) / 255);
    dst[2] = static_cast<std::uint8_t>((src.b * a + dst[2] * inv + 127) / 255);
    dst[3] = 255;
}

}  // namespace crayvelle
