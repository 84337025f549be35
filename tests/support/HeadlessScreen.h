#pragma once
// Runs screens through the real engine with in-memory services, frame by frame, as the
// headless app does: 1/60 s per frame, pointer given per frame, sounds recorded, and the sound
// controller known to every screen, since every screen that can open a run holds one.
#include <memory>
#include <string>

#include "engine/AudioRecorder.h"
#include "engine/Engine.h"
#include "platform/Log.h"
#include "engine/MemoryPreferencesStore.h"
#include "engine/SeededRandom.h"
#include "backends/desktop/PngTextureLoader.h"
#include "sound/SoundControllers.h"

namespace crayvelle::test {

class HeadlessScreen {
public:
    explicit HeadlessScreen(ControllerRegistry registry, std::string scenesDir = CRAYVELLE_SOURCE_DIR "/assets/scenes",
                            int width = 1280, int height = 720, std::uint64_t seed = 1)
        : random(seed), scenesDir(std::move(scenesDir)), width(width), height(height), registry(std::move(registry)) {
        RegisterSoundControllers(this->registry);
    }

    // Builds the engine and opens a screen; call after seeding preferences.
    Engine& Open(const std::string& scene) {
        Services services = boundary;
        services.preferences = &preferences;
        services.random = &random;
        services.log = &log;
        services.textures = &textures;
        services.audio = &audio;
        engine = std::make_unique<Engine>(EngineSettings{scenesDir, assetsDir, width, height},
                                          services, registry);
        audio.AttachClock(engine->Clock());
        engine->LoadScene(scene);
        engine->ApplyPendingLoad();
        return *engine;
    }

    void Frame(PointerState pointer) { engine->RunFrame(pointer, 1.0f / 60.0f); }
    void Press(float x, float y) { Frame({true, true, false, {x, y}}); }
    void Move(float x, float y) { Frame({false, true, false, {x, y}}); }
    void Release(float x, float y) { Frame({false, false, true, {x, y}}); }
    void Idle(int frames = 1) {
        for (int i = 0; i < frames; ++i) Frame({false, false, false, last});
    }
    void Tap(float x, float y) {
        Press(x, y);
        Release(x, y);
    }

    template <class T>
    T& Controller() {
        T* found = nullptr;
        for (auto* c : engine->Controllers())
            if (!found) found = dynamic_cast<T*>(c);
        if (!found) throw std::runtime_error("no such controller on the screen");
        return *found;
    }

    std::string assetsDir = CRAYVELLE_SOURCE_DIR "/assets";
    // Services at the system's edge (advertising, permissions, gallery, share, files) that a
    // test provides as doubles; the in-memory services above are filled in over them.
    Services boundary;
    MemoryPreferencesStore preferences;
    MemoryLog log;
    SeededRandom random;
    PngTextureLoader textures;
    AudioRecorder audio;
    std::unique_ptr<Engine> engine;

private:
    std::string scenesDir;
    int width;
    int height;
    ControllerRegistry registry;
    Vector2 last;
};

}  // namespace crayvelle::test
