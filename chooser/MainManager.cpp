/*
 * Switches the main screen between its two menus and answers its buttons. RegisterHandlers gives
 * the handlers the names they are called by, and OnStart goes through the same OnMenuButtonClicked
 * as a tap, so menus, tabs and stored choice change together. Advertising, sound and the save
 * notice are optional, and each is skipped when null.
 */
#include "chooser/MainManager.h"

#include <nlohmann/json.hpp>

#include "platform/AdvertisingService.h"
#include "engine/ControllerHost.h"
#include "engine/HandlerRegistry.h"
#include "platform/PreferencesStore.h"
#include "engine/UiRect.h"
#include "engine/SceneObject.h"
#include "sound/MusicController.h"

namespace crayvelle {

namespace {
constexpr Vector3 kShownTab{1, 1, 1};
// Flat UI ignores the depth scale.
constexpr Vector3 kOtherTab{0.7f, 0.7f, 0};
}  // namespace

void MainManager::OnCreate() {
    if (AdvertisingService* ads = host->GetServices().advertising) ads->Initialize();
}

void MainManager::OnFrame() {
    // Set again each frame, so the notice follows the store's state in both directions.
    if (saveProblem) saveProblem->SetShown(host->GetServices().preferences->SavesFailing());
}

// With nothing stored the fallback 0 opens the colouring menu. The choice is also written back, so
// a stored 5 shows the colouring menu and becomes 0.
void MainManager::OnStart() { OnMenuButtonClicked(host->GetServices().preferences->GetInt(kIsPaintingKey, 0) == 1); }

void MainManager::OnMenuButtonClicked(bool isPainting) {
    PreferencesStore& preferences = *host->GetServices().preferences;
    preferences.SetInt(kIsPaintingKey, isPainting ? 1 : 0);
    preferences.Save();
    paintingMenu->SetShown(isPainting);
    coloringMenu->SetShown(!isPainting);
    // Both tabs are set on each call, so a repeated tap on the same tab changes nothing: the shown
    // one has scale 1, the other 0.7.
    paintingMenuButton->owner->localScale = isPainting ? kShownTab : kOtherTab;
    coloringMenuButton->owner->localScale = isPainting ? kOtherTab : kShownTab;
}

void MainManager::OnGalleryButtonClicked() { host->LoadScene("Gallery"); }

void MainManager::showinters() {
    if (AdvertisingService* ads = host->GetServices().advertising) ads->ShowInterstitial();
}

void MainManager::PlaySoundClick() {
    // clickSound must be set whenever a music controller exists, as it is dereferenced here.
    if (MusicController* sound = MusicController::USE) sound->PlaySound(*sound->clickSound);
}

void MainManager::RegisterHandlers(HandlerRegistry& registry) {
    registry.Add("OnMenuButtonClicked", this, &MainManager::OnMenuButtonClicked);
    registry.Add("OnGalleryButtonClicked", this, &MainManager::OnGalleryButtonClicked);
    registry.Add("showinters", this, &MainManager::showinters);
    registry.Add("PlaySoundClick", this, &MainManager::PlaySoundClick);
}

void MainManager::WriteState(nlohmann::json& state) const {
    // Taken from the menu itself, not from the preference, so it tells what is on screen.
    state["isPainting"] = paintingMenu->Shown();
    if (saveProblem) state["saveProblemShown"] = saveProblem->Shown();
}

}  // namespace crayvelle
