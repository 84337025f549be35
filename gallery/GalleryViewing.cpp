// Looking at the pictures: one full screen, the slideshow, opening a picture in progress or its replay.
#include "canvas/ColoringBookCanvas.h"
#include "canvas/ReplayRequest.h"
#include "chooser/ScrollListManager.h"
#include "engine/ControllerHost.h"
#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "gallery/GalleryManager.h"
#include "platform/IndexOf.h"
#include "sound/MusicController.h"

namespace crayvelle {

void GalleryManager::PlayClick() const {
    if (MusicController* sound = MusicController::USE) sound->PlaySound(*sound->clickSound);
}

void GalleryManager::Show(int item) {
    shown = item;
    fullView->SetShown(true);
    fullPicture->sprite = textures[item];
    paintButton->SetShown(pictures[item].kind == GalleryPicture::Kind::InProgress);
}

void GalleryManager::OnPictureClicked(std::int32_t item) {
    if (!IsIndexOf(pictures, item)) return;
    PlayClick();
    Show(item);
}

void GalleryManager::OnCloseButtonClicked() {
    PlayClick();
    slideshow = false;
    shown.reset();
    fullView->SetShown(false);
}

// Opens the picture as the chooser does, so home stores it under its own key again.
void GalleryManager::OnPaintButtonClicked() {
    if (!shown || pictures[*shown].kind != GalleryPicture::Kind::InProgress) return;
    PlayClick();
    ColoringBookCanvas::maskTexIndex = pictures[*shown].maskTexIndex;
    ColoringBookCanvas::ID = pictures[*shown].key;
    host->LoadScene("PaintScene");
}

// The painting screen plays it and comes back to the gallery.
void GalleryManager::OnReplayButtonClicked(std::int32_t item) {
    if (!IsIndexOf(pictures, item) || pictures[item].kind != GalleryPicture::Kind::InProgress) return;
    PlayClick();
    RequestReplay(pictures[item].key, pictures[item].maskTexIndex, host->ActiveSceneName());
    host->LoadScene("PaintScene");
}

// From the picture in the middle of the list, round and round until closed.
void GalleryManager::OnPlayButtonClicked() {
    if (pictures.empty()) return;
    PlayClick();
    slideshow = true;
    slideStart = host->Clock().Time();
    Show(IsIndexOf(pictures, list->currentCharacter) ? list->currentCharacter : 0);
}

void GalleryManager::OnFrame() {
    if (!slideshow || host->Clock().Time() < slideStart + slideSeconds) return;
    slideStart = host->Clock().Time();
    Show((*shown + 1) % static_cast<int>(pictures.size()));
    MusicController::PlayEffectOfUse(&MusicController::slideSound);
}

void GalleryManager::OnHomeButtonClicked() {
    PlayClick();
    host->LoadScene("MainScene");
}

}  // namespace crayvelle
