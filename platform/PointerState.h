#pragma once
#include "platform/Vectors.h"

namespace crayvelle {

// The primary pointer in one frame. Position in screen pixels, origin at the bottom-left corner.
struct PointerState {
    bool pressed = false;   // went down this frame
    bool down = false;      // held, including the press frame
    bool released = false;  // went up this frame (no longer down)
    Vector2 position;
};

}  // namespace crayvelle
