/*
 * Holds a color as floats, made from bytes by dividing each channel by 255: 255 becomes 1, 51
 * becomes 0.2.
 */
#pragma once
#include "platform/PixelColor.h"

namespace crayvelle {

// Four 32-bit floats in 0 to 1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
    friend bool operator==(const Color&, const Color&) = default;

    static Color FromPixel(PixelColor c) {
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }
};

}  // namespace crayvelle
