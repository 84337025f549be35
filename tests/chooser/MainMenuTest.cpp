// The main screen's menu switch, its advertising start and its click handler.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chooser/MainManager.h"
#include "engine/UiRect.h"
#include "engine/SceneObject.h"
#include "tests/chooser/ChooserRun.h"
#include "sound/MusicController.h"

namespace crayvelle {
namespace {

constexpr Vector3 kFull{1, 1, 1};
// The scales are compared as whole vectors, so z counts too: the tab of the hidden menu has 0
// there, not 0.7.
constexpr Vector3 kSmall{0.7f, 0.7f, 0};

// The test framework builds this fixture anew for each test, so every test starts with its own run
// and an empty store.
class MainMenuTest : public ::testing::Test {
protected:
    // The returned manager belongs to the screen just built. A test that opens the screen again
    // must ask run.Main() for the new one.
    MainManager& Open() {
        run.Open("MainScene");
        run.Idle();
        return run.Main();
    }
    // Checks both menus and both tabs, so a switch that shows one menu without hiding the other,
    // or forgets to resize a tab, is noticed.
    static void ExpectShown(const MainManager& main, bool painting) {
        EXPECT_EQ(main.paintingMenu->Shown(), painting);
        EXPECT_EQ(main.coloringMenu->Shown(), !painting);
        EXPECT_EQ(main.paintingMenuButton->owner->localScale, painting ? kFull : kSmall);
        EXPECT_EQ(main.coloringMenuButton->owner->localScale, painting ? kSmall : kFull);
    }

    test::ChooserRun run;
};

TEST_F(MainMenuTest, OnAFirstStartTheColouringMenuShowsAndIsStoredAtOnce) {
    MainManager& main = Open();
    ExpectShown(main, false);
    // No tab was tapped, so the 0 was written by opening the screen.
    EXPECT_EQ(run.preferences.SavedInt("isPainting"), 0);
    EXPECT_NE(run.engine->FindLiveObject("Page0"), nullptr);
    // Canvas0 belongs to the painting menu. The search finds live objects only, so a hidden menu's
    // items give null.
    EXPECT_EQ(run.engine->FindLiveObject("Canvas0"), nullptr);
}

TEST_F(MainMenuTest, TheStoredMenuComesBackAndAnyValueButOneMeansColouring) {
    struct Case {
        int stored;
        bool painting;
    };
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored);
        // Each value gets its own run, so what one case stores cannot reach the next. The value is
        // stored before the screen opens, because the menu is chosen from it then.
        test::ChooserRun fresh;
        fresh.preferences.SetInt("isPainting", c.stored);
        fresh.Open("MainScene");
        fresh.Idle();
        ExpectShown(fresh.Main(), c.painting);
        // The stored value is also brought back to 0 or 1: after opening with 2 or -1, the store
        // holds 0.
        EXPECT_EQ(fresh.preferences.SavedInt("isPainting"), c.painting ? 1 : 0);
    }
}

TEST_F(MainMenuTest, ThePaintingTabSwitchesMenusAndTheChoiceOutlivesTheRun) {
    Open();
    run.TapObject("PaintingTab");
    ExpectShown(run.Main(), true);
    EXPECT_EQ(run.preferences.SavedInt("isPainting"), 1);
    // The whole list of effects is compared, so one tap must give exactly one click.
    EXPECT_EQ(run.Effects(), std::vector<std::string>{"click"});
    EXPECT_NE(run.engine->FindLiveObject("Canvas0"), nullptr);
    // A new run on the same store.
    run.Open("MainScene");
    // The manager is fetched again below, as the one from before belonged to the earlier screen.
    run.Idle();
    ExpectShown(run.Main(), true);
    run.TapObject("ColoringTab");
    ExpectShown(run.Main(), false);
    EXPECT_EQ(run.preferences.SavedInt("isPainting"), 0);
}

TEST_F(MainMenuTest, TheTabOfTheMenuShownStoresTheSameChoiceAgainAndChangesNothing) {
    Open();
    // Opening the screen saves too, so the tap's save is counted from here. Tapping the tab
    // already shown still adds one save, with the same 0.
    std::size_t saves = run.preferences.saves.size();
    run.TapObject("ColoringTab");
    ExpectShown(run.Main(), false);
    EXPECT_EQ(run.preferences.saves.size(), saves + 1);
    EXPECT_EQ(run.preferences.SavedInt("isPainting"), 0);
}

