/*
 * Draws the straight part of a stroke by stamping circles along it. The public methods differ only
 * in the circle they hand to WalkLine, so spacing and path are the same for all of them.
 */
#include <cstdint>
#include <cstdlib>

#include "canvas/ColoringBookCanvas.h"

namespace crayvelle {

namespace {

using CircleStamp = void (ColoringBookCanvas::*)(std::int32_t, std::int32_t);

// Bresenham walk over the integer points from start to end, both included, stamping every
// (s + 1)-th point with s = brushSize / 2, so circles overlap without piling up.
void WalkLine(ColoringBookCanvas& canvas, Vector2 start, Vector2 end, CircleStamp stamp) {
    auto x0 = static_cast<std::int32_t>(start.x);
    auto y0 = static_cast<std::int32_t>(start.y);
    const auto x1 = static_cast<std::int32_t>(end.x);
    const auto y1 = static_cast<std::int32_t>(end.y);
    const std::int32_t dx = std::abs(x1 - x0);
    const std::int32_t dy = std::abs(y1 - y0);
    const std::int32_t sx = x1 > x0 ? 1 : -1;
    const std::int32_t sy = y1 > y0 ? 1 : -1;
    std::int32_t err = dx - dy;
    // With brushSize 10 the spacing is 5, so the 6th, 12th and later points are stamped. From
    // (0,0) to (10,0) that is only (5,0); a line of fewer than six points stamps nothing.
    const std::int32_t spacing = canvas.brushSize / 2;
    std::int32_t count = 0;
    while (true) {
        if (++count > spacing) {
            (canvas.*stamp)(x0, y0);
            count = 0;
        }
        // Noted before x0 and y0 move on, so the end point gets its turn at stamping before the
        // walk stops.
        const bool atEnd = x0 == x1 && y0 == y1;
        // Both tests use this one value, so a point can step in x and y together. From (0,0) to
        // (2,1), err starts at 1 and the walk visits (0,0), (1,0), (2,1).
        const std::int32_t e = 2 * err;
        if (e > -dy) {
            err -= dy;
            x0 += sx;
        }
        if (e < dx) {
            err += dx;
            y0 += sy;
        }
        if (atEnd) return;
    }
}

}  // namespace

void ColoringBookCanvas::DrawLine(Vector2 start, Vector2 end) {
    WalkLine(*this, start, end, &ColoringBookCanvas::DrawCircle);
}

void ColoringBookCanvas::DrawAdditiveLine(Vector2 start, Vector2 end) {
    WalkLine(*this, start, end, &ColoringBookCanvas::DrawAdditiveCircle);
}

void ColoringBookCanvas::DrawLineWithPattern(Vector2 start, Vector2 end) {
    WalkLine(*this, start, end, &ColoringBookCanvas::DrawPatternCircle);
}

void ColoringBookCanvas::DrawMagicLine(Vector2 start, Vector2 end) {
    WalkLine(*this, start, end, &ColoringBookCanvas::DrawMagicCircle);
}

}  // namespace crayvelle
