#pragma once
#include "platform/Vectors.h"

namespace crayvelle {

// SDL counts rows from the top of the window; the engine from the bottom. These are the
// only places that turn one into the other.

// A mouse position, in whole pixels from the window's top-left corner.
Vector2 FromTopLeftPixel(int x, int y, int windowHeight);

// A finger position as SDL gives it, 0 to 1 across the window, snapped to the pixel it is
// on as a mouse would be, so both pointers land on the same pixels.
Vector2 FromTouchFraction(float x, float y, int windowWidth, int windowHeight);

}  // namespace crayvelle
