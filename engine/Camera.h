#pragma once
#include "engine/Component.h"
#include "platform/Vectors.h"
#include "platform/Color.h"

namespace crayvelle {

struct Ray {
    Vector3 origin;
    Vector3 direction;
};

// An orthographic camera looking along +z from its object's position. Screen points are
// pixels with the origin at the bottom-left corner; z of a screen point is the distance
// in front of the camera.
class Camera : public Component {
public:
    float viewHalfHeight = 5;  // half the view's height in world units
    float nearPlane = 0.3f;
    Color backgroundColor{1, 1, 1, 1};
    int pixelWidth = 1280;
    int pixelHeight = 720;

    Vector3 ScreenToWorld(Vector3 screen) const;
    Vector3 WorldToScreen(Vector3 world) const;
    Ray RayThrough(Vector2 screen) const;
};

}  // namespace crayvelle
