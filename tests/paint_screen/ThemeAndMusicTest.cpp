// Background themes and the music switch: the stored theme, its wrap and fall-back, and the
// switch's face from the global volume, with and without the sound controller on the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "sound/MusicController.h"
#include "tests/paint_screen/ControlsScreen.h"

namespace crayvelle::test {
namespace {

// A screen of its own with three themes (red, green, blue) and no sound controller object.
class ThreeThemesTest : public ::testing::Test {
protected:
    // The theme is stored before the screen opens because start-up reads it from the preferences.
    // One frame runs before the manager is handed out.
    ColoringBookManager& Open(int storedTheme) {
        screen.preferences.SetInt("Theme", storedTheme);
        // Both are static members, so without these two lines a page chosen by an earlier test
        // would carry over into this screen.
        ColoringBookCanvas::maskTexIndex = -1;
        ColoringBookCanvas::ID = "0";
        screen.Open("ThreeThemes");
        screen.Idle();
        return screen.Controller<ColoringBookManager>();
    }
    Color Background() { return screen.engine->MainCamera()->backgroundColor; }

    HeadlessScreen screen{PaintScreenRegistry(), CRAYVELLE_SOURCE_DIR "/tests/paint_screen/scenes"};
};

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

TEST_F(ThreeThemesTest, StartUpShowsTheStoredThemeAndAnIndexOutsideTheListFallsBackToTheFirst) {
    struct Case {
        int stored;
        int shown;
        Color background;
        bool logged;  // a stored index outside the list is named in the log
    };
    // Three themes make 0 to 2 the valid range: -1 lies just below it, 3 just past the end and 9
    // well beyond, and those three must end on theme 0 with red.
    for (const Case& c : {Case{-1, 0, kRed, true}, Case{0, 0, kRed, false}, Case{2, 2, kBlue, false},
                          Case{3, 0, kRed, true}, Case{9, 0, kRed, true}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        // The previous case's screen goes before the next one opens. Preferences and log live
        // outside the engine and survive this, which is why the log is measured from linesBefore.
        screen.engine.reset();
        const std::size_t linesBefore = screen.log.Lines().size();
        Open(c.stored);
        // The corrected index is also written back: a stored 9 reads as 0 afterwards. The default
        // of -7 matches no expected value, so a missing key cannot pass.
        EXPECT_EQ(screen.preferences.GetInt("Theme", -7), c.shown);
        EXPECT_EQ(Background(), c.background);
        std::vector<std::string> added(screen.log.Lines().begin() + static_cast<std::ptrdiff_t>(linesBefore),
                                       screen.log.Lines().end());
        // The whole list of new lines is compared, so a second line would fail as surely as a
        // missing one.
        if (c.logged)
            EXPECT_EQ(added, std::vector<std::string>{"Setting \"Theme\" is " + std::to_string(c.stored) +
                                                      ", outside 0 to 2; using 0"});
        else
            EXPECT_TRUE(added.empty());
    }
}

TEST_F(ThreeThemesTest, TheThemeButtonStepsToTheNextThemeAndWrapsFromTheLastToTheFirst) {
    ColoringBookManager& m = Open(0);
    // Starting from 0, the steps store 1, 2, then 0 again after the last theme, and a further
    // click goes on to 1, which shows that stepping continues after the wrap.
    const std::vector<std::pair<int, Color>> steps{{1, kGreen}, {2, kBlue}, {0, kRed}, {1, kGreen}};
    for (const auto& [stored, background] : steps) {
        m.OnChangeThemeButtonClicked(false);
        EXPECT_EQ(screen.preferences.GetInt("Theme", -7), stored);
        EXPECT_EQ(Background(), background);
    }
}

TEST_F(ThreeThemesTest, ThemeTwoWrapsToZero) {
    ColoringBookManager& m = Open(2);
    ASSERT_EQ(Background(), kBlue);
    // Reached by name through the engine here, unlike the direct calls in the test above. The
    // argument false steps on; true, used below, only applies the stored theme again.
    screen.engine->CallHandler("OnChangeThemeButtonClicked", false);
    EXPECT_EQ(screen.preferences.GetInt("Theme", -7), 0);
    EXPECT_EQ(Background(), kRed);
    m.OnChangeThemeButtonClicked(true);
    EXPECT_EQ(Background(), kRed) << "re-applying keeps the stored theme";
}

TEST_F(ThreeThemesTest, TheSwitchFaceIsOnOnlyAtFullVolume) {
    ColoringBookManager& m = Open(0);
    UiImage& face = ImageOfButton(m.musicButtonController);
    ASSERT_EQ(face.sprite, m.musicButtonOn);
    struct Case {
        float volume;
        bool on;
    };
    // Just under full, 0.99 already counts as off, while 1.5, above full, counts as on. The order
    // alternates between off and on, so a face left over from the previous case is noticed.
    for (const Case& c : {Case{0.99f, false}, Case{0, false}, Case{1, true}, Case{0.5f, false}, Case{1.5f, true}}) {
        SCOPED_TRACE(c.volume);
        screen.audio.SetVolume(c.volume);
        m.LoadSetting();
        EXPECT_EQ(face.sprite, c.on ? m.musicButtonOn : m.musicButtonOff);
    }
}

// A screen opened without the sound object: no sound controller to switch or play through.
TEST_F(ThreeThemesTest, WithoutTheSoundControllerTheSwitchOnlyShowsTheVolumeAndTheClickIsSilent) {
    ColoringBookManager& m = Open(0);
    // The rest of the test means something only while no sound controller exists, so a leftover
    // one stops it here.
    ASSERT_EQ(MusicController::USE, nullptr);
    screen.audio.SetVolume(0);
    // Lands at 1230, 670. The volume was set to 0 first, so a switch that still toggled would show
    // up as a volume other than 0.
    screen.Tap(1280 - 50, 720 - 50);
    EXPECT_EQ(screen.audio.Volume(), 0);
    EXPECT_EQ(ImageOfButton(m.musicButtonController).sprite, m.musicButtonOff);
    // No stored choice may appear either, or the next start-up would read a setting that nobody
    // made.
    EXPECT_FALSE(screen.preferences.HasKey("MusicSetting"));
    m.PlaySoundButtonClicked();
    EXPECT_TRUE(screen.audio.Played().empty());
}

class MusicSwitchTest : public ControlsScreen {};

TEST_F(MusicSwitchTest, TheSwitchTogglesAllSoundStoresTheChoiceAndShowsIt) {
    UiImage& face = ImageOfButton(Manager().musicButtonController);
    ASSERT_EQ(face.sprite, Manager().musicButtonOn);
    // Volume, stored setting and face have to move together: 1 to 0 on the first tap and back to 1
    // on the second. The default of -1 tells a missing key from a stored 0.
    TapObject("Music");
    EXPECT_EQ(screen.audio.Volume(), 0);
    EXPECT_EQ(screen.preferences.GetInt("MusicSetting", -1), 0);
    EXPECT_EQ(face.sprite, Manager().musicButtonOff);
    TapObject("Music");
    EXPECT_EQ(screen.audio.Volume(), 1);
    EXPECT_EQ(screen.preferences.GetInt("MusicSetting", -1), 1);
    EXPECT_EQ(face.sprite, Manager().musicButtonOn);
}

TEST_F(MusicSwitchTest, AStoredSoundOffShowsTheOffFaceAtStartUp) {
    // The fixture has already opened a screen, so it is dropped first and the setting is written
    // before OpenScreen reads it at start-up.
    screen.engine.reset();
    screen.preferences.SetInt("MusicSetting", 0);
    OpenScreen();
    EXPECT_EQ(ImageOfButton(Manager().musicButtonController).sprite, Manager().musicButtonOff);
}

// Sound is on or off: other stored values are named in the log and taken as the nearer of the
// two, text as on; the switch shows what plays.
TEST_F(MusicSwitchTest, AStoredSoundSettingThatIsNeitherOnNorOffIsTakenAsTheNearerOne) {
    struct Case {
        const char* name;
        // A function rather than a number, because the text case stores a string under the same
        // key where the others store an integer.
        std::function<void(PreferencesStore&)> store;
        float volume;
        const char* logLine;
    };
    const Case cases[] = {
        {"five", [](PreferencesStore& p) { p.SetInt("MusicSetting", 5); }, 1,
         R"(Setting "MusicSetting" is 5, outside 0 to 1; using 1)"},
        {"minus one", [](PreferencesStore& p) { p.SetInt("MusicSetting", -1); }, 0,
         R"(Setting "MusicSetting" is -1, outside 0 to 1; using 0)"},
        {"text", [](PreferencesStore& p) { p.SetString("MusicSetting", "loud"); }, 1,
         R"(Setting "MusicSetting" holds "loud", not a whole number; using 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.engine.reset();
        c.store(screen.preferences);
        OpenScreen();
        EXPECT_EQ(screen.audio.Volume(), c.volume);
        EXPECT_EQ(ImageOfButton(Manager().musicButtonController).sprite,
                  c.volume == 1 ? Manager().musicButtonOn : Manager().musicButtonOff);
        // Only the newest line is compared, so the message about the setting has to be the last
        // thing start-up logs.
        EXPECT_EQ(screen.log.Lines().back(), c.logLine);
    }
}

TEST_F(MusicSwitchTest, TheClickPlaysOnTheSoundControllersSource) {
    // Counted first because start-up may already have played something; only the one sound added
    // by the handler matters.
    const std::size_t before = screen.audio.Played().size();
    Call("PlaySoundButtonClicked");
    ASSERT_EQ(screen.audio.Played().size(), before + 1);
    EXPECT_EQ(screen.audio.Played().back().clip, "click");
}

}  // namespace
}  // namespace crayvelle::test
