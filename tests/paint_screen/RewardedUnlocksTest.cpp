// Locked sticker sets 1 to 7: a video watched to its end unlocks a set for good, a skipped one
// changes nothing, an unlocked set opens at once; and the interstitial changes no state.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "backends/desktop/DesktopAdvertising.h"
#include "tests/paint_screen/BoundaryDoubles.h"
#include "tests/paint_screen/ControlsScreen.h"
#include "tests/support/RecordingAdvertising.h"

namespace crayvelle::test {
namespace {

// Drives the paint screen's rewarded-video handlers through a recording advertising double and
// compares lock overlays, sticker panels, draw mode and the stored "ad" keys with seven-element
// bool vectors. A call on a locked set leaves a listener in ads.listeners; Close takes it out and
// runs it, and only then may anything unlock. The boundary must point at ads before the first
// OpenScreen, and each further OpenScreen stands for a later visit that reads the same
// preferences. The desktop test at the end builds its own screen and a main-thread queue instead
// of using this fixture.
class RewardedUnlocksTest : public ControlsScreen {
protected:
    void SetUp() override {
        screen.boundary.advertising = &ads;
        OpenScreen();
    }
    // Entries follow the order of Manager().ad, so a match with AllBut also proves that there are
    // exactly seven overlays.
    std::vector<bool> OverlaysShown() {
        std::vector<bool> shown;
        for (const SceneObject* overlay : Manager().ad) shown.push_back(overlay->Shown());
        return shown;
    }
    std::vector<bool> PanelsShown() {
        std::vector<bool> shown;
        for (const SceneObject* panel : Manager().pnls) shown.push_back(panel->Shown());
        return shown;
    }
    // Only item `item` (1 to 7) marked, or none for 0.
    static std::vector<bool> Only(int item) {
        // Items count from 1 and entries from 0: Only(4) marks index 3. The item must not exceed
        // 7, the size of the vector.
        std::vector<bool> marks(7, false);
        if (item > 0) marks[item - 1] = true;
        return marks;
    }
    // AllBut(0) flips seven false entries to true, which is the picture of a screen with every
    // lock showing; AllBut(4) is false only at index 3.
    static std::vector<bool> AllBut(int item) {
        std::vector<bool> marks = Only(item);
        marks.flip();
        return marks;
    }
    // Needs at least one log line, so call it after a step that logs.
    const std::string& LastLog() const { return screen.log.Lines().back(); }
    void Close(bool completed, const std::string& advertiser = "TestNetwork") {
        // A failed ASSERT leaves only this helper, before front() could read an empty list; the
        // calling test carries on with its own checks.
        ASSERT_EQ(ads.listeners.size(), 1u) << "one video on show";
        // The listener is copied and the list emptied before the call, so anything the listener
        // itself requests stays recorded, and a second Close without a new video fails the size
        // check.
        auto listener = ads.listeners.front();
        ads.listeners.clear();
        listener(completed, advertiser);
    }

