#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Mesh.h"
#include "platform/Texture.h"

namespace crayvelle {

// A shader by name decides which texture properties a material has and how they combine:
// "Plain/Texture" shows "_MainTex"; "Canvas/Outline" shows "_MainTex" with "_MaskTex" over it.
class Material {
public:
    explicit Material(std::string shader);
    const std::string& Shader() const { return shader; }
    bool HasProperty(const std::string& property) const;
    void SetTexture(const std::string& property, TexturePtr texture);
    TexturePtr GetTexture(const std::string& property) const;

    static bool IsKnownShader(const std::string& shader);

private:
    std::string shader;
    std::map<std::string, TexturePtr> textures;
};

using MaterialPtr = std::shared_ptr<Material>;

// Draws its object's mesh with a material; lower sorting orders are drawn first.
class MeshView : public Component {
public:
    MeshPtr mesh = std::make_shared<Mesh>();
    MaterialPtr material;
    int drawOrder = 0;

    Bounds WorldBounds() const;
};

// Makes its mesh take part in ray casts, which report the texture coordinate of the hit.
class RayTarget : public Component {
public:
    MeshPtr sharedMesh;
};

// A rectangle for the 2D point query, centred on its object, in world units.
class HitBox : public Component {
public:
    Vector2 size{1, 1};
};

}  // namespace crayvelle
