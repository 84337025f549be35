// Thumbnails of a picture list: each item with a stored picture shows a thumbnail found when the
// item is first drawn, kept in the class-wide cache; the picture last opened is found again on
// every set-up, as the painting screen may have changed it.
#include <cstdint>

#include "canvas/ColoringBookCanvas.h"
#include "canvas/SavedPictureEntry.h"
#include "chooser/ScrollListManager.h"
#include "engine/ControllerHost.h"
#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "platform/PreferencesStore.h"

namespace crayvelle {

std::optional<std::map<std::string, TexturePtr>> ScrollListManager::allTexturesDic;
std::map<std::string, std::shared_ptr<ThumbnailFindings>> ScrollListManager::thumbnailFindings;
std::int64_t ScrollListManager::thumbnailDecodes = 0;

std::string ScrollListManager::PictureKey(int index) const { return saveIndexString + std::to_string(index); }

void ScrollListManager::LoadAllTexture() {
    for (int i = 0; i < owner->ChildCount(); ++i) {
        std::string key = PictureKey(i);
        // The painting screen may have changed the picture last opened.
        bool update = key == ColoringBookCanvas::ID;
        owner->GetChild(i)->Find<UiImage>()->sprite = LoadImage(key, update, ThumbnailSize(i));
    }
}

// Costs no reading of the picture: that waits until the item is drawn.
TexturePtr ScrollListManager::LoadImage(const std::string& key, bool update, PictureSize size) {
    if (auto cached = allTexturesDic->find(key); cached != allTexturesDic->end() && !update) return cached->second;
    PreferencesStore& preferences = *host->GetServices().preferences;
    if (!preferences.HasKey(key) && !preferences.HasKey(RecoveryKey(key))) return nullptr;
    auto findings = std::make_shared<ThumbnailFindings>();
    TexturePtr thumbnail = DeferredThumbnail({&preferences, host->GetServices().log, key, size.width, size.height},
                                             findings, thumbnailDecodes);
    (*allTexturesDic)[key] = thumbnail;
    thumbnailFindings[key] = findings;
    return thumbnail;
}

// Items whose picture turned out unusable when drawn show their plain colour from now on.
void ScrollListManager::DropUnusableThumbnails() {
    for (int i = 0; i < owner->ChildCount(); ++i) {
        const std::string key = PictureKey(i);
        if (!ThumbnailUnusable(key)) continue;
        owner->GetChild(i)->Find<UiImage>()->sprite = nullptr;
        allTexturesDic->erase(key);
        thumbnailFindings.erase(key);
    }
}

bool ScrollListManager::ThumbnailUnusable(const std::string& key) {
    auto found = thumbnailFindings.find(key);
    return found != thumbnailFindings.end() && found->second->unusable;
}

// A colouring page's canvas takes its outline's size, which the item's first child shows;
// a blank canvas has the fixed thumbnail size.
PictureSize ScrollListManager::ThumbnailSize(int item) const {
    SceneObject* object = owner->GetChild(item);
    const UiImage* outline = object->ChildCount() > 0 ? object->GetChild(0)->Find<UiImage>() : nullptr;
    if (outline && outline->sprite) return {outline->sprite->Width(), outline->sprite->Height()};
    return {texWidth, texHeight};
}

}  // namespace crayvelle
