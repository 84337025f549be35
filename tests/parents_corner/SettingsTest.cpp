// The corner's settings: the sound's volume in five steps under the child's switch, and the
// sticker sets open without videos; each kept in the store, so a new start finds it.
#include <gtest/gtest.h>

#include "tests/parents_corner/CornerRun.h"

namespace crayvelle::test {
namespace {

class Settings : public ::testing::Test {
protected:
    void OpenCorner() {
        run.Open("ParentsCorner");
        run.PassGate();
    }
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
    EXPECT_EQ(run.audio.Level(), 0.6f);
    EXPECT_EQ(run.audio.Volume(), 1.0f) << "the child's switch stays on";
    EXPECT_EQ(BarShown(), 3);
    EXPECT_EQ(run.preferences.SavedInt("SoundVolume"), 3) << "kept at once";
    for (int i = 0; i < 5; ++i) run.Call("OnVolumeDownButtonClicked");
    EXPECT_EQ(run.Corner()["volume"], 0);
    EXPECT_EQ(run.audio.Level(), 0.0f);
}

TEST_F(Settings, TheVolumeSurvivesARestartAndTheSwitchKeepsItsOwnValue) {
    OpenCorner();
    run.Call("OnVolumeDownButtonClicked");
    run.Call("ChangeMusicSetting");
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
    run.boundary.exports = nullptr;
    OpenCorner();
    EXPECT_FALSE(run.Object("UI/CornerPanel/Folder").Shown());
}

}  // namespace
}  // namespace crayvelle::test
