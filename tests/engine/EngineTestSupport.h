#pragma once
// Runs the engine on the test screens under tests/engine/scenes (or on screens a test writes)
// with in-memory services, 1/60 s per frame, and two test controller types: one whose
// behaviour each test plugs in, one that reads every kind of configuration value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/TextureLoader.h"
#include "platform/AudioService.h"
#include "engine/Button.h"
#include "engine/Controller.h"
#include "engine/Engine.h"
#include "engine/HandlerRegistry.h"
#include "platform/Log.h"
#include "engine/UiImage.h"
#include "backends/image_codecs/PngCodec.h"
#include "tests/support/HeadlessScreen.h"
#include "tests/support/TempFolder.h"

namespace crayvelle::test {

inline const std::string kTestScenesDir = CRAYVELLE_SOURCE_DIR "/tests/engine/scenes";

using Events = std::vector<std::string>;

// A controller whose callbacks record themselves as "<label>.<callback>" and then run
// whatever the test plugged in. Its handlers are "<label>.Tap", ".Pick" (integer) and
// ".Toggle" (flag). With "survive": true it keeps its object across screen loads; "target"
// names an object it holds.
class HookController : public Controller {
public:
    using Hook = std::function<void(HookController&)>;

    std::string label;
    bool survive = false;
    SceneObject* target = nullptr;
    Events* events = nullptr;
    Hook onCreate, onStart, onFrame, afterFrame;

    ~HookController() override { Record("Destroyed"); }
    bool OutlivesScreen() const override { return survive; }
    void OnCreate() override {
        Record("OnCreate");
        if (survive) host->KeepAcrossScreens(*owner);
        if (onCreate) onCreate(*this);
    }
    void OnStart() override { Run("OnStart", onStart); }
    void OnFrame() override { Run("OnFrame", onFrame); }
    void AfterFrame() override { Run("AfterFrame", afterFrame); }
    void RegisterHandlers(HandlerRegistry& registry) override {
        registry.Add(label + ".Tap", std::function<void()>([this] { Record("Tap"); }));
        registry.Add(label + ".Pick", std::function<void(int)>([this](int i) { Record("Pick " + std::to_string(i)); }));
        registry.Add(label + ".Toggle",
                     std::function<void(bool)>([this](bool b) { Record(b ? "Toggle true" : "Toggle false"); }));
    }
    void Record(const std::string& what) {
        if (events) events->push_back(label + "." + what);
    }

private:
    void Run(const char* what, const Hook& hook) {
        Record(what);
        if (hook) hook(*this);
    }
};

// Reads each configuration field it is given with the reader method of that field's kind.
class ProbeController : public Controller {
public:
    explicit ProbeController(ConfigReader& c) {
        if (c.Has("count")) count = c.RequiredInt("count");
        number = c.Int("number", -1);
        speed = c.Float("speed", 0);
        flag = c.Bool("flag", false);
        title = c.String("title", "");
        offset = c.Vec2("offset", {});
        place = c.Vec3("place", {});
        tint = c.ColorValue("tint", {});
        tint32 = c.PixelColorValue("tint32", {});
        if (c.Has("sizes")) sizes = c.Ints("sizes");
        if (c.Has("weights")) weights = c.Floats("weights");
        if (c.Has("names")) names = c.Strings("names");
        if (c.Has("palette")) palette = c.Colors("palette");
        if (c.Has("palette32")) palette32 = c.PixelColors("palette32");
        if (c.Has("target")) target = c.Object("target");
        if (c.Has("targets")) targets = c.Objects("targets");
        if (c.Has("button")) button = c.ComponentOf<Button>("button");
        if (c.Has("images")) images = c.ComponentsOf<UiImage>("images");
        if (c.Has("picture")) picture = c.Texture("picture");
        if (c.Has("pictures")) pictures = c.Textures("pictures");
        if (c.Has("sound")) sound = c.Clip("sound");
        if (c.Has("material")) material = c.Material("material");
    }

