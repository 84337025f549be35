#pragma once
#include "engine/Component.h"
#include "platform/Vectors.h"

namespace crayvelle {

class SceneObject;

// Lets the pointer drag its content inside its own rectangle (the viewport). After a
// release the content keeps moving with the drag's velocity and slows down; beyond its
// ends it is pulled back elastically. Positions are the content's local position in
// reference pixels; the content is centred in the viewport at (0, 0).
class ScrollView : public Component {
public:
    SceneObject* content = nullptr;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    // Fraction of the velocity left after one second.
    float velocityKeptPerSecond = 0.135f;
    // Seconds the elastic pull takes to bring the content back.
    float elasticity = 0.1f;
    Vector2 velocity{0, 0};

    bool Dragging() const { return dragging; }

    // Pointer handling, in reference pixels.
    void BeginDrag(Vector2 pointer);
    void Drag(Vector2 pointer, float deltaTime);
    void EndDrag();
    // Inertia and the elastic ends, once per frame.
    void Step(float deltaTime, Vector2 viewportSize);

private:
    Vector2 ContentSize() const;
    Vector2 Overshoot(Vector2 position, Vector2 viewportSize) const;
    bool dragging = false;
    Vector2 lastPointer{0, 0};
};

}  // namespace crayvelle
