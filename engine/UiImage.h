#pragma once
#include "engine/Component.h"
#include "platform/Texture.h"
#include "platform/Color.h"

namespace crayvelle {

// A picture (or a plain colour when it has none) filling its rectangle, tinted by its colour.
class UiImage : public Component {
public:
    TexturePtr sprite;
    Color color{1, 1, 1, 1};
    // Seen by the UI hit test.
    bool raycastTarget = true;
    // Keeps the picture's proportions inside the rectangle.
    bool preserveAspect = false;
    // Fills the whole rectangle with the picture's proportions, cutting off what reaches past it.
    bool coverAspect = false;
    // Takes its tint's colour from the camera's background, so bars follow the theme.
    bool backgroundTint = false;
};

}  // namespace crayvelle