    RecordingAdvertising ads;
};

TEST_F(RewardedUnlocksTest, AWatchedVideoUnlocksExactlyItsOwnSet) {
    for (int item = 1; item <= 7; ++item) {
        SCOPED_TRACE("item " + std::to_string(item));
        // Both steps are needed: the stored keys are cleared, then the screen is reopened to read
        // them. Otherwise round 2 would start with set 1 already open and fail the check for all
        // seven locks.
        screen.preferences = {};
        OpenScreen();
        EXPECT_EQ(OverlaysShown(), AllBut(0)) << "a fresh install shows every lock";
        Call("showRewardedVideo" + std::to_string(item));
        EXPECT_EQ(Manager().canvas.drawMode, DrawMode::Pencil) << "nothing changes before the video closes";
        EXPECT_EQ(PanelsShown(), Only(0));
        Close(true);
        EXPECT_EQ(LastLog(), "Closed rewarded from: TestNetwork -> Completed True");
        EXPECT_EQ(OverlaysShown(), AllBut(item));
        EXPECT_EQ(PanelsShown(), Only(item));
        EXPECT_EQ(Manager().canvas.drawMode, DrawMode::Sticker);
        EXPECT_FALSE(Manager().canvas.stickerBytes.empty()) << "the stamp is rebuilt from the first set";
        // Checks all seven keys, so an unlock stored under a neighbour's number is caught as well
        // as a missing one.
        for (int other = 1; other <= 7; ++other)
            EXPECT_EQ(screen.preferences.GetInt("ad" + std::to_string(other)), other == item ? 1 : 0) << other;
    }
}

TEST_F(RewardedUnlocksTest, AVideoClosedEarlyOnlyLogs) {
    Call("showRewardedVideo4");
    Close(false);
    EXPECT_EQ(LastLog(), "Closed rewarded from: TestNetwork -> Completed False");
    EXPECT_EQ(OverlaysShown(), AllBut(0));
    EXPECT_EQ(PanelsShown(), Only(0));
    EXPECT_EQ(Manager().canvas.drawMode, DrawMode::Pencil);
    // HasKey is stricter than reading the value: a skipped video must leave no key at all, not
    // even a stored 0.
    EXPECT_FALSE(screen.preferences.HasKey("ad4"));
    // Close emptied the list, so the single listener counted below belongs to this second tap.
    Call("showRewardedVideo4");
    EXPECT_EQ(ads.listeners.size(), 1u) << "the next tap offers a new video";
}

TEST_F(RewardedUnlocksTest, AnUnlockedSetIsOpenFromTheNextVisitOnWithoutAVideo) {
    Call("showRewardedVideo4");
    Close(true);
    // The new visit knows only what was stored: overlay 4 stays hidden, while the panel that the
    // unlock had opened is closed again.
    OpenScreen();
    EXPECT_EQ(OverlaysShown(), AllBut(4)) << "hidden from the start";
    EXPECT_EQ(PanelsShown(), Only(0));
    Call("showRewardedVideo4");
    EXPECT_TRUE(ads.listeners.empty()) << "no advertisement";
    EXPECT_EQ(PanelsShown(), Only(4));
    EXPECT_EQ(Manager().canvas.drawMode, DrawMode::Sticker);
}

TEST_F(RewardedUnlocksTest, OnlyAStoredOneCountsAsUnlocked) {
    // One value out of range, one valid and one of the wrong type. Both bad ones fall back to 0,
    // so sets 2 and 5 stay locked and only overlay 3 disappears.
    screen.preferences.SetInt("ad2", 2);
    screen.preferences.SetInt("ad3", 1);
    screen.preferences.SetString("ad5", "yes");
    OpenScreen();
    EXPECT_EQ(OverlaysShown(), AllBut(3));
    // Each value that means nothing is named once in the log.
    const auto& lines = screen.log.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), R"(Setting "ad2" is 2, outside 0 to 1; using 0)"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), R"(Setting "ad5" holds "yes", not a whole number; using 0)"), 1);
    Call("showRewardedVideo2");
    EXPECT_EQ(ads.listeners.size(), 1u) << "2 is locked: a video is offered";
    EXPECT_EQ(PanelsShown(), Only(0));
}

// The sheet's set buttons close the first sticker sheet and ask for the video.
// The parents' setting opens every set at once; its own unlock keys stay as they were.
TEST_F(RewardedUnlocksTest, WithTheSetsOpenSettingEverySetOpensWithoutAVideo) {
    // Set before OpenScreen, because the overlays are expected to be right as soon as the screen
    // opens.
    screen.preferences.SetInt("StickerSetsOpen", 1);
    OpenScreen();
    EXPECT_EQ(OverlaysShown(), Only(0));
    for (int item = 1; item <= 7; ++item) {
        Call("showRewardedVideo" + std::to_string(item));
        // Looks at this item's panel only; the test makes no claim about panels opened in earlier
        // rounds.
        EXPECT_TRUE(PanelsShown()[static_cast<std::size_t>(item - 1)]) << "item " << item;
    }
    EXPECT_TRUE(ads.listeners.empty()) << "no video offered";
    EXPECT_FALSE(screen.preferences.HasKey("ad3"));
    nlohmann::json state;
    Manager().WriteState(state);
    // The dump lists the sets that can be opened now, not the stored keys, so all seven appear
    // although the setting wrote no unlock key.
    EXPECT_EQ(state["unlockedStickerSets"], nlohmann::json({1, 2, 3, 4, 5, 6, 7}));

    screen.preferences.SetInt("StickerSetsOpen", 0);
    // As opening the sets stored no unlocks, switching the setting off brings all seven locks
    // back.
    OpenScreen();
    EXPECT_EQ(OverlaysShown(), AllBut(0)) << "turned off, the video stand-in is back";
}

