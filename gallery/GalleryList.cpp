// The gallery's list: one item per picture that could be read, made like the screen file's
// first item, which shows the newest; a picture that can replay how it was made has a play button.
#include <memory>

#include "canvas/ReplayableLog.h"
#include "chooser/ReplayButton.h"
#include "chooser/ScrollListManager.h"
#include "engine/ControllerHost.h"
#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "gallery/GalleryManager.h"

namespace crayvelle {

void GalleryManager::OnCreate() {
    const Services& services = host->GetServices();
    for (const GalleryPicture& picture : FindPictures(services, sources))
        if (TexturePtr texture = PictureTexture(services, sources, picture, "it is left out of the gallery")) {
            pictures.push_back(picture);
            textures.push_back(std::move(texture));
        }
    FillList();
}

void GalleryManager::FillList() {
    fullView->SetShown(false);
    picturesMenu->SetShown(!pictures.empty());
    emptyState->SetShown(pictures.empty());
    if (pictures.empty()) return;
    list->owner->GetChild(0)->Find<UiImage>()->sprite = textures[0];
    for (int item = 1; item < static_cast<int>(pictures.size()); ++item) AddItem(item);
    for (int item = 0; item < static_cast<int>(pictures.size()); ++item) OfferReplay(item);
    list->ShowItemsFromFirst();
}

// The first item's look and bindings, with each integer argument the new item's index.
void GalleryManager::AddItem(int item) {
    std::unique_ptr<SceneObject> object = CopyOfButton(*list->owner->GetChild(0), "Picture" + std::to_string(item), item);
    object->Find<UiImage>()->sprite = textures[item];
    list->owner->AddChild(std::move(object));
}

// A picture in progress whose log replays to it gets the list's play button.
void GalleryManager::OfferReplay(int item) {
    const Services& services = host->GetServices();
    if (!list->replayButton || pictures[item].kind != GalleryPicture::Kind::InProgress ||
        !ReplayableLog(*services.preferences, services.log, pictures[item].key))
        return;
    AddReplayButton(*list->owner->GetChild(item), *list->replayButton, item);
}

}  // namespace crayvelle
