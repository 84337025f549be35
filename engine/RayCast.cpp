/*
 * Answers two questions about trees of scene objects: which mesh triangle a ray meets first, and
 * which 2D box holds a point. Raycast filters objects by liveness and layer and passes one running
 * best hit through CastAgainst for each target, so the result is the nearest over all roots.
 * HitBoxAt compares no distances; the first match in depth-first order wins.
 */
#include "engine/RayCast.h"

#include <cmath>

#include "engine/MeshView.h"
#include "engine/SceneObject.h"

namespace crayvelle {

namespace {

Vector3 Sub(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Möller–Trumbore; gives the distance and the barycentric weights of b and c.
bool IntersectTriangle(const Ray& ray, Vector3 a, Vector3 b, Vector3 c, float& t, float& u, float& v) {
    constexpr float kEpsilon = 1e-7f;
    // Points on an edge count as inside, so the quad's own corners and seams hit.
    constexpr float kEdge = 1e-6f;
    Vector3 e1 = Sub(b, a), e2 = Sub(c, a);
    Vector3 p = Cross(ray.direction, e2);
    float det = Dot(e1, p);
    // A determinant near zero means the ray runs parallel to the triangle or the triangle has no
    // area. Both signs pass, so triangles are hit from either side.
    if (std::fabs(det) < kEpsilon) return false;
    float inv = 1.0f / det;
    Vector3 s = Sub(ray.origin, a);
    u = Dot(s, p) * inv;
    if (u < -kEdge || u > 1 + kEdge) return false;
    Vector3 q = Cross(s, e1);
    v = Dot(ray.direction, q) * inv;
    // The weight of a is 1 - u - v, so this also bounds the third edge.
    if (v < -kEdge || u + v > 1 + kEdge) return false;
    t = Dot(e2, q) * inv;
    return t >= 0;
}

// The target must have a mesh and an owner; the caller checks the mesh.
void CastAgainst(const RayTarget& collider, const Ray& ray, std::optional<RayHit>& best) {
    const Mesh& mesh = *collider.sharedMesh;
    Vector3 origin = collider.owner->WorldPosition();
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        int ia = mesh.triangles[i], ib = mesh.triangles[i + 1], ic = mesh.triangles[i + 2];
        auto world = [&](int k) {
            Vector3 v = mesh.vertices[k];
            return Vector3{v.x + origin.x, v.y + origin.y, v.z + origin.z};
        };
        float t, u, v;
        if (!IntersectTriangle(ray, world(ia), world(ib), world(ic), t, u, v)) continue;
        // On equal distances the earlier hit stays. Distances count in lengths of the ray's
        // direction, the same for every triangle of one cast.
        if (best && best->distance <= t) continue;
        RayHit hit;
        hit.collider = const_cast<RayTarget*>(&collider);
        hit.distance = t;
        hit.point = {ray.origin.x + ray.direction.x * t, ray.origin.y + ray.direction.y * t,
                     ray.origin.z + ray.direction.z * t};
        // Without one texture coordinate per vertex the hit keeps its default uv.
        if (mesh.uv.size() == mesh.vertices.size()) {
            float w = 1 - u - v;
            Vector2 ta = mesh.uv[ia], tb = mesh.uv[ib], tc = mesh.uv[ic];
            // With u = 0.25, v = 0.5 and corners (0,0), (1,0), (0,1), w is 0.25 and the result is
            // (0.25, 0.5).
            hit.uv = {w * ta.x + u * tb.x + v * tc.x, w * ta.y + u * tb.y + v * tc.y};
        }
        best = hit;
    }
}

}  // namespace

std::optional<RayHit> Raycast(const std::vector<SceneObject*>& roots, const Ray& ray, unsigned layerMask) {
    std::optional<RayHit> best;
    for (SceneObject* root : roots)
        root->VisitDepthFirst([&](SceneObject& object) {
            // Shifting by a negative count or by 32 and more is undefined, so such layers are
            // skipped before the mask test.
            if (!object.IsLive() || object.layer < 0 || object.layer > 31) return;
            if (!(layerMask & (1u << object.layer))) return;
            for (const auto& c : object.Components())
                if (auto* collider = dynamic_cast<RayTarget*>(c.get()); collider && collider->sharedMesh)
                    CastAgainst(*collider, ray, best);
        });
    return best;
}

HitBox* HitBoxAt(const std::vector<SceneObject*>& roots, Vector2 point) {
    HitBox* found = nullptr;
    for (SceneObject* root : roots)
        root->VisitDepthFirst([&](SceneObject& object) {
            // Returning does not end the walk; once a box is found the remaining visits do
            // nothing.
            if (found || !object.IsLive()) return;
            auto* box = object.Find<HitBox>();
            if (!box) return;
            Vector3 c = object.WorldPosition();
            // The size is the full extent and the border counts: width 2 at x = 5 covers 4 to 6
            // inclusive.
            if (std::fabs(point.x - c.x) <= box->size.x / 2 && std::fabs(point.y - c.y) <= box->size.y / 2) found = box;
        });
    return found;
}

}  // namespace crayvelle
