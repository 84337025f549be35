#pragma once
// Window shapes and rectangles on screen, for the layout tests of every screen.
#include <string>

#include "platform/Rect.h"

namespace crayvelle::test {

struct Window {
    int width;
    int height;
};

inline std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

inline bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace crayvelle::test