TEST_F(RewardedUnlocksTest, TheLockedSetButtonsOfTheStickerSheetOfferTheVideo) {
    Call("OpenPanel", 0);
    screen.Idle();
    // Taps the button object rather than calling the handler, so the link from Set5 to its video
    // is covered too.
    TapObject("Set5");
    EXPECT_EQ(ads.listeners.size(), 1u);
    // The first sheet is already gone while the video is still pending; panel 5 follows only after
    // Close.
    EXPECT_FALSE(screen.engine->FindLiveObject("StickerPanel"));
    Close(true);
    screen.Idle();
    EXPECT_TRUE(screen.engine->FindLiveObject("StickerPanel5"));
}

// The listener may come after the screen is gone: nobody is left to unlock anything.
TEST_F(RewardedUnlocksTest, AVideoThatClosesAfterTheScreenIsGoneChangesNothing) {
    Call("showRewardedVideo6");
    // The listener of the old screen is still held in ads.listeners while the scene is replaced,
    // so Close below runs it with its screen gone. The overlays checked afterwards must all still
    // be locked.
    screen.engine->LoadScene("PaintScene");
    screen.Idle();
    Close(true);
    EXPECT_FALSE(screen.preferences.HasKey("ad6"));
    EXPECT_EQ(OverlaysShown(), AllBut(0));
}

TEST_F(RewardedUnlocksTest, AnInterstitialChangesNoState) {
    // Comparing whole dumps covers every field WriteState reports, without naming them here.
    nlohmann::json before, after;
    Manager().WriteState(before);
    Call("showinters");
    Manager().WriteState(after);
    EXPECT_EQ(ads.interstitials, 1);
    EXPECT_EQ(before, after);
    EXPECT_TRUE(ads.listeners.empty());
}

TEST_F(RewardedUnlocksTest, TheStateDumpNamesTheUnlockedSetsAndShownLocks) {
    Call("showRewardedVideo2");
    Close(true);
    nlohmann::json state;
    Manager().WriteState(state);
    EXPECT_EQ(state["unlockedStickerSets"], nlohmann::json({2}));
    EXPECT_EQ(state["lockOverlaysShown"], nlohmann::json({true, false, true, true, true, true, true}));
}

// The desktop stand-in closes its video at once but delivers the news on the next frame.
TEST(DesktopRewardedOnScreenTest, TheCompletionArrivesAtTheNextFrameOnTheMainThread) {
    struct Case {
        RewardedMode mode;
        bool unlocks;
        // Empty when the mode is expected to log no closing line.
        std::optional<std::string> logged;
    };
    for (const Case& c : {Case{RewardedMode::Complete, true, "Closed rewarded from: Desktop -> Completed True"},
                          Case{RewardedMode::Skip, false, "Closed rewarded from: Desktop -> Completed False"},
                          Case{RewardedMode::None, false, std::nullopt}}) {
        HeadlessScreen screen{PaintScreenRegistry()};
        MainThreadQueue mainThread;
        DesktopAdvertising ads(c.mode, mainThread, screen.log);
        screen.boundary.advertising = &ads;
        screen.boundary.mainThread = &mainThread;
        // These canvas members are static and keep their values from one test to the next, so they
        // are set before the scene opens.
        ColoringBookCanvas::maskTexIndex = -1;
        ColoringBookCanvas::ID = "0";
        screen.Open("PaintScene");
        screen.Idle();
        screen.engine->CallHandler("showRewardedVideo1", {});
        EXPECT_FALSE(screen.preferences.HasKey("ad1")) << "not before the next frame";
        // This frame delivers the queued completion; until it runs, even a completed video has
        // stored nothing.
        screen.Idle();
        EXPECT_EQ(screen.preferences.HasKey("ad1"), c.unlocks);
        const auto& lines = screen.log.Lines();
        const bool logged = c.logged && std::find(lines.begin(), lines.end(), *c.logged) != lines.end();
        EXPECT_EQ(logged, c.logged.has_value());
    }
}

}  // namespace
}  // namespace crayvelle::test
