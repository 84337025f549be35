#pragma once
#include <memory>
#include <vector>

#include "platform/Vectors.h"

namespace crayvelle {

struct Bounds {
    Vector3 min;
    Vector3 max;
};

class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;

    void Clear();
    // Each vertex gets the normalised sum of the normals of the triangles it belongs to.
    void RecalculateNormals();
    Bounds GetBounds() const;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace crayvelle
