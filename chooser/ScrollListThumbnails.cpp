// Thumbnails of a picture list: each item with a stored picture shows a thumbnail found when the
// item is first drawn, kept in the class-wide cache; the picture last opened is found again on
// every set-up, as the painting screen may have changed it.
#include <cstdint>

#include "canvas/ColoringBookCanvas.h"
#include "canvas/SavedPictureEntry.h"
#include "chooser/ReplayButton.h"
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
        // A thumbnail found in an earlier visit to the list knows its offer already.
        OfferReplay(i);
    }
}

// Costs no reading of the picture: that waits until the item is drawn.
TexturePtr ScrollListManager::LoadImage(const std::string& key, bool update, PictureSize size) {
    PreferencesStore& preferences = *host->GetServices().preferences;
    // Asked before the cache: the parents' corner may have started the picture afresh since.
    if (!preferences.HasKey(key) && !preferences.HasKey(RecoveryKey(key))) return nullptr;
    if (auto cached = allTexturesDic->find(key); cached != allTexturesDic->end() && !update) return cached->second;
    auto findings = std::make_shared<ThumbnailFindings>();
    TexturePtr thumbnail = DeferredThumbnail({&preferences, host->GetServices().log, key, size.width, size.height},
                                             findings, thumbnailDecodes);
    (*allTexturesDic)[key] = thumbnail;
    thumbnailFindings[key] = findings;
    return thumbnail;
}

// The renderer finds thumbnails on its threads; the items change here, on the main thread.
void ScrollListManager::ApplyThumbnailFindings() {
    for (int i = 0; i < owner->ChildCount(); ++i) {
        DropUnusableThumbnail(i);
        OfferReplay(i);
    }
}

// An item whose picture turned out unusable when drawn shows its plain colour from now on.
void ScrollListManager::DropUnusableThumbnail(int item) {
    const std::string key = PictureKey(item);
    if (!ThumbnailUnusable(key)) return;
    owner->GetChild(item)->Find<UiImage>()->sprite = nullptr;
    allTexturesDic->erase(key);
    thumbnailFindings.erase(key);
}

// The play button comes with the thumbnail that found the picture's log replays to it.
void ScrollListManager::OfferReplay(int item) {
    SceneObject& object = *owner->GetChild(item);
    if (replayButton && !OffersReplay(object) && ShowsReplayableThumbnail(item)) AddReplayButton(object, *replayButton, item);
}

// An item shows no picture once its entry is gone, though its findings outlive it in the cache.
bool ScrollListManager::ShowsReplayableThumbnail(int item) const {
    auto found = thumbnailFindings.find(PictureKey(item));
    return owner->GetChild(item)->Find<UiImage>()->sprite && found != thumbnailFindings.end() &&
           found->second->offersReplay;
}

bool ScrollListManager::ThumbnailUnusable(const std::string& key) {
    auto found = thumbnailFindings.find(key);
    return found != thumbnailFindings.end() && found->second->unusable;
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
