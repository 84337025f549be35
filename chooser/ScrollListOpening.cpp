// Opening a picture from a list: remember it, tell the painting screen what to open, go there.
#include "canvas/ColoringBookCanvas.h"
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
    // Only colouring-page items hold child objects (their outline).
    ColoringBookCanvas::maskTexIndex = owner->GetChild(index)->ChildCount() > 0 ? index : -1;
    ColoringBookCanvas::ID = PictureKey(index);
    host->LoadScene("PaintScene");
}

}  // namespace crayvelle
