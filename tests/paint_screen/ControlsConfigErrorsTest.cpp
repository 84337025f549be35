// Screen files whose controls do not pair up are refused at load, naming the field.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "tests/paint_screen/ControlsScreen.h"

namespace crayvelle::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json ThreeThemesScreen() {
    std::ifstream in(CRAYVELLE_SOURCE_DIR "/tests/paint_screen/scenes/ThreeThemes.json");
    json screen = json::parse(in);
    // A button with nothing to show its state on.
    screen["objects"][2]["children"].push_back({{"name", "Bare"}, {"rect", json::object()}, {"button", json::object()}});
    return screen;
}

json& Manager(json& screen) { return screen["objects"][1]["controllers"][0]; }

struct BrokenControls {
    const char* name;
    std::function<void(json&)> breakIt;
    const char* message;
};

// Opens the screen from a folder of its own.
class ScreenFolder {
public:
    explicit ScreenFolder(const json& screen) {
        fs::create_directories(dir);
        std::ofstream(dir / "scenes.json") << R"({"scenes": ["ThreeThemes"]})";
        std::ofstream(dir / "ThreeThemes.json") << screen.dump();
    }
    ~ScreenFolder() { fs::remove_all(dir); }
    void Open() {
        HeadlessScreen headless{PaintScreenRegistry(), dir.string()};
        headless.Open("ThreeThemes");
    }

private:
    fs::path dir = fs::path(::testing::TempDir()) / ("crayvelle-controls-" + std::to_string(::getpid()));
};

TEST(ControlsConfigTest, TheUnbrokenScreenLoads) {
    ScreenFolder folder(ThreeThemesScreen());
    EXPECT_NO_THROW(folder.Open());
}

class ControlsConfigErrorsTest : public ::testing::TestWithParam<BrokenControls> {};

TEST_P(ControlsConfigErrorsTest, IsRefusedWithTheFieldAndTheReason) {
    json screen = ThreeThemesScreen();
    GetParam().breakIt(Manager(screen));
    ScreenFolder folder(screen);
    try {
        folder.Open();
        FAIL() << "the screen loaded";
    } catch (const SceneError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr(GetParam().message));
    }
}

const BrokenControls kBroken[] = {
    {"PaletteButtonMissing", [](json& m) { m["buttonColors"] = {"UI/Red", "UI/Green"}; },
     R"(field "buttonColors": needs one image per palette colour: 2 for 3)"},
    {"TwoBrushSizes",
     [](json& m) {
         m["brushesSize"] = {2, 4};
         m["buttonBrushesSize"] = {"UI/Small", "UI/Middle"};
     },
     R"(field "brushesSize": needs at least three sizes (the third is the start size))"},
    {"ZeroBrushSize", [](json& m) { m["brushesSize"] = {0, 4, 8}; },
     R"(field "brushesSize": sizes must be 1 to 256, got 0)"},
    {"NegativeBrushSize", [](json& m) { m["brushesSize"] = {2, -4, 8}; },
     R"(field "brushesSize": sizes must be 1 to 256, got -4)"},
    {"BrushSizeOverflowingStickers", [](json& m) { m["brushesSize"] = {2, 4, 2147483647}; },
     R"(field "brushesSize": sizes must be 1 to 256, got 2147483647)"},
    {"StickerButtonMissing",
     [](json& m) {
         m["stickers3"] = {"stickers/set3_0.png", "stickers/set3_1.png"};
         m["buttonStickers3"] = {"UI/Red"};
     },
     R"(field "buttonStickers3": needs one image per sticker of stickers3: 1 for 2)"},
    {"PatternButtonMissing",
     [](json& m) {
         m["customPatterns"] = {"patterns/pattern0.png"};
         m["buttonPatterns"] = json::array();
     },
     R"(field "buttonPatterns": needs one image per pattern: 0 for 1)"},
    {"NoThemes", [](json& m) { m["themes"] = json::array(); }, R"(field "themes": needs at least one colour)"},
    {"SizeButtonWithoutImage", [](json& m) { m["buttonBrushesSize"] = {"UI/Small", "UI/Bare", "UI/Big"}; },
     R"(field "buttonBrushesSize": object "UI/Bare" has no image to show its state)"},
    {"BucketWithoutImage", [](json& m) { m["paintBucketButton"] = "UI/Bare"; },
     R"(field "paintBucketButton": object "UI/Bare" has no image to show its state)"},
    {"MusicSwitchWithoutImage", [](json& m) { m["musicButtonController"] = "UI/Bare"; },
     R"(field "musicButtonController": object "UI/Bare" has no image to show its state)"},
};

INSTANTIATE_TEST_SUITE_P(Controls, ControlsConfigErrorsTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace crayvelle::test
