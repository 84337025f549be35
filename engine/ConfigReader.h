#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/MeshView.h"
#include "engine/SceneAssets.h"
#include "engine/SceneObject.h"
#include "platform/AudioService.h"
#include "platform/Texture.h"
#include "platform/Vectors.h"
#include "platform/PixelColor.h"
#include "platform/Color.h"

namespace crayvelle {

// An object path one of a screen's parts resolved, kept so that lifetimes can be checked once
// every controller of the screen exists.
struct ObjectReference {
    const SceneObject* from = nullptr;  // the object whose part holds the path
    const SceneObject* to = nullptr;
    std::string place;  // where the path is written: file, object, part and field
};

// What a screen being built offers to the readers of its parts.
struct SceneBuild {
    std::string file;
    SceneAssets* assets = nullptr;
    std::vector<SceneObject*> roots;
    std::map<std::string, MaterialPtr> materials;
    const SceneObject* reading = nullptr;  // whose parts are read now; their object paths are noted
    std::vector<ObjectReference> references;
};

// Reads one JSON object of a screen file with messages that say where a value is wrong.
class ConfigReader {
public:
    ConfigReader(const nlohmann::json& node, std::string where, SceneBuild& build);

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;
    bool Has(const std::string& field) const { return node.contains(field); }
    const nlohmann::json& Raw(const std::string& field) const;

    int Int(const std::string& field, int fallback) const;
    int RequiredInt(const std::string& field) const;
    float Float(const std::string& field, float fallback) const;
    bool Bool(const std::string& field, bool fallback) const;
    std::string String(const std::string& field, const std::string& fallback) const;
    Vector2 Vec2(const std::string& field, Vector2 fallback) const;
    Vector3 Vec3(const std::string& field, Vector3 fallback) const;
    PixelColor PixelColorValue(const std::string& field, PixelColor fallback) const;
    Color ColorValue(const std::string& field, Color fallback) const;
    std::vector<int> Ints(const std::string& field) const;
    std::vector<float> Floats(const std::string& field) const;
    std::vector<std::string> Strings(const std::string& field) const;
    std::vector<PixelColor> PixelColors(const std::string& field) const;
    std::vector<Color> Colors(const std::string& field) const;

    SceneObject* Object(const std::string& field) const;
    std::vector<SceneObject*> Objects(const std::string& field) const;
    template <class T>
    T* ComponentOf(const std::string& field) const {
        SceneObject* object = Object(field);
        T* component = object->Find<T>();
        if (!component) Fail(field, "object \"" + object->Path() + "\" has no " + ComponentName<T>());
        return component;
    }
    template <class T>
    std::vector<T*> ComponentsOf(const std::string& field) const {
        std::vector<T*> result;
        for (SceneObject* object : Objects(field)) {
            T* component = object->Find<T>();
            if (!component) Fail(field, "object \"" + object->Path() + "\" has no " + ComponentName<T>());
            result.push_back(component);
        }
        return result;
    }

    TexturePtr Texture(const std::string& field) const;
    std::vector<TexturePtr> Textures(const std::string& field) const;
    AudioClipPtr Clip(const std::string& field) const;
    std::vector<AudioClipPtr> Clips(const std::string& field) const;
    // The sound at path, which the field names in another way (a folder, say).
    AudioClipPtr ClipFor(const std::string& field, const std::string& path) const;
    MaterialPtr Material(const std::string& field) const;

    // Rejects fields nobody read, which are almost always typing mistakes.
    void RejectUnknownFields() const;
    const std::string& Where() const { return where; }
    SceneBuild& Build() const { return build; }

private:
    template <class T>
    static std::string ComponentName() {
        return "such component";
    }
    const nlohmann::json& Need(const std::string& field) const;
    SceneObject* ResolvePath(const std::string& field, const std::string& path) const;
    static PixelColor ParsePixelColor(const nlohmann::json& value, bool& ok);

    const nlohmann::json& node;
    std::string where;
    SceneBuild& build;
    mutable std::set<std::string> read;
};

class Button;
class UiImage;
class UiRect;
class ScrollView;
class GridLayout;
class Camera;
class RayTarget;
template <> inline std::string ConfigReader::ComponentName<Button>() { return "button"; }
template <> inline std::string ConfigReader::ComponentName<UiImage>() { return "image"; }
template <> inline std::string ConfigReader::ComponentName<UiRect>() { return "rect"; }
template <> inline std::string ConfigReader::ComponentName<ScrollView>() { return "scroll view"; }
template <> inline std::string ConfigReader::ComponentName<GridLayout>() { return "grid layout"; }
template <> inline std::string ConfigReader::ComponentName<Camera>() { return "camera"; }
template <> inline std::string ConfigReader::ComponentName<MeshView>() { return "mesh view"; }
template <> inline std::string ConfigReader::ComponentName<RayTarget>() { return "ray target"; }

}  // namespace crayvelle
