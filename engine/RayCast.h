#pragma once
#include <optional>
#include <vector>

#include "engine/Camera.h"
#include "platform/Vectors.h"

namespace crayvelle {

class SceneObject;
class RayTarget;
class HitBox;

struct RayHit {
    RayTarget* collider = nullptr;
    Vector3 point;
    float distance = 0;
    // Interpolated from the hit triangle's vertices.
    Vector2 uv;
};

// Ray cast against the mesh colliders of live objects whose layer is in the mask; the
// nearest hit in front of the ray's origin wins.
std::optional<RayHit> Raycast(const std::vector<SceneObject*>& roots, const Ray& ray, unsigned layerMask = ~0u);
// The first live 2D collider containing the world point.
HitBox* HitBoxAt(const std::vector<SceneObject*>& roots, Vector2 point);

}  // namespace crayvelle
