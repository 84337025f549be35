#pragma once
#include "engine/Component.h"
#include "platform/Vectors.h"
#include "platform/Rect.h"

namespace crayvelle {

// A UI rectangle anchored in its parent's rectangle. Offsets are in reference pixels
// (the screen's UI scale turns them into screen pixels), so layouts follow the window size.
// The object's local position moves the rectangle without changing its size.
class UiRect : public Component {
public:
    Vector2 anchorMin{0, 0};
    Vector2 anchorMax{1, 1};
    Vector2 offsetMin{0, 0};
    Vector2 offsetMax{0, 0};

    // Size in reference pixels when both anchors coincide.
    Vector2 SizeDelta() const { return {offsetMax.x - offsetMin.x, offsetMax.y - offsetMin.y}; }
    void SetFixedSize(Vector2 anchor, Vector2 size, Vector2 pivot = {0.5f, 0.5f});

    // The rectangle on screen before the object's scale; origin at the bottom-left corner.
    Rect ScreenRect(Vector2 screenSize, float uiScale) const;
    // As drawn: scaled about its centre by the object's and its parents' scales.
    Rect DrawnRect(Vector2 screenSize, float uiScale) const;
};

}  // namespace crayvelle
