/*
 * Takes the borders off the usable area, then scales the asked shape to fill the room left and
 * centres it.
 */
#include "backends/sdl/WindowFit.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace crayvelle {

ScreenArea FitWindow(ScreenArea usable, WindowBorders borders, int width, int height) {
    const int roomX = std::max(1, usable.width - borders.left - borders.right);
    const int roomY = std::max(1, usable.height - borders.top - borders.bottom);
    if ((usable.height > usable.width) != (height > width)) std::swap(width, height);
    // Whole pixels, the shape kept as closely as they allow: the narrower side limits.
    int w = roomX, h = static_cast<int>(static_cast<std::int64_t>(roomX) * height / width);
    // With room 1000 by 500 and a 400 by 300 shape, h starts at 750, so height limits: 500 high,
    // 666 wide.
    if (h > roomY) {
        h = roomY;
        w = static_cast<int>(static_cast<std::int64_t>(roomY) * width / height);
    }
    w = std::max(1, w);
    h = std::max(1, h);
    return {usable.x + borders.left + (roomX - w) / 2, usable.y + borders.top + (roomY - h) / 2, w, h};
}

}  // namespace crayvelle
