#pragma once
// Runs the main screen and small list screens through the real engine, frame by frame at
// 1/60 s, with in-memory services that remember what the screens did: the preferences at each
// save, every clip started, the advertising calls. The screens live in a folder of their own:
// the real main screen, a stand-in painting screen (the painting screen's controller belongs
// to another library) and whatever screens a test adds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "canvas/ColoringBookCanvas.h"
#include "chooser/ChooserControllers.h"
#include "tests/chooser/ListScreens.h"
#include "chooser/MainManager.h"
#include "chooser/ClassWideState.h"
#include "chooser/ScrollListManager.h"
#include "platform/AdvertisingService.h"
#include "engine/AudioRecorder.h"
#include "engine/Engine.h"
#include "platform/Log.h"
#include "engine/MemoryPreferencesStore.h"
#include "backends/desktop/PngTextureLoader.h"
#include "sound/SoundControllers.h"

namespace crayvelle::test {

// Keeps a copy of the whole store at every save, as permanent storage would hold it.
class WatchedPreferences : public MemoryPreferencesStore {
public:
    void Save() override { saves.push_back(Values()); }
    // The integer under key in the last save; nothing when no save held one.
    std::optional<int> SavedInt(const std::string& key) const {
        if (saves.empty() || !saves.back().contains(key)) return std::nullopt;
        const Value& v = saves.back().at(key);
        return std::holds_alternative<int>(v) ? std::optional<int>(std::get<int>(v)) : std::nullopt;
    }
    std::vector<std::map<std::string, Value>> saves;
};

// Counts what the screens asked of the advertising service.
class RecordingAdvertising : public AdvertisingService {
public:
    void Initialize() override { ++initializations; }
    void ShowInterstitial() override { ++interstitials; }
    void ShowRewarded(RewardedListener) override { ++rewarded; }
    int initializations = 0;
    int interstitials = 0;
    int rewarded = 0;
};

class ChooserRun {
public:
    explicit ChooserRun(int width = 1280, int height = 720) : width(width), height(height) {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("crayvelle-chooser-") + info->test_suite_name() + "-" + info->name() + "-" +
                           std::to_string(getpid()) + "-" + std::to_string(runs++);
        std::replace(name.begin(), name.end(), '/', '_');
        folder = std::filesystem::path(testing::TempDir()) / name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(CRAYVELLE_SOURCE_DIR "/assets/scenes/MainScene.json", folder / "MainScene.json");
        AddScreen("PaintScene", R"({"objects": [{"name": "PaintingBoard"}]})");
        ResetClassWideState();
    }
    ~ChooserRun() {
        engine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    ChooserRun(const ChooserRun&) = delete;
    ChooserRun& operator=(const ChooserRun&) = delete;

    // Adds a screen to the folder and the screen list; before Open.
    void AddScreen(const std::string& name, const std::string& text) {
        std::ofstream(folder / (name + ".json")) << text;
        screens.push_back(name);
        nlohmann::json list{{"scenes", nlohmann::json(screens)}};
        std::ofstream(folder / "scenes.json") << list.dump();
    }

    // Builds a new engine on the same services, as a new run of the app would, and opens a screen.
    Engine& Open(const std::string& screen) {
        engine.reset();
        ControllerRegistry registry;
        RegisterChooserControllers(registry);
        RegisterSoundControllers(registry);
        Services services;
        services.preferences = &preferences;
        services.audio = &audio;
        services.log = &log;
        services.textures = &textures;
        services.advertising = advertising;
        engine = std::make_unique<Engine>(
            EngineSettings{folder.string(), CRAYVELLE_SOURCE_DIR "/assets", width, height}, services, registry);
        audio.AttachClock(engine->Clock());
        engine->LoadScene(screen);
        engine->ApplyPendingLoad();
        return *engine;
    }

    void Frame(PointerState pointer) {
        engine->RunFrame(pointer, 1.0f / 60.0f);
        last = pointer.position;
    }
    void Press(Vector2 p) { Frame({true, true, false, p}); }
    void Move(Vector2 p) { Frame({false, true, false, p}); }
    void Release(Vector2 p) { Frame({false, false, true, p}); }
    void Idle(int frames = 1) {
        for (int i = 0; i < frames; ++i) Frame({false, false, false, last});
    }
    void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }
    // Taps the middle of a live object, as a finger would.
    void TapObject(const std::string& name) {
        SceneObject* object = engine->FindLiveObject(name);
        ASSERT_NE(object, nullptr) << "no live object " << name;
        Rect r = *engine->ScreenRectOf(*object);
        Tap({r.x + r.width / 2, r.y + r.height / 2});
    }
    void Call(const std::string& handler, HandlerArgument argument = {}) { engine->CallHandler(handler, argument); }

    // Opens a screen holding one list built from spec, after storing its index if given.
    ScrollListManager& OpenList(const ListSpec& spec, std::optional<int> stored = std::nullopt) {
        if (stored) preferences.SetInt(spec.prefix, *stored);
        AddScreen("ListScreen", ListScreen(spec));
        Open("ListScreen");
        return List(spec.prefix);
    }

    ScrollListManager& List(const std::string& prefix) {
        for (Controller* c : engine->Controllers())
            if (auto* list = dynamic_cast<ScrollListManager*>(c); list && list->saveIndexString == prefix) return *list;
        throw std::runtime_error("no list " + prefix);
    }
    MainManager& Main() {
        for (Controller* c : engine->Controllers())
            if (auto* main = dynamic_cast<MainManager*>(c)) return *main;
        throw std::runtime_error("no main manager");
    }
    // Names of the clips played once (not loops), in order.
    std::vector<std::string> Effects() const {
        std::vector<std::string> names;
        for (const PlayedClip& p : audio.Played())
            if (!p.loop) names.push_back(p.clip);
        return names;
    }

    WatchedPreferences preferences;
    AudioRecorder audio;
    MemoryLog log;
    PngTextureLoader textures;
    AdvertisingService* advertising = nullptr;
    std::unique_ptr<Engine> engine;

private:
    // Runs within one test get folders of their own.
    static inline int runs = 0;
    int width;
    int height;
    std::filesystem::path folder;
    std::vector<std::string> screens{"MainScene"};
    Vector2 last;
};

}  // namespace crayvelle::test
