#include "sound/MusicController.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/HandlerRegistry.h"
#include "platform/PreferencesStore.h"

namespace crayvelle {

MusicController* MusicController::USE = nullptr;

// The controller lives until the run ends; dropping USE then keeps it from dangling.
MusicController::~MusicController() {
    if (USE == this) USE = nullptr;
}

void MusicController::OnCreate() {
    if (USE) {
        engine->Destroy(*owner);
        return;
    }
    USE = this;
    engine->KeepAcrossScreens(*owner);
    soundSource = owner->GetChild(0)->Find<AudioSource>();
    LoadSetting();
}

void MusicController::CheckObjects() {
    // Only root objects can outlive their screen.
    if (owner->Parent()) throw SceneError(configPlace + ": the sound controller must be on a root object");
    if (owner->ChildCount() == 0 || !owner->GetChild(0)->Find<AudioSource>())
        throw SceneError(configPlace + ": the sound controller's first child needs an audioSource");
}

void MusicController::LoadSetting() {
    int setting = engine->GetServices().preferences->GetInt(kMusicSettingKey, 1);
    engine->GetServices().audio->SetVolume(static_cast<float>(setting));
}

void MusicController::ChangeMusicSetting() {
    AudioService& audio = *engine->GetServices().audio;
    float volume = audio.Volume() == 1.0f ? 0.0f : 1.0f;
    audio.SetVolume(volume);
    PreferencesStore& preferences = *engine->GetServices().preferences;
    preferences.SetInt(kMusicSettingKey, static_cast<int>(volume));
    preferences.Save();
}

void MusicController::PlaySound(const AudioClip& clip) { soundSource->PlayOneShot(clip); }

void MusicController::RegisterHandlers(HandlerRegistry& registry) {
    registry.Add("ChangeMusicSetting", std::function<void()>([this] { ChangeMusicSetting(); }));
    registry.Add("PlaySound", std::function<void(int)>([this](int clip) {
                     if (clip == 0) PlaySound(*clickSound);
                     if (clip == 1) PlaySound(*cameraSound);
                 }));
}

}  // namespace crayvelle
