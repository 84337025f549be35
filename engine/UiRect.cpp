/*
 * Works out rectangles in screen pixels by walking up the scene objects. ScreenRect recurses to
 * the nearest ancestor with a UiRect, and DrawnRect applies scales only to the finished result, so
 * scaling never changes the box that children are anchored in.
 */
#include "engine/UiRect.h"

#include "engine/SceneObject.h"

namespace crayvelle {

void UiRect::SetFixedSize(Vector2 anchor, Vector2 size, Vector2 pivot) {
    anchorMin = anchor;
    anchorMax = anchor;
    // The pivot is the share of the size lying before the anchor: width 100 with pivot 0.25 gives
    // offsets -25 and 75.
    offsetMin = {-size.x * pivot.x, -size.y * pivot.y};
    offsetMax = {size.x * (1 - pivot.x), size.y * (1 - pivot.y)};
}

namespace {
const UiRect* ParentRect(const SceneObject* object) {
    // Ancestors without a UiRect are skipped, so their position shifts nothing here, though
    // DrawnRect still counts their scale.
    for (const SceneObject* p = object ? object->Parent() : nullptr; p; p = p->Parent())
        if (const auto* r = p->Find<UiRect>()) return r;
    return nullptr;
}
}  // namespace

Rect UiRect::ScreenRect(Vector2 screenSize, float uiScale) const {
    const UiRect* parentRect = ParentRect(owner);
    Rect p = parentRect ? parentRect->ScreenRect(screenSize, uiScale) : Rect{0, 0, screenSize.x, screenSize.y};
    Vector3 shift = owner ? owner->localPosition : Vector3{};
    float x0 = p.x + anchorMin.x * p.width + (offsetMin.x + shift.x) * uiScale;
    float y0 = p.y + anchorMin.y * p.height + (offsetMin.y + shift.y) * uiScale;
    float x1 = p.x + anchorMax.x * p.width + (offsetMax.x + shift.x) * uiScale;
    float y1 = p.y + anchorMax.y * p.height + (offsetMax.y + shift.y) * uiScale;
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect UiRect::DrawnRect(Vector2 screenSize, float uiScale) const {
    Rect r = ScreenRect(screenSize, uiScale);
    float sx = 1, sy = 1;
    for (const SceneObject* o = owner; o; o = o->Parent()) {
        sx *= o->localScale.x;
        sy *= o->localScale.y;
    }
    float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    return {cx - r.width * sx / 2, cy - r.height * sy / 2, r.width * sx, r.height * sy};
}

}  // namespace crayvelle