TEST_F(MainMenuTest, EveryBuildOfTheScreenStartsTheAdvertisingService) {
    test::RecordingAdvertising ads;
    // Must be set before the screen opens, since the service is started while the screen is built.
    run.boundary.advertising = &ads;
    Open();
    EXPECT_EQ(ads.initializations, 1);
    // Loads the screen again in the same engine. The count goes from 1 to 2, so the start belongs
    // to each build of the screen and not to the program's run.
    run.engine->LoadScene("MainScene");
    run.Idle();
    EXPECT_EQ(ads.initializations, 2);
    run.Call("showinters");
    EXPECT_EQ(ads.interstitials, 1);
    // Showing an advert from the menu leaves no listener registered with the service.
    EXPECT_TRUE(ads.listeners.empty());
}

TEST_F(MainMenuTest, WithoutAdvertisingTheAdvertHandlersDoNothing) {
    Open();
    EXPECT_NO_THROW(run.Call("showinters"));
    EXPECT_TRUE(run.Effects().empty());
}

// A parent sees on the main screen, not only in the log, while the store cannot save.
TEST_F(MainMenuTest, TheSaveProblemSignShowsExactlyWhileSavesFail) {
    Open();
    SceneObject& sign = *run.Main().saveProblem;
    EXPECT_FALSE(sign.IsLive());
    run.preferences.failing = true;
    // The sign follows the store only as the screen runs on, so each change of failing needs an
    // Idle before the sign is checked.
    run.Idle();
    EXPECT_TRUE(sign.IsLive());
    Rect r = *run.engine->ScreenRectOf(sign);
    // The least width is 88 interface units scaled to screen pixels. At a scale of 0.5 that is 44
    // pixels, and the 0.01 allows for float rounding.
    EXPECT_GE(r.width, 88 * run.engine->UiScale() - 0.01f) << "big enough to notice";
    run.preferences.failing = false;
    run.Idle();
    EXPECT_FALSE(sign.IsLive());
}

TEST_F(MainMenuTest, PlaySoundClickPlaysTheClickOnTheSoundController) {
    Open();
    run.Call("PlaySoundClick");
    run.Call("PlaySoundClick");
    // Two calls must give two clicks: the second is neither dropped nor merged with the first.
    EXPECT_EQ(run.Effects(), (std::vector<std::string>{"click", "click"}));
}

TEST_F(MainMenuTest, AMenuScreenWithoutASoundControllerClicksSilently) {
    run.AddScreen("MenuOnly", R"({"objects": [
        {"name": "Main", "controllers": [{"type": "MainManager", "coloringMenu": "UI/A", "paintingMenu": "UI/B",
                                          "coloringMenuButton": "UI/TabA", "paintingMenuButton": "UI/TabB"}]},
        {"name": "UI", "rect": {}, "children": [
            {"name": "A", "rect": {}}, {"name": "B", "rect": {}},
            {"name": "TabA", "rect": {"size": [10, 10]}}, {"name": "TabB", "rect": {"size": [10, 10]}}]}]})");
    // Opens through the run and not through the fixture's Open, which would load the real main
    // screen with its sound controller.
    run.Open("MenuOnly");
    run.Idle();
    // No sound controller was ever built in this run, so the click has nothing to play on.
    ASSERT_EQ(MusicController::USE, nullptr);
    EXPECT_NO_THROW(run.Call("PlaySoundClick"));
    EXPECT_TRUE(run.audio.Played().empty());
    ExpectShown(run.Main(), false);
}

TEST_F(MainMenuTest, TheStateReportNamesTheMenuAndTheShownListsPlace) {
    Open();
    nlohmann::json state;
    // All live controllers write into one shared report. Those on objects that are not live are
    // passed over, so a hidden menu's list does not add its place.
    for (Controller* c : run.engine->Controllers())
        if (c->owner->IsLive()) c->WriteState(state);
    EXPECT_EQ(state["isPainting"], false);
    EXPECT_EQ(state["lists"]["ColoringList"]["currentCharacter"], 0);
    // 17 pages of 512 overlapping by 50 make a list 7904 wide; the first lies 3696 left of its middle.
    EXPECT_EQ(state["lists"]["ColoringList"]["position"], 3696);
}

}  // namespace
}  // namespace crayvelle
