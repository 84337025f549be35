#pragma once
// Runs the test screens through the real engine with the sound controller, an in-memory
// preferences store and the recorder standing in for the audio device.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioRecorder.h"
#include "engine/Engine.h"
#include "engine/MemoryPreferencesStore.h"
#include "sound/MusicController.h"
#include "sound/SoundControllers.h"

namespace crayvelle::test {

// Remembers how often the sound setting was read and what it held at each save.
class WatchedPreferences : public MemoryPreferencesStore {
public:
    int GetInt(const std::string& key, int defaultValue = 0) const override {
        if (key == MusicController::kMusicSettingKey) ++settingReads;
        return MemoryPreferencesStore::GetInt(key, defaultValue);
    }
    void Save() override {
        savedSettings.push_back(
            HasKey(MusicController::kMusicSettingKey)
                ? std::optional<int>(MemoryPreferencesStore::GetInt(MusicController::kMusicSettingKey))
                : std::nullopt);
    }
    std::optional<int> Setting() const {
        if (!HasKey(MusicController::kMusicSettingKey)) return std::nullopt;
        return MemoryPreferencesStore::GetInt(MusicController::kMusicSettingKey);
    }

    mutable int settingReads = 0;
    std::vector<std::optional<int>> savedSettings;
};

class SoundRun {
public:
    // Builds the engine and opens a screen; seed preferences before.
    Engine& Open(const std::string& scene) {
        ControllerRegistry registry;
        RegisterSoundControllers(registry);
        Services services;
        services.preferences = &preferences;
        services.audio = &audio;
        engine = std::make_unique<Engine>(
            EngineSettings{CRAYVELLE_SOURCE_DIR "/tests/sound/scenes", CRAYVELLE_SOURCE_DIR "/assets", 64, 36},
            services, registry);
        audio.AttachClock(engine->Clock());
        engine->LoadScene(scene);
        engine->ApplyPendingLoad();
        return *engine;
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) engine->RunFrame({}, 1.0f / 60.0f);
    }
    void Load(const std::string& scene) {
        engine->LoadScene(scene);
        Frames();
    }
    void Call(const std::string& handler, HandlerArgument argument = {}) { engine->CallHandler(handler, argument); }

    int RootsNamed(const std::string& name) const {
        int count = 0;
        for (SceneObject* root : engine->Roots()) count += root->name == name;
        return count;
    }
    int MusicControllers() const {
        int count = 0;
        for (Controller* c : engine->Controllers()) count += dynamic_cast<MusicController*>(c) != nullptr;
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

    WatchedPreferences preferences;
    AudioRecorder audio;
    std::unique_ptr<Engine> engine;
};

}  // namespace crayvelle::test
