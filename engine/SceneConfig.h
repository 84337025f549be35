#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/AudioService.h"
#include "engine/MeshView.h"
#include "engine/SceneObject.h"
#include "platform/Texture.h"
#include "platform/Types.h"

namespace crayvelle {

class TextureLoader;
class AudioService;
class Controller;

// A screen file that cannot be used; the message names the file, the object and the field.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A JSON integer that fits 32 bits, else nothing.
std::optional<int> JsonInt(const nlohmann::json& value);
// A JSON number that fits a finite 32-bit float, else nothing.
std::optional<float> JsonFloat(const nlohmann::json& value);
// A value as it appears in a message; text that is not UTF-8 is shown with replacement characters.
std::string JsonShown(const nlohmann::json& value);

// The assets a screen refers to, by path below the assets folder; each file is read once.
class SceneAssets {
public:
    SceneAssets(std::string assetsRoot, TextureLoader* textures, AudioService* audio);
    const std::string& Root() const { return root; }
    TexturePtr Texture(const std::string& path);
    AudioClipPtr Clip(const std::string& path);

private:
    std::string root;
    TextureLoader* textures;
    AudioService* audio;
    std::map<std::string, TexturePtr> textureCache;
    std::map<std::string, AudioClipPtr> clipCache;
};

// What a screen being built offers to the readers of its parts.
struct SceneBuild {
    std::string file;
    SceneAssets* assets = nullptr;
    std::vector<SceneObject*> roots;
    std::map<std::string, MaterialPtr> materials;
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
    PixelColor Color32Value(const std::string& field, PixelColor fallback) const;
    Color ColorValue(const std::string& field, Color fallback) const;
    std::vector<int> Ints(const std::string& field) const;
    std::vector<float> Floats(const std::string& field) const;
    std::vector<std::string> Strings(const std::string& field) const;
    std::vector<PixelColor> Colors32(const std::string& field) const;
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
    static PixelColor ParseColor32(const nlohmann::json& value, bool& ok);

    const nlohmann::json& node;
    std::string where;
    SceneBuild& build;
    mutable std::set<std::string> read;
};

// Builds a controller from its configuration.
using ControllerFactory = std::function<std::unique_ptr<Controller>(ConfigReader&)>;

class ControllerRegistry {
public:
    void Add(const std::string& type, ControllerFactory factory) { factories[type] = std::move(factory); }
    const ControllerFactory* Find(const std::string& type) const;

private:
    std::map<std::string, ControllerFactory> factories;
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
template <> inline std::string ConfigReader::ComponentName<MeshView>() { return "mesh renderer"; }
template <> inline std::string ConfigReader::ComponentName<RayTarget>() { return "mesh collider"; }

}  // namespace crayvelle
