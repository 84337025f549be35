#pragma once
// The test screens of the sound controller through the headless harness, with the recorder
// standing in for the audio device.
#include <string>
#include <vector>

#include "sound/MusicController.h"
#include "sound/SoundControllers.h"
#include "tests/support/HeadlessScreen.h"

namespace crayvelle::test {

inline ControllerRegistry SoundRegistry() {
    ControllerRegistry registry;
    RegisterSoundControllers(registry);
    return registry;
}

class SoundRun : public HeadlessScreen {
public:
    SoundRun() : HeadlessScreen(SoundRegistry(), CRAYVELLE_SOURCE_DIR "/tests/sound/scenes", 64, 36) {}

    // Loads a screen as a button would, and runs the frame it takes effect in.
    void LoadAndRun(const std::string& scene) {
        engine->LoadScene(scene);
        Frames(1);
    }
    int RootsNamed(const std::string& name) const {
        int count = 0;
        for (SceneObject* root : engine->Roots()) count += root->name == name;
        return count;
    }
    int MusicControllers() const {
        int count = 0;
        for (crayvelle::Controller* c : engine->Controllers()) count += dynamic_cast<MusicController*>(c) != nullptr;
        return count;
    }
    // Each clip played so far as "name@frame", with " loop" for loops and " silent" at volume 0.
    std::vector<std::string> Played() const {
        std::vector<std::string> result;
        for (const PlayedClip& p : audio.Played())
            result.push_back(p.clip + "@" + std::to_string(p.frame) + (p.loop ? " loop" : "") +
                             (p.volume == 0 ? " silent" : ""));
        return result;
    }
    std::optional<int> Setting() const { return preferences.CurrentInt(MusicController::kMusicSettingKey); }
    std::vector<std::optional<int>> SavedSettings() const {
        return preferences.SavedInts(MusicController::kMusicSettingKey);
    }
    int SettingReads() const { return preferences.Reads(MusicController::kMusicSettingKey); }
};

}  // namespace crayvelle::test
