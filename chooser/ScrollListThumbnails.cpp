// Thumbnails of a picture list: each item shows its saved picture, decoded once per run and
// kept in the class-wide cache; the picture last opened is decoded again on every set-up.
#include <cstdint>
#include <vector>

#include "canvas/ColoringBookCanvas.h"
#include "canvas/ReplayableLog.h"
#include "canvas/SavedPictureEntry.h"
#include "chooser/ReplayButton.h"
#include "chooser/ScrollListManager.h"
#include "engine/ControllerHost.h"
#include "engine/SceneObject.h"
#include "engine/UiImage.h"

namespace crayvelle {

std::optional<std::map<std::string, TexturePtr>> ScrollListManager::allTexturesDic;
std::int64_t ScrollListManager::thumbnailDecodes = 0;
std::map<std::string, bool> ScrollListManager::replayOffers;

namespace {

TexturePtr MakeThumbnail(const std::vector<std::uint8_t>& bytes, PictureSize size) {
    auto texture = std::make_shared<Texture>(size.width, size.height, TextureFormat::RGBA32, false);
    texture->filterMode = FilterMode::Point;
    texture->clamp = true;
    texture->LoadRawTextureData(bytes);
    texture->Apply(false);
    return texture;
}

}  // namespace

std::string ScrollListManager::PictureKey(int index) const { return saveIndexString + std::to_string(index); }

void ScrollListManager::LoadAllTexture() {
    for (int i = 0; i < owner->ChildCount(); ++i) {
        std::string key = PictureKey(i);
        // The painting screen may have changed the picture last opened.
        bool update = key == ColoringBookCanvas::ID;
        SceneObject& item = *owner->GetChild(i);
        item.Find<UiImage>()->sprite = LoadImage(key, update, ThumbnailSize(i));
        if (replayButton && replayOffers[key]) AddReplayButton(item, *replayButton, i);
    }
}

TexturePtr ScrollListManager::LoadImage(const std::string& key, bool update, PictureSize size) {
    if (auto cached = allTexturesDic->find(key); cached != allTexturesDic->end() && !update) return cached->second;
    const Services& services = host->GetServices();
    std::optional<std::vector<std::uint8_t>> bytes = ReadLatestPicture(
        *services.preferences, services.log, key, size.width, size.height, "its item shows no thumbnail");
    replayOffers[key] = bytes && ReplayableLog(*services.preferences, services.log, key, *bytes);
    if (!bytes) return nullptr;
    ++thumbnailDecodes;
    TexturePtr thumbnail = MakeThumbnail(*bytes, size);
    (*allTexturesDic)[key] = thumbnail;
    return thumbnail;
}

// A colouring page's canvas takes its outline's size, which the item's first child shows;
// a blank canvas has the fixed thumbnail size.
PictureSize ScrollListManager::ThumbnailSize(int item) const {
    const UiImage* outline = IsPageItem(item) ? owner->GetChild(item)->GetChild(0)->Find<UiImage>() : nullptr;
    if (outline && outline->sprite) return {outline->sprite->Width(), outline->sprite->Height()};
    return {texWidth, texHeight};
}

bool ScrollListManager::IsPageItem(int item) const {
    const SceneObject& object = *owner->GetChild(item);
    return object.ChildCount() > 0 && !IsReplayButton(*object.GetChild(0));
}

}  // namespace crayvelle
