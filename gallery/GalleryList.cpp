// The gallery's list: one item per picture that could be read, made like the screen file's
// first item, which shows the newest.
#include <memory>

#include "chooser/ScrollListManager.h"
#include "engine/ControllerHost.h"
#include "engine/Button.h"
#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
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
    list->ShowItemsFromFirst();
}

// The first item's look and bindings, with each integer argument the new item's index.
void GalleryManager::AddItem(int item) {
    const SceneObject& first = *list->owner->GetChild(0);
    auto object = std::make_unique<SceneObject>("Picture" + std::to_string(item));
    object->AddComponent<UiRect>();
    UiImage& image = object->AddComponent<UiImage>(*first.Find<UiImage>());
    image.owner = object.get();
    image.sprite = textures[item];
    Button& button = object->AddComponent<Button>(*first.Find<Button>());
    button.owner = object.get();
    for (ButtonBinding& binding : button.onClick)
        if (std::holds_alternative<int>(binding.argument)) binding.argument = item;
    list->owner->AddChild(std::move(object));
}

}  // namespace crayvelle
