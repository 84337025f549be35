/*
 * Opens screens in a SoundRun and follows the one sound controller that MusicController::USE
 * points to. It is set up with the first screen, survives screen changes and reads the stored
 * setting once, so a test opens a screen before it touches USE. Taps go through run.Call to the
 * controller's handlers, and the results are read back from the recorded sounds, the volume and
 * the saved settings. Switching the music off just sets the volume to 0: sounds are still played
 * and recorded, marked as silent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/AudioSource.h"
#include "tests/sound/SoundRun.h"

namespace crayvelle {
namespace {

using test::SoundRun;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(MusicControllerStart, BecomesUseRestoresFullVolumeAndStoresNothingUntilToggled) {
    SoundRun run;
    run.Open("Home");
    run.Frames(3);

    ASSERT_NE(MusicController::USE, nullptr);
    SceneObject& object = *MusicController::USE->owner;
    EXPECT_EQ(object.name, "MusicController");
    EXPECT_TRUE(object.survivesLoad);
    // The source that plays the sounds sits on the controller's first child, not on the
    // controller's own object.
    EXPECT_EQ(MusicController::USE->soundSource, object.GetChild(0)->Find<AudioSource>());
    EXPECT_EQ(run.audio.Volume(), 1.0f);
    // With nothing stored the sound is on, and starting must not write that default down.
    EXPECT_EQ(run.Setting(), std::nullopt);
    EXPECT_TRUE(run.SavedSettings().empty());
    // One read at the start; the three frames since have added none.
    EXPECT_EQ(run.SettingReads(), 1);
    // The music comes from the object's configuration alone.
    EXPECT_THAT(run.Played(), ElementsAre("music@0 loop"));
}

// One toggle from a given start. An empty optional leaves its step out: nothing is stored
// beforehand, or nothing else touches the volume.
struct ToggleCase {
    const char* name;
    std::optional<int> stored;            // "MusicSetting" before the run
    std::optional<float> volumeSetLater;  // something else setting the volume after start
    float volumeAtStart;
    float volumeAfter;
    int storedAfter;
};

class MusicControllerToggle : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(MusicControllerToggle, SwitchesFromExactlyFullToSilentAndAnythingElseToFull) {
    const ToggleCase& c = GetParam();
    SoundRun run;
    // Stored before the screen opens, because the controller reads the setting while it starts.
    if (c.stored) run.preferences.SetInt("MusicSetting", *c.stored);
    run.Open("Home");
    EXPECT_EQ(run.audio.Volume(), c.volumeAtStart);
    if (c.volumeSetLater) run.audio.SetVolume(*c.volumeSetLater);

    // The toggle goes by the volume of this moment, not by the stored setting. With nothing stored
    // and the volume moved to 0.5, it switches to full and stores 1.
    run.Call("ChangeMusicSetting");

    EXPECT_EQ(run.audio.Volume(), c.volumeAfter);
    EXPECT_EQ(run.Setting(), c.storedAfter);
    // A single element: one toggle saves once, and the start has saved nothing.
    EXPECT_THAT(run.SavedSettings(), ElementsAre(c.storedAfter));
}

// The 0.999 case pins down that full means exactly 1: a comparison with some tolerance would take
// it for full and switch to 0.
INSTANTIATE_TEST_SUITE_P(Cases, MusicControllerToggle,
                         ::testing::Values(ToggleCase{"FirstToggleTurnsOff", std::nullopt, std::nullopt, 1, 0, 0},
                                           ToggleCase{"StoredOnTurnsOff", 1, std::nullopt, 1, 0, 0},
                                           ToggleCase{"StoredOffTurnsOn", 0, std::nullopt, 0, 1, 1},
                                           ToggleCase{"HalfVolumeTurnsOn", std::nullopt, 0.5f, 1, 1, 1},
                                           ToggleCase{"JustBelowFullTurnsOn", std::nullopt, 0.999f, 1, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MusicControllerToggle, OffSilencesMusicClicksAndShutterAndOnRestoresThem) {
    SoundRun run;
    run.Open("Home");
    run.Frames();
    run.Call("PlaySound", 0);
    run.Call("ChangeMusicSetting");
    run.Frames();
    run.Call("PlaySound", 0);
    run.Call("PlaySound", 1);
    run.Frames();
    run.Call("ChangeMusicSetting");
    run.Call("PlaySound", 0);

    // One save for each toggle, in their order: off, then on.
    EXPECT_THAT(run.SavedSettings(), ElementsAre(0, 1));
    EXPECT_EQ(run.audio.Volume(), 1.0f);
    // The music is never stopped or restarted: only the volume says whether it is heard.
    EXPECT_THAT(run.Played(), ElementsAre("music@0 loop", "click@1", "click@2 silent", "camera@2 silent", "click@3"));
    EXPECT_EQ(run.audio.CurrentLoop(), "music");
}

// An empty list stands for an argument that is refused.
struct PlaySoundCase {
    int argument;
    std::vector<std::string> played;
};

TEST(MusicControllerPlaySound, HandlerArgumentChoosesTheConfiguredClip) {
    // 0 is the click and 1 the camera; 2 and -1 lie just outside on either side.
    const PlaySoundCase cases[] = {{0, {"click@0"}}, {1, {"camera@0"}}, {2, {}}, {-1, {}}};
    for (const PlaySoundCase& c : cases) {
        SCOPED_TRACE(c.argument);
        // A new run for each case, so its one sound falls on frame 0 and the list holds nothing
        // from the case before.
        SoundRun run;
        run.Open("Home");
        // Only the two clips can be asked for; any other index is refused before it plays.
        if (c.played.empty())
            EXPECT_THROW(run.Call("PlaySound", c.argument), std::invalid_argument);
        else
            run.Call("PlaySound", c.argument);
        std::vector<std::string> played = run.Played();
        // Opening the screen starts the loop before the handler is called, so it is the first
        // entry whether the argument was accepted or not.
        played.erase(played.begin());  // the music loop
        EXPECT_EQ(played, c.played);
    }
}

TEST(MusicControllerPlaySound, LayersEffectsOnTheSoundSource) {
    SoundRun run;
    run.Open("Home");
    MusicController& controller = *MusicController::USE;
    // Called with the clip itself, past the handler that takes a number. Both clicks fall on frame
    // 0 and both must be recorded: a second play neither replaces nor drops the first.
    controller.PlaySound(*controller.clickSound);
    controller.PlaySound(*controller.clickSound);
    controller.soundSource->PlayOneShot(*controller.cameraSound);

    EXPECT_THAT(run.Played(), ElementsAre("music@0 loop", "click@0", "click@0", "camera@0"));
    EXPECT_EQ(run.audio.CurrentLoop(), "music");
}

// Ways of coming back to a screen that holds the sound controller object.
const std::vector<std::vector<std::string>> kReturns = {
    {"Home"}, {"Elsewhere", "Home"}, {"Elsewhere", "Elsewhere", "Home"}};

TEST(MusicControllerScreens, ACopyOnALaterScreenRemovesItselfAndTheFirstKeepsPlaying) {
    for (const auto& route : kReturns) {
        SCOPED_TRACE(route.size());
        SoundRun run;
        run.Open("Home");
        run.Frames(2);
        // Kept so that the test can tell the same controller from a new one of the same kind.
        MusicController* first = MusicController::USE;
        // A changed store must not matter: the setting is read once per run.
        run.preferences.SetInt("MusicSetting", 0);

        // The routes are a reload of Home, a return by way of another screen, and a return after
        // that screen was loaded twice.
        for (const std::string& scene : route) run.LoadAndRun(scene);

        EXPECT_EQ(MusicController::USE, first);
        // Each loading of Home brings a controller object of its own. A count of 1 shows that the
        // copy is gone and that the first was not doubled.
        EXPECT_EQ(run.RootsNamed("MusicController"), 1);
        EXPECT_EQ(run.MusicControllers(), 1);
        EXPECT_TRUE(first->owner->IsLive());
        EXPECT_EQ(run.SettingReads(), 1);
        // The store now says 0, so full volume shows that the copy did not apply the setting
        // before it went.
        EXPECT_EQ(run.audio.Volume(), 1.0f);
        EXPECT_THAT(run.Played(), ElementsAre("music@0 loop"));
        EXPECT_EQ(run.audio.CurrentLoop(), "music");
    }
}

TEST(MusicControllerScreens, ServesScreensWithoutItsObject) {
    SoundRun run;
    run.Open("Home");
    run.LoadAndRun("Elsewhere");

    ASSERT_NE(MusicController::USE, nullptr);
    EXPECT_TRUE(MusicController::USE->soundSource->owner->IsLive());
    // Shows that the other screen really was loaded, so the checks after it do not run on Home.
    EXPECT_EQ(run.RootsNamed("Picture"), 1);
    run.Call("ChangeMusicSetting");
    run.Call("PlaySound", 1);
    EXPECT_EQ(run.audio.Volume(), 0.0f);
    // Loading the other screen ran one frame, hence camera@1. It is silent because the toggle came
    // first.
    EXPECT_THAT(run.Played(), ElementsAre("music@0 loop", "camera@1 silent"));
}

TEST(MusicControllerScreens, AClickJustBeforeAScreenChangeIsNotCutOff) {
    SoundRun run;
    run.Open("Home");
    run.Frames(4);
    AudioSource* source = MusicController::USE->soundSource;

    // Four frames have run, so the click is recorded at 4, and the screen changes before another
    // frame passes.
    run.Call("PlaySound", 0);
    run.LoadAndRun("Elsewhere");
    run.Frames(5);
    run.LoadAndRun("Home");
    run.Frames(5);

    // The source it plays on belongs to the surviving object, and nothing stopped any sound.
    EXPECT_EQ(MusicController::USE->soundSource, source);
    EXPECT_TRUE(source->owner->IsLive());
    EXPECT_EQ(source->audio, &run.audio);
    // Still one start of the music after two screen changes, and no entry for a stop.
    EXPECT_THAT(run.Played(), ElementsAre("music@0 loop", "click@4"));
    EXPECT_EQ(run.audio.CurrentLoop(), "music");
}

// A screen that must be refused, with a part of the message that names the reason.
struct BrokenScreen {
    const char* scene;
    const char* problem;
};

TEST(MusicControllerConfiguration, BrokenSoundControllerObjectsAreRejectedWithTheReason) {
    const BrokenScreen cases[] = {
        {"NestedController",
         "NestedController.json: object \"Holder/MusicController\": controllers[0]: the sound controller must be on "
         "a root object"},
        {"NoSoundSource",
         "NoSoundSource.json: object \"MusicController\": controllers[0]: the sound controller's first child needs "
         "an audioSource"},
        {"NoClickSound", "field \"clickSound\": missing"},
    };
    // Each case has its own run, so SettingReads counts for that screen alone.
    for (const BrokenScreen& c : cases) {
        SCOPED_TRACE(c.scene);
        SoundRun run;
        try {
            run.Open(c.scene);
            // Records the failure and goes on, so the cases left are still tried; FAIL would leave
            // the test here.
            ADD_FAILURE() << "screen accepted";
        } catch (const SceneError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.problem));
        }
        // The refusal comes before the setting is read, so a broken screen does not get as far as
        // the store.
        EXPECT_EQ(run.SettingReads(), 0);
    }
}

}  // namespace
}  // namespace crayvelle