    int count = 0;
    int number = 0;
    float speed = 0;
    bool flag = false;
    std::string title;
    Vector2 offset;
    Vector3 place;
    Color tint;
    PixelColor tint32;
    std::vector<int> sizes;
    std::vector<float> weights;
    std::vector<std::string> names;
    std::vector<Color> palette;
    std::vector<PixelColor> palette32;
    SceneObject* target = nullptr;
    std::vector<SceneObject*> targets;
    Button* button = nullptr;
    std::vector<UiImage*> images;
    TexturePtr picture;
    std::vector<TexturePtr> pictures;
    AudioClipPtr sound;
    MaterialPtr material;
};

// "Hook" builds a HookController, configure (if given) plugging in behaviour before OnCreate;
// "Probe" builds a ProbeController.
inline ControllerRegistry TestControllers(Events& events, std::function<void(HookController&)> configure = {}) {
    ControllerRegistry registry;
    registry.Add("Hook", [&events, configure](ConfigReader& config) {
        auto hook = std::make_unique<HookController>();
        hook->label = config.String("label", "Hook");
        hook->survive = config.Bool("survive", false);
        if (config.Has("target")) hook->target = config.Object("target");
        hook->events = &events;
        if (configure) configure(*hook);
        return hook;
    });
    registry.Add("Probe", [](ConfigReader& config) { return std::make_unique<ProbeController>(config); });
    return registry;
}

// What the test screens use: sprites/quarters.png (2 x 2: bottom row red, green; top row
// blue, white), sprites/broken.png (not an image) and sounds/click.wav.
inline void WriteTestAssets(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "sprites");
    const std::vector<std::uint8_t> bytes{255, 0, 0,   255, 0,   255, 0,   255,   // bottom: red, green
                                          0,   0, 255, 255, 255, 255, 255, 255};  // top: blue, white
    PngCodec().EncodeFile({2, 2, 4, bytes}, folder / "sprites/quarters.png");
    WriteText(folder / "sprites/broken.png", "not a PNG");
    WriteText(folder / "sounds/click.wav", "not decoded by the fake audio");
}

// Screen name and file text, in the order of the screen list.
using ScreenFiles = std::vector<std::pair<std::string, std::string>>;

// The headless harness on a screens folder, with an assets folder holding the test assets; its
// engine is built at once, and Load opens screens on it.
class TestEngine : public HeadlessScreen {
public:
    explicit TestEngine(ControllerRegistry registry, std::string scenesDir = kTestScenesDir, int width = 1280,
                        int height = 720)
        : HeadlessScreen(std::move(registry), std::move(scenesDir), width, height) {
        Build();
    }
    // On screens written for the test into the assets folder's scenes folder.
    TestEngine(ControllerRegistry registry, const ScreenFiles& screens, int width = 1280, int height = 720)
        : HeadlessScreen(std::move(registry), "", width, height) {
        scenesDir = (assets / "scenes").string();
        nlohmann::json list{{"scenes", nlohmann::json::array()}};
        for (const auto& [name, text] : screens) {
            WriteText(assets / "scenes" / (name + ".json"), text);
            list["scenes"].push_back(name);
        }
        WriteText(assets / "scenes/scenes.json", list.dump());
        Build();
    }

    HookController& Hook(const std::string& label) const {
        for (crayvelle::Controller* c : engine->Controllers())
            if (auto* hook = dynamic_cast<HookController*>(c); hook && hook->label == label) return *hook;
        throw std::runtime_error("no hook controller labelled " + label);
    }

    static constexpr PixelColor kRed{255, 0, 0, 255};
    static constexpr PixelColor kGreen{0, 255, 0, 255};
    static constexpr PixelColor kBlue{0, 0, 255, 255};
    static constexpr PixelColor kWhite{255, 255, 255, 255};

    TempFolder assets;

private:
    void Build() {
        WriteTestAssets(assets.Path());
        assetsDir = assets.Path().string();
        Start();
    }
};

inline std::string Describe(PixelColor c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

}  // namespace crayvelle::test
