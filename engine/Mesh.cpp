/*
 * Empties a mesh, derives vertex normals from its triangle list and finds its axis-aligned box.
 * The triangle list holds vertex indices in threes, used without a range check, so each must lie
 * inside the vertex list. Normals are not kept up to date: recalculate them after changing
 * vertices or triangles.
 */
#include "engine/Mesh.h"

#include <algorithm>
#include <cmath>

namespace crayvelle {

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    triangles.clear();
    normals.clear();
    tangents.clear();
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3{});
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vector3& a = vertices[triangles[t]];
        const Vector3& b = vertices[triangles[t + 1]];
        const Vector3& c = vertices[triangles[t + 2]];
        Vector3 u{b.x - a.x, b.y - a.y, b.z - a.z};
        Vector3 v{c.x - a.x, c.y - a.y, c.z - a.z};
        // The cross product is as long as twice the triangle's area, so larger triangles weigh
        // more in the sum.
        Vector3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
        for (int k = 0; k < 3; ++k) {
            Vector3& sum = normals[triangles[t + k]];
            sum = {sum.x + n.x, sum.y + n.y, sum.z + n.z};
        }
    }
    for (Vector3& n : normals) {
        float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // A vertex without triangles keeps a zero normal instead of dividing by zero.
        if (length > 0) n = {n.x / length, n.y / length, n.z / length};
    }
}

Bounds Mesh::GetBounds() const {
    if (vertices.empty()) return {};
    // Starting from a real vertex keeps the origin out of the box of a mesh that lies away from
    // it.
    Bounds b{vertices[0], vertices[0]};
    for (const Vector3& v : vertices) {
        b.min = {std::min(b.min.x, v.x), std::min(b.min.y, v.y), std::min(b.min.z, v.z)};
        b.max = {std::max(b.max.x, v.x), std::max(b.max.y, v.y), std::max(b.max.z, v.z)};
    }
    return b;
}

}  // namespace crayvelle
