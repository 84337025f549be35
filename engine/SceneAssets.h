#pragma once
#include <map>
#include <string>

#include "platform/AudioService.h"
#include "platform/Texture.h"

namespace crayvelle {

class TextureLoader;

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

}  // namespace crayvelle
