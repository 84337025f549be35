#pragma once
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/AudioService.h"
#include "platform/Texture.h"

namespace crayvelle {

class TextureLoader;

// The screen files and the assets they refer to (by path below the assets folder); each file
// is read once a run, so changing screens parses and decodes nothing again.
class SceneAssets {
public:
    SceneAssets(std::string assetsRoot, TextureLoader* textures, AudioService* audio);
    const std::string& Root() const { return root; }
    TexturePtr Texture(const std::string& path);
    AudioClipPtr Clip(const std::string& path);
    // A screen file's JSON, by its full path. Throws SceneError naming the file.
    const nlohmann::json& ScreenDocument(const std::string& file);

private:
    std::string root;
    TextureLoader* textures;
    AudioService* audio;
    std::map<std::string, TexturePtr> textureCache;
    std::map<std::string, AudioClipPtr> clipCache;
    std::map<std::string, nlohmann::json> documents;
};

}  // namespace crayvelle
