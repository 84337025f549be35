/*
 * Checks the log that AudioRecorder keeps of what was played, at which frame and how loud, by
 * turning each entry into a short string and comparing the lists. RunFrames moves a clock on so
 * that the frame numbers are known beforehand. The recorder is tried alone, where it keeps volume,
 * loop and voice itself, and in front of a second recorder that takes the device's place. Loading
 * needs the real sound files in both setups.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/AudioRecorder.h"

namespace crayvelle {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string kSounds = CRAYVELLE_SOURCE_DIR "/assets/sounds/";

// Gives strings such as "music@10 loop v1.00". std::to_string writes 1 as "1.000000" and the first
// four characters are kept, so a volume is cut and not rounded: 0.999 would read v0.99. A stop
// entry is not marked here.
std::vector<std::string> Describe(const AudioRecorder& recorder) {
    std::vector<std::string> result;
    for (const PlayedClip& p : recorder.Played())
        result.push_back(p.clip + "@" + std::to_string(p.frame) + (p.loop ? " loop" : "") + " v" +
                         std::to_string(p.volume).substr(0, 4));
    return result;
}

void RunFrames(FrameClock& clock, int count) {
    for (int i = 0; i < count; ++i) clock.Advance(1.0f / 60.0f);
}

TEST(AudioRecorder, RecordsEveryClipByNameWithItsFrameAndVolume) {
    AudioRecorder recorder;
    AudioClipPtr click = recorder.LoadClip(kSounds + "click.wav");
    AudioClipPtr music = recorder.LoadClip(kSounds + "music.wav");
    recorder.PlayOneShot(*click);  // before any clock: frame 0
    FrameClock clock;
    // These seven frames pass before the clock is attached and still count, since the recorder
    // takes the clock's own frame number: the music comes at 7 + 3 = 10.
    RunFrames(clock, 7);
    recorder.AttachClock(clock);
    RunFrames(clock, 3);

    recorder.PlayLoop(*music);
    recorder.PlayOneShot(*click);
    // An entry keeps the volume of its own moment, so the two at frame 10 stay at 1.00 and just
    // the click at 12 has 0.00.
    recorder.SetVolume(0);
    RunFrames(clock, 2);
    recorder.PlayOneShot(*click);

    EXPECT_THAT(Describe(recorder),
                ElementsAre("click@0 v1.00", "music@10 loop v1.00", "click@10 v1.00", "click@12 v0.00"));
}

TEST(AudioRecorder, WithoutADeviceKeepsTheVolumeAndTheLoop) {
    AudioRecorder recorder;
    AudioClipPtr music = recorder.LoadClip(kSounds + "music.wav");
    AudioClipPtr camera = recorder.LoadClip(kSounds + "camera.wav");
    EXPECT_NE(music->handle, camera->handle);
    EXPECT_EQ(recorder.Volume(), 1.0f);
    EXPECT_EQ(recorder.CurrentLoop(), std::nullopt);

    recorder.SetVolume(0.5f);
    recorder.PlayLoop(*music);
    EXPECT_EQ(recorder.Volume(), 0.5f);
    EXPECT_EQ(recorder.CurrentLoop(), "music");
    // An effect is no loop, so the loop's name must stay as it was.
    recorder.PlayOneShot(*camera);
    EXPECT_EQ(recorder.CurrentLoop(), "music");
    recorder.StopLoop();
    EXPECT_EQ(recorder.CurrentLoop(), std::nullopt);
}

TEST(AudioRecorder, RecordsTheVoiceWhenItStartsChangesAndStops) {
    AudioRecorder device;
    // The second recorder has no clock of its own here, so the test looks at its voice and its
    // number of entries, not at its frames.
    AudioRecorder recorder(&device);
    FrameClock clock;
    recorder.AttachClock(clock);
    AudioClipPtr pencil = recorder.LoadClip(kSounds + "brush_pencil.wav");
    AudioClipPtr spray = recorder.LoadClip(kSounds + "brush_spray.wav");
    recorder.StopVoice();  // nothing playing: nothing to record
    recorder.StartVoice(*pencil);
    RunFrames(clock, 2);
    recorder.StartVoice(*pencil);  // asked again while it plays: the same voice goes on
    EXPECT_EQ(recorder.CurrentVoice(), "brush_pencil");
    // 2 + 3 frames have passed, so the change to the spray is recorded at 5. The repeated start at
    // frame 2 leaves no entry.
    RunFrames(clock, 3);
    recorder.StartVoice(*spray);
    RunFrames(clock, 1);
    recorder.StopVoice();
    EXPECT_EQ(recorder.CurrentVoice(), std::nullopt);
    EXPECT_EQ(device.CurrentVoice(), std::nullopt);

    std::vector<std::string> described = Describe(recorder);
    // Adds the mark that Describe leaves out. Describe makes one string per entry in the same
    // order, so i means the same entry in both lists.
    for (std::size_t i = 0; i < described.size(); ++i)
        if (recorder.Played()[i].stop) described[i] += " stop";
    // The stop's entry carries the name of the voice that ended. The change of clip leaves no stop
    // of the pencil in between.
    EXPECT_THAT(described, ElementsAre("brush_pencil@0 loop v1.00", "brush_spray@5 loop v1.00",
                                       "brush_spray@6 loop v1.00 stop"));
    EXPECT_EQ(device.Played().size(), 3u) << "the device saw the same voice";
}

TEST(AudioRecorder, AMissingFileFailsAtLoadNamingIt) {
    AudioRecorder recorder;
    try {
        recorder.LoadClip(kSounds + "no-such-sound.wav");
        FAIL() << "loaded a missing file";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("no-such-sound.wav"));
    }
}

TEST(AudioRecorder, PassesEverythingOnToTheRealService) {
    // Another recorder stands in for the device: it shows exactly what reached it.
    AudioRecorder device;
    AudioRecorder recorder(&device);
    FrameClock clock;
    recorder.AttachClock(clock);
    // Takes the device's first handle, so the click loaded through the recorder gets the next one,
    // 1.
    device.LoadClip(kSounds + "camera.wav");
    AudioClipPtr click = recorder.LoadClip(kSounds + "click.wav");
    EXPECT_EQ(click->handle, 1);  // the device's own handle

    recorder.PlayLoop(*click);
    recorder.PlayOneShot(*click);
    recorder.SetVolume(0);
    EXPECT_EQ(device.Volume(), 0.0f);
    EXPECT_EQ(device.CurrentLoop(), "click");
    recorder.StopLoop();
    EXPECT_EQ(device.CurrentLoop(), std::nullopt);
    // The volume is changed on the device behind the recorder's back: the recorder must ask the
    // device and not answer with the 0 it passed on earlier.
    device.SetVolume(0.25f);
    EXPECT_EQ(recorder.Volume(), 0.25f);

    // Both sounds were played before the volume went to 0, so they keep 1.00.
    EXPECT_THAT(Describe(recorder), ElementsAre("click@0 loop v1.00", "click@0 v1.00"));
    EXPECT_EQ(device.Played().size(), 2u);
    EXPECT_THROW(recorder.LoadClip(kSounds + "no-such-sound.wav"), std::runtime_error);
}

}  // namespace
}  // namespace crayvelle
