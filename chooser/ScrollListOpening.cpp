// Opening a picture from a list: remember it, tell the painting screen what to open, go there.
// A play button opens its replay instead.
#include "canvas/ColoringBookCanvas.h"
#include "canvas/ReplayRequest.h"
#include "chooser/ScrollListManager.h"
#include "platform/IndexOf.h"
#include "engine/ControllerHost.h"
#include "platform/PreferencesStore.h"
#include "engine/SceneObject.h"
#include "sound/MusicController.h"

namespace crayvelle {

void ScrollListManager::LoadGame(std::int32_t index) {
    if (!IsIndexOf(listOfCharacters, index)) return;
    // The sound controller outlives this screen, so the click plays on through the change.
    if (MusicController* sound = MusicController::USE) sound->PlaySound(*sound->clickSound);
    PreferencesStore& preferences = *host->GetServices().preferences;
    preferences.SetInt(saveIndexString, index);
    preferences.Save();
    ColoringBookCanvas::maskTexIndex = PageOf(index);
    ColoringBookCanvas::ID = PictureKey(index);
    host->LoadScene("PaintScene");
}

// The painting screen plays it and comes back here; the list stays where it was.
void ScrollListManager::PlayReplay(std::int32_t index) {
    if (!IsIndexOf(listOfCharacters, index)) return;
    if (MusicController* sound = MusicController::USE) sound->PlaySound(*sound->clickSound);
    RequestReplay(PictureKey(index), PageOf(index), host->ActiveSceneName());
    host->LoadScene("PaintScene");
}

}  // namespace crayvelle
