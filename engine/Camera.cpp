/*
 * Converts between screen pixels and world points by scaling each pixel's offset from the view's
 * centre, the view's width following from its half height and the pixel aspect ratio.
 */
#include "engine/Camera.h"

#include "engine/SceneObject.h"

namespace crayvelle {

namespace {
Vector3 Position(const Camera& camera) { return camera.owner ? camera.owner->WorldPosition() : Vector3{}; }
}  // namespace

Vector3 Camera::ScreenToWorld(Vector3 screen) const {
    Vector3 eye = Position(*this);
    float halfHeight = viewHalfHeight;
    // With the default 1280 by 720 pixels and half height 5, this is 5 * 1280 / 720, about 8.89.
    float halfWidth = halfHeight * static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight);
    // Runs from -1 to 1 across the view: pixel 960 of 1280 gives 0.5.
    float nx = screen.x / static_cast<float>(pixelWidth) * 2 - 1;
    float ny = screen.y / static_cast<float>(pixelHeight) * 2 - 1;
    return {eye.x + nx * halfWidth, eye.y + ny * halfHeight, eye.z + screen.z};
}

Vector3 Camera::WorldToScreen(Vector3 world) const {
    Vector3 eye = Position(*this);
    float halfHeight = viewHalfHeight;
    float halfWidth = halfHeight * static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight);
    float nx = (world.x - eye.x) / halfWidth;
    float ny = (world.y - eye.y) / halfHeight;
    return {(nx + 1) / 2 * static_cast<float>(pixelWidth), (ny + 1) / 2 * static_cast<float>(pixelHeight),
            world.z - eye.z};
}

Ray Camera::RayThrough(Vector2 screen) const {
    return {ScreenToWorld({screen.x, screen.y, nearPlane}), {0, 0, 1}};
}

}  // namespace crayvelle
