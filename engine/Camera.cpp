#include "engine/Camera.h"

#include "engine/SceneObject.h"

namespace crayvelle {

namespace {
Vector3 Position(const Camera& camera) { return camera.gameObject ? camera.gameObject->WorldPosition() : Vector3{}; }
}  // namespace

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 eye = Position(*this);
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight);
    float nx = screen.x / static_cast<float>(pixelWidth) * 2 - 1;
    float ny = screen.y / static_cast<float>(pixelHeight) * 2 - 1;
    return {eye.x + nx * halfWidth, eye.y + ny * halfHeight, eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 eye = Position(*this);
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight);
    float nx = (world.x - eye.x) / halfWidth;
    float ny = (world.y - eye.y) / halfHeight;
    return {(nx + 1) / 2 * static_cast<float>(pixelWidth), (ny + 1) / 2 * static_cast<float>(pixelHeight),
            world.z - eye.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    return {ScreenToWorldPoint({screen.x, screen.y, nearClipPlane}), {0, 0, 1}};
}

}  // namespace crayvelle
