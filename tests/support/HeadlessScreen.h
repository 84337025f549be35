#pragma once
// Runs screens through the real engine with in-memory services, frame by frame, as the
// headless app does: 1/60 s per frame, the pointer given per frame, sounds recorded, the
// preferences watched. Open starts a new run (a new engine on the same services, as a new start
// of the app would); Load changes the screen within the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/AudioRecorder.h"
#include "engine/Controller.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "support/SeededRandom.h"
#include "support/MemoryLog.h"
#include "platform/Log.h"
#include "tests/support/RecordingTextureLoader.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WatchedPreferences.h"

namespace crayvelle::test {

inline constexpr float kFrameTime = 1.0f / 60.0f;

inline PointerState Pressed(Vector2 at) { return {true, true, false, at}; }
inline PointerState Held(Vector2 at) { return {false, true, false, at}; }
inline PointerState Released(Vector2 at) { return {false, false, true, at}; }
inline PointerState Idle(Vector2 at = {}) { return {false, false, false, at}; }

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Screen files a test writes, with their screen list, in a folder of their own.
class ScreenFolder {
public:
    // Adds a screen to the folder and, the first time, to the end of the screen list.
    void Add(const std::string& name, const std::string& text) {
        WriteText(folder / (name + ".json"), text);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        WriteText(folder / "scenes.json", nlohmann::json{{"scenes", names}}.dump());
    }
    std::string Path() const { return folder.Path().string(); }

private:
    TempFolder folder;
    std::vector<std::string> names;
};

class HeadlessScreen {
public:
    explicit HeadlessScreen(ControllerRegistry registry, std::string scenesDir = CRAYVELLE_SOURCE_DIR "/assets/scenes",
                            int width = 1280, int height = 720, std::uint64_t seed = 1)
        : scenesDir(std::move(scenesDir)), random(seed), width(width), height(height), registry(std::move(registry)) {}
    virtual ~HeadlessScreen() = default;
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    // A new engine on the same services, with no screen yet.
    Engine& Start() {
        engine.reset();
        Services services = boundary;
        services.preferences = &preferences;
        services.random = &random;
        services.log = &log;
        services.textures = &textures;
        services.audio = &audio;
        engine = std::make_unique<Engine>(EngineSettings{scenesDir, assetsDir, width, height, fullRedraw}, services,
                                          registry);
        audio.AttachClock(engine->Clock());
        return *engine;
    }
    // Starts a new run on this screen; seed preferences before.
    Engine& Open(const std::string& scene) {
        Start();
        return Load(scene);
    }
    // Changes the screen of the current run at once.
    Engine& Load(const std::string& scene) {
        engine->LoadScene(scene);
        engine->ApplyPendingLoad();
        return *engine;
    }

    void Frame(PointerState pointer = test::Idle()) {
        engine->RunFrame(pointer, kFrameTime);
        last = pointer.position;
    }
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) Frame(test::Idle(last));
    }
    void Idle(int frames = 1) { Frames(frames); }
    void Press(float x, float y) { Frame(Pressed({x, y})); }
    void Move(float x, float y) { Frame(Held({x, y})); }
    void Release(float x, float y) { Frame(Released({x, y})); }
    void Press(Vector2 at) { Frame(Pressed(at)); }
    void Move(Vector2 at) { Frame(Held(at)); }
    void Release(Vector2 at) { Frame(Released(at)); }
    void Tap(float x, float y) {
        Press(x, y);
        Release(x, y);
    }
    void Tap(Vector2 at) { Tap(at.x, at.y); }
    // Taps the middle of a live object, as a finger would.
    void TapObject(const std::string& name) {
        SceneObject* object = engine->FindLiveObject(name);
        ASSERT_NE(object, nullptr) << "no live object " << name;
        Rect r = *engine->ScreenRectOf(*object);
        Tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    void Call(const std::string& handler, const HandlerArgument& argument = {}) {
        engine->CallHandler(handler, argument);
    }

    // The first controller of type T on the screen.
    template <class T>
    T& Controller() const {
        for (crayvelle::Controller* c : engine->Controllers())
            if (auto* found = dynamic_cast<T*>(c)) return *found;
        throw std::runtime_error("no such controller on the screen");
    }
    // An object by its path from a root, "Root/Child/Grandchild".
    SceneObject& Object(const std::string& path) const {
        for (SceneObject* root : engine->Roots()) {
            if (root->name == path) return *root;
            if (path.starts_with(root->name + "/"))
                if (SceneObject* found = root->FindPath(path.substr(root->name.size() + 1))) return *found;
        }
        throw std::runtime_error("no object at " + path);
    }
    PixelColor FramePixel(int x, int y) const { return engine->LastFrame().ReadPixel(x, y); }
    // Names of the clips played once (not loops), in order.
    std::vector<std::string> Effects() const {
        std::vector<std::string> names;
        for (const PlayedClip& p : audio.Played())
            if (!p.loop) names.push_back(p.clip);
        return names;
    }

    std::string scenesDir;
    std::string assetsDir = CRAYVELLE_SOURCE_DIR "/assets";
    // Every frame drawn whole, as --full-redraw does.
    bool fullRedraw = false;
    // Services at the system's edge (advertising, permissions, gallery, share, files) that a
    // test provides as doubles; the in-memory services below are filled in over them.
    Services boundary;
    WatchedPreferences preferences;
    MemoryLog log;
    SeededRandom random;
    RecordingTextureLoader textures{log};
    AudioRecorder audio;
    std::unique_ptr<Engine> engine;

private:
    int width;
    int height;
    ControllerRegistry registry;
    Vector2 last;
};

}  // namespace crayvelle::test
