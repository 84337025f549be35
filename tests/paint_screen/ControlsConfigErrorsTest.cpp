// Screen files whose controls do not pair up are refused at load, naming the field.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/paint_screen/ControlsScreen.h"

namespace crayvelle::test {
namespace {

using nlohmann::json;

// Reads the working screen afresh on each call, so edits made for one case do not reach the next.
// Objects are found by position: 1 is the painting board, 2 is the UI. The extra button goes to
// the end of the UI's children, which keeps "Red" at index 0 for OutOfRangeBindingTest. Empty
// parts are written json::object(), as plain {} would become null.
json ThreeThemesScreen() {
    std::ifstream in(CRAYVELLE_SOURCE_DIR "/tests/paint_screen/scenes/ThreeThemes.json");
    json screen = json::parse(in);
    // A button with nothing to show its state on.
    screen["objects"][2]["children"].push_back({{"name", "Bare"}, {"rect", json::object()}, {"button", json::object()}});
    // A preview drawn with the canvas's own material.
    screen["objects"][1]["children"] = {{{"name", "SharedPreview"}, {"meshView", {{"material", "Plain"}}}}};
    return screen;
}

// Returns a reference into the screen it is given, so a change made through it alters that screen.
json& Manager(json& screen) { return screen["objects"][1]["controllers"][0]; }

// One row of the table: breakIt edits the controller's JSON in place, and message is a fragment of
// the expected error, not its whole text.
struct BrokenControls {
    const char* name;
    std::function<void(json&)> breakIt;
    const char* message;
};

// Opens the screen from a folder of its own.
void OpenScreen(const json& screen) {
    // The folder is declared first so that it outlives the screen, as locals are destroyed in
    // reverse order. A SceneError from Open passes on to the caller.
    ScreenFolder folder;
    folder.Add("ThreeThemes", screen.dump());
    HeadlessScreen headless{PaintScreenRegistry(), folder.Path()};
    headless.Open("ThreeThemes");
}

// Backs up the cases below: the button and preview added by ThreeThemesScreen do not stop the
// screen from loading, so a refusal there is due to breakIt.
TEST(ControlsConfigTest, TheUnbrokenScreenLoads) {
    EXPECT_NO_THROW(OpenScreen(ThreeThemesScreen()));
}

class ControlsConfigErrorsTest : public ::testing::TestWithParam<BrokenControls> {};

TEST_P(ControlsConfigErrorsTest, IsRefusedWithTheFieldAndTheReason) {
    json screen = ThreeThemesScreen();
    GetParam().breakIt(Manager(screen));
    try {
        OpenScreen(screen);
        FAIL() << "the screen loaded";
    } catch (const SceneError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr(GetParam().message));
    }
}

// In the messages the count found comes before the count needed: "2 for 3" is two images for this
// screen's three palette colours. Brush sizes run from 1 to 256, so 0, -4 and 2147483647 all fall
// outside. Sticker sets count from 0, so set 8 would be a ninth.
const BrokenControls kBroken[] = {
    {"PaletteButtonMissing", [](json& m) { m["buttonColors"] = {"UI/Red", "UI/Green"}; },
     R"(field "buttonColors": needs one image per palette colour: 2 for 3)"},
    {"TwoBrushSizes",
     [](json& m) {
         // Sizes and buttons shrink together, so their counts still agree and it is the minimum of
         // three that fails.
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
         // Two stickers with one button give "1 for 2".
         m["stickers3"] = {"stickers/set3_0.png", "stickers/set3_1.png"};
         m["buttonStickers3"] = {"UI/Red"};
     },
     R"(field "buttonStickers3": needs one image per sticker of stickers3: 1 for 2)"},
    {"PatternButtonMissing",
     [](json& m) {
         // An empty list is written json::array(), since {} would become null.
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
    {"SizeRingMissing", [](json& m) { m["sizeRings"] = {"UI/Small", "UI/Middle"}; },
     R"(field "sizeRings": needs one image per brush size: 2 for 3)"},
    {"ToolSoundsNotThere", [](json& m) { m["toolSoundFolder"] = "no-such-folder"; },
     R"(field "toolSoundFolder": missing or broken asset: )"},
    {"StampSoundMissing", [](json& m) { m["stampSounds"] = {"sounds/stamp_set0.wav"}; },
     R"(field "stampSounds": needs one sound per sticker set: 1 for 8)"},
    {"CallOfANinthSet",
     [](json& m) { m["stickerCalls"] = {{{"set", 8}, {"sticker", 0}, {"sound", "sounds/call_lion.wav"}}}; },
     R"(field "stickerCalls"[0]: field "set": must be 0 to 7, got 8)"},
    {"CallOfAStickerNotInItsSet",
     [](json& m) {
         // Set 1 gets one sticker and its button, so the first call below is valid. The second
         // asks for sticker 7 where just sticker 0 exists, and the error must point at entry [1].
         m["stickers1"] = {"stickers/set1_0.png"};
         m["buttonStickers1"] = {"UI/Red"};
         // The outer braces make a list, and each inner group of key and value pairs becomes an
         // object.
         m["stickerCalls"] = {{{"set", 1}, {"sticker", 0}, {"sound", "sounds/call_cat.wav"}},
                              {{"set", 1}, {"sticker", 7}, {"sound", "sounds/call_lion.wav"}}};
     },
     R"(field "stickerCalls"[1]: field "sticker": set 1 has no sticker 7 (it has 1))"},
    {"CallWithAMisspeltField",
     [](json& m) {
         // Set and sticker are valid here, so the misspelt key is what fails: "sond" leaves
         // "sound" missing.
         m["stickers1"] = {"stickers/set1_0.png"};
         m["buttonStickers1"] = {"UI/Red"};
         m["stickerCalls"] = {{{"set", 1}, {"sticker", 0}, {"sond", "sounds/call_cat.wav"}}};
     },
     R"(field "stickerCalls"[0]: field "sound": missing)"},
    {"CallsNotAList", [](json& m) { m["stickerCalls"] = "sounds/call_cat.wav"; },
     R"(field "stickerCalls": expected a list of objects)"},
    {"TargetNotThere", [](json& m) { m["savedPictureTarget"] = "UI/Nowhere"; },
     R"(field "savedPictureTarget": no object at path "UI/Nowhere")"},
    {"SavedPictureWithoutImage", [](json& m) { m["savedPicture"] = "UI"; },
     R"(field "savedPicture": object "UI" has no image to show the picture)"},
    {"ToolPreviewWithoutMesh", [](json& m) { m["toolPreview"] = "UI"; },
     R"(field "toolPreview": object "UI" has no mesh view)"},
    {"ToolPreviewBesideTheCanvas", [](json& m) { m["toolPreview"] = "PaintingBoard"; },
     R"(field "toolPreview": object "PaintingBoard" must be a child of the canvas's object)"},
    {"ToolPreviewInTheCanvasMaterial", [](json& m) { m["toolPreview"] = "PaintingBoard/SharedPreview"; },
     R"(field "toolPreview": object "PaintingBoard/SharedPreview" needs a material of its own, not the canvas's)"},
};

// Each row becomes a test of its own, named after the row, so the names must be unique and valid
// as test names.
INSTANTIATE_TEST_SUITE_P(Controls, ControlsConfigErrorsTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

// A button bound to an index outside the list its handler indexes is refused at start, naming
// the button and its binding; the screen has three colours and three sizes.
struct OutOfRangeBinding {
    const char* name;
    const char* handler;
    int arg;
    const char* message;
};

class OutOfRangeBindingTest : public ::testing::TestWithParam<OutOfRangeBinding> {};

TEST_P(OutOfRangeBindingTest, IsRefusedAtStart) {
    json screen = ThreeThemesScreen();
    // Child 0 of the UI is the button the error must name. The check on the next line stops the
    // test if the order in the screen file changes.
    json& red = screen["objects"][2]["children"][0];
    ASSERT_EQ(red["name"], "Red");
    // Replaces all of the button's bindings with a single one, which is why the error speaks of
    // onClick[0].
    red["button"]["onClick"] = {{{"handler", GetParam().handler}, {"arg", GetParam().arg}}};
    try {
        OpenScreen(screen);
        FAIL() << "the screen loaded";
    } catch (const SceneError& e) {
        // The object path and binding are the same in each case, so they are joined here to the
        // row's own text.
        EXPECT_THAT(e.what(), ::testing::HasSubstr(R"(object "UI/Red": button.onClick[0]: )" +
                                                   std::string(GetParam().message)));
    }
}

// With three entries the last index is 2, so 3 is the first one refused above, and -1 covers the
// other end. An empty list has no valid index, so even 0 is refused, with a wording of its own.
const OutOfRangeBinding kOutOfRange[] = {
    {"ColourPastTheEnd", "OnChangeColorButtonClicked", 3,
     R"(handler "OnChangeColorButtonClicked" indexes the palette colours (0 to 2), got 3)"},
    {"NegativeColour", "OnChangeColorButtonClicked", -1,
     R"(handler "OnChangeColorButtonClicked" indexes the palette colours (0 to 2), got -1)"},
    {"SizePastTheEnd", "OnChangeBrushSizeButtonClicked", 3,
     R"(handler "OnChangeBrushSizeButtonClicked" indexes the brush sizes (0 to 2), got 3)"},
    {"StickerOfAnEmptySet", "OnStickerButtonClicked7", 0,
     R"(handler "OnStickerButtonClicked7" indexes the stickers (there is none), got 0)"},
    {"PatternOfNone", "OnPatternButtonClicked", 0,
     R"(handler "OnPatternButtonClicked" indexes the patterns (there is none), got 0)"},
};

INSTANTIATE_TEST_SUITE_P(Controls, OutOfRangeBindingTest, ::testing::ValuesIn(kOutOfRange),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace crayvelle::test
