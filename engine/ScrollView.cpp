/*
 * Moves the content with the pointer and lets it glide or spring back after release. Drag, which
 * needs a BeginDrag first, shifts the content and keeps a smoothed velocity. Step spends that
 * velocity frame by frame, but does nothing during a drag.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/UiRect.h"
#include "engine/SceneObject.h"

namespace crayvelle {

namespace {
constexpr float kStopSpeed = 1.0f;

float OvershootOnAxis(float position, float contentLength, float viewportLength) {
    // Content 300 long in a viewport of 100 may sit up to 100 either side of centre, so position
    // 130 overshoots by 30. Shorter content has no range and is pulled to the centre.
    float range = std::max(0.0f, (contentLength - viewportLength) / 2);
    if (position > range) return position - range;
    if (position < -range) return position + range;
    return 0;
}
}  // namespace

void ScrollView::BeginDrag(Vector2 pointer) {
    dragging = true;
    lastPointer = pointer;
    velocity = {0, 0};
}

void ScrollView::Drag(Vector2 pointer, float deltaTime) {
    if (!dragging || !content) return;
    Vector2 delta{horizontal ? pointer.x - lastPointer.x : 0, vertical ? pointer.y - lastPointer.y : 0};
    lastPointer = pointer;
    content->localPosition.x += delta.x;
    content->localPosition.y += delta.y;
    if (deltaTime > 0) {
        // A 0.02 s frame moves the velocity a fifth of the way to the latest speed, which evens
        // out jitter; the cap stops long frames going past it.
        float blend = std::min(1.0f, deltaTime * 10);
        velocity.x += (delta.x / deltaTime - velocity.x) * blend;
        velocity.y += (delta.y / deltaTime - velocity.y) * blend;
    }
}

void ScrollView::EndDrag() { dragging = false; }

Vector2 ScrollView::ContentSize() const {
    const auto* rect = content ? content->Find<UiRect>() : nullptr;
    return rect ? rect->SizeDelta() : Vector2{};
}

Vector2 ScrollView::Overshoot(Vector2 position, Vector2 viewportSize) const {
    Vector2 size = ContentSize();
    return {OvershootOnAxis(position.x, size.x, viewportSize.x), OvershootOnAxis(position.y, size.y, viewportSize.y)};
}

void ScrollView::Step(float deltaTime, Vector2 viewportSize) {
    if (!content || dragging || deltaTime <= 0) return;
    Vector2 position{content->localPosition.x, content->localPosition.y};
    Vector2 over = Overshoot(position, viewportSize);
    // Share of the remaining overshoot removed this frame; the cap stops a long frame throwing the
    // content past its end.
    float pull = std::min(1.0f, deltaTime / elasticity);
    // The power makes slowing independent of frame rate: two half-second steps keep as much as one
    // full second.
    float decay = std::pow(velocityKeptPerSecond, deltaTime);
    auto stepAxis = [&](bool enabled, float& pos, float& speed, float overshoot) {
        if (!enabled) {
            speed = 0;
            return;
        }
        if (overshoot != 0) {
            pos -= overshoot * pull;
            speed = 0;
            return;
        }
        if (!inertia) {
            speed = 0;
            return;
        }
        speed *= decay;
        if (std::fabs(speed) < kStopSpeed) speed = 0;
        pos += speed * deltaTime;
    };
    stepAxis(horizontal, content->localPosition.x, velocity.x, over.x);
    stepAxis(vertical, content->localPosition.y, velocity.y, over.y);
}

}  // namespace crayvelle
