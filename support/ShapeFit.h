#pragma once
#include "platform/Rect.h"

namespace crayvelle {

// The largest rectangle of the shape width : height inside r, centred in it. A shape that is
// already r's comes back as r itself, to the last bit.
Rect FitShape(Rect r, float width, float height);
// The smallest rectangle of the shape width : height that covers r, centred on it; it reaches
// past r's edges along one axis unless the shapes agree.
Rect CoverShape(Rect r, float width, float height);

}  // namespace crayvelle
