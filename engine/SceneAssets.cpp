/*
 * Loads textures, clips and screen documents on first request and answers later requests from a
 * map. Keys are the paths as given, so two spellings of one file load twice.
 */
#include "engine/SceneAssets.h"

#include <stdexcept>

#include "engine/JsonReading.h"
#include "platform/AudioService.h"
#include "platform/TextureLoader.h"

namespace crayvelle {

SceneAssets::SceneAssets(std::string assetsRoot, TextureLoader* textures_, AudioService* audio_)
    : root(std::move(assetsRoot)), textures(textures_), audio(audio_) {}

TexturePtr SceneAssets::Texture(const std::string& path) {
    auto it = textureCache.find(path);
    if (it != textureCache.end()) return it->second;
    // Reached only on a cache miss, so a missing loader matters only once a new texture is asked
    // for.
    if (!textures) throw std::runtime_error("no image loader for \"" + path + "\"");
    TexturePtr texture = textures->LoadTexture(root + "/" + path);
    // Stored after loading succeeds; if loading throws, the next request tries again.
    textureCache[path] = texture;
    return texture;
}

AudioClipPtr SceneAssets::Clip(const std::string& path) {
    auto it = clipCache.find(path);
    if (it != clipCache.end()) return it->second;
    if (!audio) throw std::runtime_error("no audio service for \"" + path + "\"");
    AudioClipPtr clip = audio->LoadClip(root + "/" + path);
    clipCache[path] = clip;
    return clip;
}

const nlohmann::json& SceneAssets::ScreenDocument(const std::string& file) {
    auto it = documents.find(file);
    // Map entries do not move, so references handed out earlier survive later insertions.
    if (it == documents.end()) it = documents.emplace(file, ReadJsonFile(file, "screen file")).first;
    return it->second;
}

}  // namespace crayvelle
