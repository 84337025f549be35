#pragma once
#include "platform/Vectors.h"

namespace crayvelle {

// Screen or texture rectangle; for screen rectangles the origin is the bottom-left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace crayvelle
