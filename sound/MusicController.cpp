/*
 * Keeps one sound controller for the run and routes effects, the sound switch and the volume
 * through it. The first OnCreate claims USE, which gives the static helpers their target; a later
 * copy has its own object destroyed instead. The switch and the parents' volume are separate audio
 * values, Volume and Level, so turning sound off and on again leaves the chosen step alone. Each
 * change is stored at once under its own key, from where LoadSetting restores it.
 */
#include "sound/MusicController.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioSource.h"
#include "engine/ControllerHost.h"
#include "engine/SceneError.h"
#include "engine/SceneObject.h"
#include "support/StoredSetting.h"
#include "engine/HandlerRegistry.h"
#include "platform/PreferencesStore.h"

namespace crayvelle {

MusicController* MusicController::USE = nullptr;

// The controller lives until the run ends; dropping USE then keeps it from dangling.
MusicController::~MusicController() {
    // A later copy is destroyed while the first controller lives on, so only the controller USE
    // points to may clear it.
    if (USE == this) USE = nullptr;
}

void MusicController::OnCreate() {
    // A copy returns before it touches the audio or the settings, and its soundSource stays null.
    if (USE) {
        host->Destroy(*owner);
        return;
    }
    USE = this;
    host->KeepAcrossScreens(*owner);
    soundSource = owner->GetChild(0)->Find<AudioSource>();
    LoadSetting();
}

void MusicController::CheckObjects() {
    // Only root objects can outlive their screen.
    if (owner->Parent()) throw SceneError(configPlace + ": the sound controller must be on a root object");
    // The count is tested first, so GetChild(0) is asked for only when there is a child. OnCreate
    // takes both the child and its source for granted.
    if (owner->ChildCount() == 0 || !owner->GetChild(0)->Find<AudioSource>())
        throw SceneError(configPlace + ": the sound controller's first child needs an audioSource");
}

void MusicController::LoadSetting() {
    // Sound is on or off: a stored 5 means on, a -1 off.
    const Services& services = host->GetServices();
    int setting = ReadIntSetting(*services.preferences, services.log, kMusicSettingKey, 1, 0, 1, OutOfRange::Clamp);
    host->GetServices().audio->SetVolume(static_cast<float>(setting));
    ApplyVolumeStep(ReadIntSetting(*services.preferences, services.log, kSoundVolumeKey, kVolumeSteps, 0, kVolumeSteps,
                                   OutOfRange::Clamp));
}

void MusicController::ApplyVolumeStep(int step) {
    // The cast comes before the division: step 3 of 5 gives 0.6, where whole numbers would give 0.
    host->GetServices().audio->SetLevel(static_cast<float>(step) / kVolumeSteps);
}

int MusicController::VolumeStep() const {
    // Rounding absorbs the small float error of the way there and back, which cutting off could
    // turn into a lost step.
    return static_cast<int>(std::lround(host->GetServices().audio->Level() * kVolumeSteps));
}

void MusicController::ChangeVolume(int change) {
    // The current step is read back from the audio's level, not from a field. At step 5, a change
    // of +1 stays at 5.
    const int step = std::clamp(VolumeStep() + change, 0, kVolumeSteps);
    ApplyVolumeStep(step);
    PreferencesStore& preferences = *host->GetServices().preferences;
    preferences.SetInt(kSoundVolumeKey, step);
    preferences.Save();
}

void MusicController::ChangeMusicSetting() {
    AudioService& audio = *host->GetServices().audio;
    float volume = audio.Volume() == 1.0f ? 0.0f : 1.0f;
    audio.SetVolume(volume);
    PreferencesStore& preferences = *host->GetServices().preferences;
    preferences.SetInt(kMusicSettingKey, static_cast<int>(volume));
    preferences.Save();
}

void MusicController::PlaySound(const AudioClip& clip) { soundSource->PlayOneShot(clip); }

void MusicController::PlayEffect(const AudioClipPtr& clip) {
    if (clip) PlaySound(*clip);
}

void MusicController::PlayEffectOfUse(AudioClipPtr MusicController::*effect) {
    if (USE) USE->PlayEffect(USE->*effect);
}

void MusicController::StartVoiceOfUse(const AudioClip& clip) {
    if (USE) USE->soundSource->StartVoice(clip);
}

void MusicController::StopVoiceOfUse() {
    if (USE) USE->soundSource->StopVoice();
}

void MusicController::OnTapRefused() { PlayEffect(refusedSound); }

void MusicController::RegisterHandlers(HandlerRegistry& registry) {
    registry.Add("ChangeMusicSetting", this, &MusicController::ChangeMusicSetting);
    // The bound of 2 matches the two indices tested here; a third clip needs both changed.
    registry.Add("PlaySound", std::function<void(int)>([this](int clip) {
                     if (clip == 0) PlaySound(*clickSound);
                     if (clip == 1) PlaySound(*cameraSound);
                 }),
                 IndexBound{"sound", [] { return std::size_t{2}; }});
}

}  // namespace crayvelle
