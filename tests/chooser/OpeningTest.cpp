// Choosing a picture on the main screen: the click, the remembered index, the picture
// selection handed to the painting screen, and the change of screen.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "canvas/ColoringBookCanvas.h"
#include "chooser/ScrollListManager.h"
#include "engine/SceneObject.h"
#include "sound/MusicController.h"
#include "tests/chooser/ChooserRun.h"
#include "tests/chooser/ListScreens.h"

namespace crayvelle {
namespace {

// Opens a picture by a tap or by calling LoadGame directly, then checks what that leaves behind:
// the static ID and maskTexIndex of ColoringBookCanvas, the index in the preferences, the sounds
// played and the active scene. The scene changes with the next frame, so the tests read the
// hand-over first and idle once before they expect PaintScene. A refused index must leave these
// values as they were.
TEST(OpeningTest, ChoosingAnItemRemembersItAndOpensItsPictureOnThePaintingScreen) {
    struct Case {
        bool paintingMenu;
        int centred;
        const char* tapped;
        const char* list;
        int index;
        int maskTexIndex;
    };
    // A colouring page passes its own index as the mask, a painting passes -1: Page3 gives
    // "ColoringList3" with mask 3, Canvas5 gives "PaintingList5" with mask -1.
    const Case cases[] = {
        {false, 3, "Page3", "ColoringList", 3, 3},   {false, 0, "Page0", "ColoringList", 0, 0},
        {false, 0, "Page1", "ColoringList", 1, 1},  // the small neighbour beside the centre
        {true, 5, "Canvas5", "PaintingList", 5, -1}, {true, 0, "Canvas0", "PaintingList", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tapped);
        test::ChooserRun run;
        run.preferences.SetInt("isPainting", c.paintingMenu ? 1 : 0);
        run.preferences.SetInt(c.list, c.centred);
        run.Open("MainScene");
        run.Idle();
        run.TapObject(c.tapped);
        EXPECT_EQ(ColoringBookCanvas::maskTexIndex, c.maskTexIndex);
        EXPECT_EQ(ColoringBookCanvas::ID, c.list + std::to_string(c.index));
        EXPECT_EQ(run.preferences.SavedInt(c.list), c.index) << "stored and saved";
        EXPECT_EQ(run.Effects(), std::vector<std::string>{"click"});
        EXPECT_EQ(run.engine->ActiveSceneName(), "MainScene") << "the load takes effect before the next frame";
        run.Idle();
        EXPECT_EQ(run.engine->ActiveSceneName(), "PaintScene");
        ASSERT_NE(MusicController::USE, nullptr);
        EXPECT_NE(run.engine->FindLiveObject("MusicController"), nullptr) << "the click's source lives on";
    }
}

TEST(OpeningTest, TheMainScreenComesBackCentredOnThePictureLastOpened) {
    test::ChooserRun run;
    run.Open("MainScene");
    run.Idle();
    run.TapObject("Page1");
    // Lets the change to PaintScene happen, so that the next load really comes back from another
    // screen.
    run.Idle();
    run.engine->LoadScene("MainScene");
    run.Idle();
    ScrollListManager& list = run.List("ColoringList");
    EXPECT_EQ(list.currentCharacter, 1);
    EXPECT_EQ(list.ListPosition(), list.snapPositions[1]);
}

TEST(OpeningTest, AnIndexOutsideTheListIsRefusedAndChangesNothing) {
    test::ChooserRun run;
    run.Open("MainScene");
    run.Idle();
    for (int index : {-1, 17}) {  // the list holds pages 0 to 16
        // Both indices run against the same screen, so anything the first refused call had written
        // would show up again in the second pass.
        EXPECT_THROW(run.Call("ColoringList.LoadGame", index), std::invalid_argument) << index;
        EXPECT_EQ(ColoringBookCanvas::ID, "0");
        EXPECT_EQ(ColoringBookCanvas::maskTexIndex, -1);
        EXPECT_FALSE(run.preferences.HasKey("ColoringList"));
        EXPECT_TRUE(run.Effects().empty());
    }
}

TEST(OpeningTest, AScreenWithoutASoundControllerStillOpensThePicture) {
    test::ChooserRun run{320, 180};
    run.AddScreen("ListScreen", test::ListScreen({}));
    run.Open("ListScreen");
    run.Idle();
    // Without this the test would prove nothing about a screen that has no controller.
    ASSERT_EQ(MusicController::USE, nullptr);
    run.Call("TestList.LoadGame", 2);
    run.Idle();
    EXPECT_EQ(ColoringBookCanvas::ID, "TestList2");
    // Index 2 is valid here, yet the mask stays -1 as it does for a painting.
    EXPECT_EQ(ColoringBookCanvas::maskTexIndex, -1);
    EXPECT_EQ(run.engine->ActiveSceneName(), "PaintScene");
    EXPECT_TRUE(run.audio.Played().empty());
}

}  // namespace
}  // namespace crayvelle
