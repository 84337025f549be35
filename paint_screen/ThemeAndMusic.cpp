#include "paint_screen/ColoringBookManager.h"
#include "paint_screen/ControlLook.h"
#include "platform/AudioService.h"
#include "engine/Camera.h"
#include "engine/ControllerHost.h"
#include "support/StoredSetting.h"
#include "platform/PreferencesStore.h"
#include "sound/MusicController.h"

namespace crayvelle {

// set re-applies the stored theme; otherwise the next one, wrapping from the last to the first.
// A stored index outside the list (a shortened list, a damaged store) falls back to the first.
void ColoringBookManager::OnChangeThemeButtonClicked(bool set) {
    const auto last = static_cast<std::int32_t>(themes.size()) - 1;
    std::int32_t theme =
        ReadIntSetting(*canvas.preferences, canvas.log, kThemeKey, 0, 0, last, OutOfRange::UseFallback) + (set ? 0 : 1);
    if (theme < 0 || theme >= static_cast<std::int32_t>(themes.size())) theme = 0;
    canvas.preferences->SetInt(kThemeKey, theme);
    canvas.preferences->Save();
    mainCamera->backgroundColor = themes[theme];
}

void ColoringBookManager::LoadSetting() {
    ShowMusicSwitchFace();
    OnChangeThemeButtonClicked(true);
}

// A screen opened without the sound object has no USE: the switch then only shows the volume.
void ColoringBookManager::OnMusicControllerButtonClicked() {
    if (MusicController::USE) MusicController::USE->ChangeMusicSetting();
    ShowMusicSwitchFace();
}

void ColoringBookManager::PlaySoundButtonClicked() {
    if (MusicController::USE) MusicController::USE->PlaySound(*MusicController::USE->clickSound);
}

// Only full volume counts as on: the sound setting sets the volume to exactly 0 or 1.
void ColoringBookManager::ShowMusicSwitchFace() {
    const auto volume = static_cast<std::int32_t>(host->GetServices().audio->Volume());
    ImageOf(*musicButtonController).sprite = volume == 1 ? musicButtonOn : musicButtonOff;
}

}  // namespace crayvelle
