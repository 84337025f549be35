// The corner's settings: the sound's volume in five steps under the child's switch, and the
// sticker sets open without videos; each kept in the store, so a new start finds it.
#include <gtest/gtest.h>

#include "canvas/Base64.h"
#include "tests/parents_corner/CornerRun.h"

namespace crayvelle::test {
namespace {

// GoogleTest builds a new fixture for each test, so no stored setting passes from one test to the
// next. Within a test, run.preferences outlives OpenCorner, and opening the corner a second time
// plays the part of a restart.
class Settings : public ::testing::Test {
protected:
    void OpenCorner() {
        run.Open("ParentsCorner");
        run.PassGate();
    }
    // Adds up Shown() of Volume1 to Volume5 as 0 or 1, so the sum says how many parts show, not
    // which ones. At step 3 it gives 3.
    int BarShown() {
        int shown = 0;
        for (int part = 1; part <= 5; ++part) shown += run.Object("UI/CornerPanel/Columns/SettingsColumn/Volume" + std::to_string(part)).Shown();
        return shown;
    }

    CornerRun run;
};

TEST_F(Settings, TheVolumeStepsWithinItsBarAndIsAppliedToEverySound) {
    OpenCorner();
    EXPECT_EQ(run.Corner()["volume"], 5);
    EXPECT_EQ(BarShown(), 5);
    run.Call("OnVolumeUpButtonClicked");
    EXPECT_EQ(run.Corner()["volume"], 5) << "no further than full";
    run.Call("OnVolumeDownButtonClicked");
    run.Call("OnVolumeDownButtonClicked");
    // Two taps down from 5 leave step 3, and 3 of 5 steps is a level of 0.6. The level and the
    // child's switch are two values: Level() moves here while Volume() must not.
    EXPECT_EQ(run.audio.Level(), 0.6f);
    EXPECT_EQ(run.audio.Volume(), 1.0f) << "the child's switch stays on";
    EXPECT_EQ(BarShown(), 3);
    EXPECT_EQ(run.preferences.SavedInt("SoundVolume"), 3) << "kept at once";
    // Three of these five taps bring step 3 down to 0; the last two must leave it there and not go
    // to -1.
    for (int i = 0; i < 5; ++i) run.Call("OnVolumeDownButtonClicked");
    EXPECT_EQ(run.Corner()["volume"], 0);
    EXPECT_EQ(run.audio.Level(), 0.0f);
}

TEST_F(Settings, TheVolumeSurvivesARestartAndTheSwitchKeepsItsOwnValue) {
    OpenCorner();
    run.Call("OnVolumeDownButtonClicked");
    run.Call("ChangeMusicSetting");
    // Puts both values back to full behind the corner's back. What the next opening shows can then
    // come from the store alone: step 4 of 5 as level 0.8, and the switch at 0.
    run.audio.SetLevel(1);
    run.audio.SetVolume(1);
    OpenCorner();
    EXPECT_EQ(run.audio.Level(), 0.8f);
    EXPECT_EQ(run.audio.Volume(), 0.0f) << "switched off stays off";
    EXPECT_EQ(BarShown(), 4);
    run.Call("ChangeMusicSetting");
    EXPECT_EQ(run.audio.Volume(), 1.0f);
    EXPECT_EQ(run.audio.Level(), 0.8f) << "the switch does not change the parents' volume";
}

TEST_F(Settings, AStoredVolumeOutOfItsStepsIsKeptWithinThem) {
    // The value is stored before the opening because the corner reads it then. 9 is brought down
    // to the top step 5, and -2 below is brought up to 0.
    run.preferences.SetInt("SoundVolume", 9);
    OpenCorner();
    EXPECT_EQ(run.Corner()["volume"], 5);
    run.preferences.SetInt("SoundVolume", -2);
    OpenCorner();
    EXPECT_EQ(run.Corner()["volume"], 0);
}

TEST_F(Settings, TheStickerSetsSettingSwitchesAndSurvivesARestart) {
    OpenCorner();
    EXPECT_FALSE(run.Corner()["stickerSetsOpen"]);
    // The state's flag and the object on the screen are checked as a pair, since one could change
    // without the other.
    EXPECT_FALSE(run.Object("UI/CornerPanel/Columns/SettingsColumn/StickerSetsOpen").Shown());
    run.Call("OnStickerSetsButtonClicked");
    EXPECT_EQ(run.preferences.GetInt("StickerSetsOpen"), 1);
    EXPECT_EQ(run.preferences.SavedInt("StickerSetsOpen"), 1) << "kept at once";
    OpenCorner();
    EXPECT_TRUE(run.Corner()["stickerSetsOpen"]);
    EXPECT_TRUE(run.Object("UI/CornerPanel/Columns/SettingsColumn/StickerSetsOpen").Shown());
    run.Call("OnStickerSetsButtonClicked");
    EXPECT_FALSE(run.Corner()["stickerSetsOpen"]);
}

TEST_F(Settings, TheFolderIsWrittenOutOnlyWhereThereIsOne) {
    OpenCorner();
    EXPECT_TRUE(run.Object("UI/CornerPanel/Folder").Shown());
    // A null pointer here means there is no place to export to. The corner is opened again so that
    // it meets the change from its start.
    run.boundary.exports = nullptr;
    OpenCorner();
    EXPECT_FALSE(run.Object("UI/CornerPanel/Folder").Shown());
}

// A desktop opens its pictures folder; a page cannot open one, and the template has no place at all.
struct FolderCase {
    const char* name;
    // When false, the run's boundary gets a null export pointer, so the value of opens no longer
    // matters.
    bool exports;
    bool opens;
    bool buttonShown;
    const char* line;
    // How many more times the folder is opened by EXPORT ALL, on top of the openings by the
    // button.
    int openedByExport;
};

const FolderCase kFolderCases[] = {
    {"opens_its_folder", true, true, true, "Pictures are saved in: the kept folder", 1},
    {"cannot_open_it", true, false, false, "EXPORT ALL puts the pictures into the kept folder.", 0},
    {"has_no_place", false, false, false, "", 0},
};

TEST(FolderButton, IsShownOnlyWhereTheFolderCanBeOpenedAndTheLineSaysWhereThePicturesGo) {
    for (const FolderCase& c : kFolderCases) {
        SCOPED_TRACE(c.name);
        // A run of its own for each case, so the count in exports.opened starts afresh and a
        // cleared export pointer does not reach the next case.
        CornerRun run;
        run.exports.opens = c.opens;
        if (!c.exports) run.boundary.exports = nullptr;
        // A picture to export: with none, the export writes nothing and opens nothing.
        run.preferences.SetString("PaintingList0", EncodeBase64(std::vector<std::uint8_t>(1024 * 576 * 4, 255)));
        run.Open("ParentsCorner");
        run.PassGate();
        run.Frames(1);
        EXPECT_EQ(run.Object("UI/CornerPanel/Columns/SettingsColumn/OpenFolder").IsLive(), c.buttonShown);
        EXPECT_EQ(run.Corner()["folderLine"], c.line);
        // The handler is called directly, even where its button is hidden, so the handler itself
        // has to refuse.
        run.Call("OnOpenFolderButtonClicked");
        EXPECT_EQ(run.exports.opened, c.buttonShown ? 1 : 0) << "a hidden button opens nothing";
        run.Call("OnExportAllButtonClicked");
        // The count runs on from the button's. Where the folder opens it is 1 after the button and
        // 1 + 1 = 2 after the export; in the other two cases it stays 0.
        EXPECT_EQ(run.exports.opened, (c.buttonShown ? 1 : 0) + c.openedByExport);
    }
}

}  // namespace
}  // namespace crayvelle::test
