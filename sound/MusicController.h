#pragma once
#include "platform/AudioService.h"
#include "engine/Controller.h"

namespace crayvelle {

class AudioSource;

// The one sound controller of the run. Its object survives every change of screen and owns
// the sound source all effects play on, so nothing it plays is cut off by a screen change.
// Sound on/off acts on the global output volume, which silences music and effects at once.
class MusicController : public Controller {
public:
    // Preference key of the sound setting: 1 on, 0 off; absent until first changed.
    static constexpr const char* kMusicSettingKey = "MusicSetting";
    // Preference key of the parents' volume, in steps from 0 (silent) to kVolumeSteps (full);
    // it sets the audio's level, under the sound switch.
    static constexpr const char* kSoundVolumeKey = "SoundVolume";
    static constexpr int kVolumeSteps = 5;

    // Configuration.
    AudioClipPtr clickSound;
    AudioClipPtr cameraSound;
    // Where the configuration is, for messages.
    std::string configPlace;
    // Configuration, each optional: one short effect per action that the click does not cover.
    AudioClipPtr strokeSound;    // a stroke begins on the canvas
    AudioClipPtr stampSound;     // a sticker is stamped
    AudioClipPtr mirrorSound;    // a mirrored stroke begins
    AudioClipPtr fillSound;      // the bucket fills an area
    AudioClipPtr clearSound;     // the canvas is cleared
    AudioClipPtr listMoveSound;  // a picture list moves on by one
    AudioClipPtr slideSound;     // the gallery's slideshow moves on to the next picture
    AudioClipPtr refusedSound;   // a tap on a button that cannot act: a soft "no"
    AudioClipPtr failedSound;    // what the child asked for did not work (the camera's file)
    AudioClipPtr sweepSound;     // the cleared picture is swept off the screen
    AudioClipPtr flashSound;     // the camera's picture flies into its corner

    // The first controller created; later copies remove themselves.
    static MusicController* USE;
    // The sound source on the first child of this controller's object.
    AudioSource* soundSource = nullptr;

    ~MusicController() override;

    // Throws SceneError when the object is not a root or its first child has no sound source.
    void CheckObjects() override;
    // Set-up at creation: becomes USE and restores the setting, or removes its whole object.
    void OnCreate() override;
    // Its object is kept across screens, or destroyed as a later copy.
    bool OutlivesScreen() const override { return true; }
    // "ChangeMusicSetting": toggles all sound off (from exactly full volume) or back to full,
    // and stores the choice.
    void ChangeMusicSetting();
    // The parents' volume one step up (+1) or down (-1), kept within the steps, applied to every
    // sound and the music, and stored.
    void ChangeVolume(int change);
    int VolumeStep() const;
    // Plays the clip once on soundSource, over whatever is playing already.
    void PlaySound(const AudioClip& clip);
    // Plays one of the optional effects, when the screen gives it.
    void PlayEffect(const AudioClipPtr& clip);
    // The same on USE, when there is one: MusicController::PlayEffectOfUse(&MusicController::fillSound).
    static void PlayEffectOfUse(AudioClipPtr MusicController::*effect);
    // A clip repeated on soundSource until StopVoice: a brush's sound while it moves. On USE, when
    // there is one.
    static void StartVoiceOfUse(const AudioClip& clip);
    static void StopVoiceOfUse();
    // A tap on a button that cannot act answers with refusedSound.
    void OnTapRefused() override;
    // Also "PlaySound" with an integer: 0 plays clickSound, 1 cameraSound; other values nothing.
    void RegisterHandlers(HandlerRegistry& registry) override;

private:
    void LoadSetting();
    void ApplyVolumeStep(int step);
};

}  // namespace crayvelle
