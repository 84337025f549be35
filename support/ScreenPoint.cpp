/*
 * Both conversions end in the same row flip: a finger is first snapped to a whole pixel, then
 * treated as a mouse position.
 */
#include "support/ScreenPoint.h"

#include <algorithm>
#include <cmath>

namespace crayvelle {

namespace {
int PixelOf(float fraction, int size) {
    // Fraction 1 lies one past the end: 576 of 576 is held to 575.
    return std::clamp(static_cast<int>(std::floor(fraction * static_cast<float>(size))), 0, size - 1);
}
}  // namespace

Vector2 FromTopLeftPixel(int x, int y, int windowHeight) {
    return {static_cast<float>(x), static_cast<float>(windowHeight - 1 - y)};
}

Vector2 FromTouchFraction(float x, float y, int windowWidth, int windowHeight) {
    return FromTopLeftPixel(PixelOf(x, windowWidth), PixelOf(y, windowHeight), windowHeight);
}

}  // namespace crayvelle
