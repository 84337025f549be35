/*
 * Maps a shader name to the texture properties it offers, keeps a material's textures by property
 * name, and moves a mesh's box to its owner's place in the world.
 */
#include "engine/MeshView.h"

#include "engine/SceneObject.h"

namespace crayvelle {

namespace {
const char* const kPlainTexture = "Plain/Texture";
const char* const kOutline = "Canvas/Outline";
}  // namespace

Material::Material(std::string shader_) : shader(std::move(shader_)) {}

bool Material::IsKnownShader(const std::string& name) { return name == kPlainTexture || name == kOutline; }

bool Material::HasProperty(const std::string& property) const {
    if (property == "_MainTex") return IsKnownShader(shader);
    if (property == "_MaskTex") return shader == kOutline;
    return false;
}

void Material::SetTexture(const std::string& property, TexturePtr texture) { textures[property] = std::move(texture); }

TexturePtr Material::GetTexture(const std::string& property) const {
    auto it = textures.find(property);
    // A property that was never set gives null, and the lookup adds no entry.
    return it == textures.end() ? nullptr : it->second;
}

Bounds MeshView::WorldBounds() const {
    Bounds local = mesh ? mesh->GetBounds() : Bounds{};
    Vector3 origin = owner ? owner->WorldPosition() : Vector3{};
    // Only the position is added: a local box from -1 to 1 with its owner at x = 5 spans 4 to 6.
    return {{local.min.x + origin.x, local.min.y + origin.y, local.min.z + origin.z},
            {local.max.x + origin.x, local.max.y + origin.y, local.max.z + origin.z}};
}

}  // namespace crayvelle
