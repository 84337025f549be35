#pragma once
#include <cstdint>

namespace crayvelle {

// Four bytes red, green, blue, alpha.
struct PixelColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    friend bool operator==(const PixelColor&, const PixelColor&) = default;
};

}  // namespace crayvelle
