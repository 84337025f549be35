/*
 * Plays the app's real sound files through SdlAudio and asks SDL_mixer itself what is playing and
 * how loud. The fixture opens the audio for each test and skips the test where that fails. The
 * tests rest on a fixed order of channels: the music on 0, the voice on 1 and the effects on
 * others, so a change to that order changes them too. Loading is tried with missing files and with
 * WAV files built byte by byte under false headers. The last test needs no fixture, since it is
 * about opening the audio itself.
 */
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/sdl/SdlAudio.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace crayvelle {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string kSounds = CRAYVELLE_SOURCE_DIR "/assets/sounds/";

// The mixer on SDL's dummy driver: it mixes in real time with no sound card.
class SdlAudioTest : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test's body from running, so the bodies use audio without checking
    // it for null. An exception of another kind is not caught and fails the test.
    void SetUp() override {
        try {
            audio = std::make_unique<SdlAudio>();
        } catch (const std::runtime_error& e) {
            GTEST_SKIP() << "the dummy audio driver does not open here: " << e.what();
        }
    }

    // Declared before audio, so the driver is chosen before SetUp opens the device and the
    // variable is put back only after the device is closed.
    test::ScopedEnvironment driver{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, DecodesTheAppsSoundsOnceEach) {
    AudioClipPtr click = audio->LoadClip(kSounds + "click.wav");
    AudioClipPtr camera = audio->LoadClip(kSounds + "camera.wav");
    AudioClipPtr music = audio->LoadClip(kSounds + "music.wav");
    // The clip's name is the file's name without folder and ending: click.wav gives "click".
    EXPECT_EQ(click->name, "click");
    EXPECT_EQ(camera->name, "camera");
    EXPECT_EQ(music->name, "music");
    // A clip is played by its handle, so two clips sharing one would play the same sound.
    EXPECT_NE(click->handle, camera->handle);
    EXPECT_NE(camera->handle, music->handle);
}

TEST_F(SdlAudioTest, OneShotsLayerWithoutCuttingEachOtherOrTheMusic) {
    AudioClipPtr click = audio->LoadClip(kSounds + "click.wav");
    // The 8 s music as an effect stays audible for the whole test, so counts are exact.
    AudioClipPtr longSound = audio->LoadClip(kSounds + "music.wav");
    audio->PlayLoop(*longSound);
    audio->PlayOneShot(*click);
    audio->PlayOneShot(*click);
    // More than the channels first allocated: the mixer grows rather than cut one.
    const int effects = 40;
    for (int i = 0; i < effects; ++i) audio->PlayOneShot(*longSound);

    // Mix_Playing with a channel's number asks about that channel; with -1 it counts the channels
    // that are playing.
    EXPECT_EQ(Mix_Playing(0), 1) << "the music loop was cut";
    // The loop and the 40 long effects make at least 41. The two short clicks may have ended by
    // now or not, so the count has no upper limit.
    EXPECT_GE(Mix_Playing(-1), 1 + effects);
}

TEST_F(SdlAudioTest, VolumeZeroSilencesEveryChannelAtOnce) {
    AudioClipPtr click = audio->LoadClip(kSounds + "click.wav");
    AudioClipPtr music = audio->LoadClip(kSounds + "music.wav");
    audio->PlayLoop(*music);
    audio->PlayOneShot(*click);
    // Passing -1 to Mix_MasterVolume reads the volume without changing it.
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);

    audio->SetVolume(0);
    EXPECT_EQ(audio->Volume(), 0.0f);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    for (int i = 0; i < 30; ++i) audio->PlayOneShot(*music);  // channels added later are silent too
    EXPECT_EQ(Mix_MasterVolume(-1), 0);

    audio->SetVolume(0.5f);
    EXPECT_EQ(audio->Volume(), 0.5f);
    // The range 0 to 1 is spread over the mixer's whole numbers: MIX_MAX_VOLUME is 128, so 0.5
    // gives 64.
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    audio->SetVolume(1);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
}

TEST_F(SdlAudioTest, StopLoopStopsOnlyTheMusic) {
    AudioClipPtr music = audio->LoadClip(kSounds + "music.wav");
    audio->PlayLoop(*music);
    // The same clip plays as loop and as effect, so StopLoop has to stop by channel. Stopping by
    // clip would silence both and leave 0 playing where 1 is expected.
    audio->PlayOneShot(*music);
    audio->StopLoop();
    EXPECT_EQ(Mix_Playing(0), 0);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SdlAudioTest, TheVoiceRepeatsBesideTheMusicAndEffectsUntilStopped) {
    AudioClipPtr music = audio->LoadClip(kSounds + "music.wav");
    AudioClipPtr pencil = audio->LoadClip(kSounds + "brush_pencil.wav");
    AudioClipPtr marker = audio->LoadClip(kSounds + "brush_marker.wav");
    audio->PlayLoop(*music);
    audio->StartVoice(*pencil);
    for (int i = 0; i < 20; ++i) audio->PlayOneShot(*music);
    EXPECT_EQ(Mix_Playing(1), 1) << "the effects never take the voice's channel";
    // The chunk on the voice's channel is noted before the change, since the channel names just
    // the latest one given to it.
    const Mix_Chunk* pencilChunk = Mix_GetChunk(1);
    audio->StartVoice(*marker);
    const Mix_Chunk* markerChunk = Mix_GetChunk(1);
    EXPECT_NE(markerChunk, pencilChunk) << "a new clip replaces the voice's";

    audio->StopVoice();
    EXPECT_EQ(Mix_Playing(1), 0);
    EXPECT_EQ(Mix_Playing(0), 1) << "the music goes on";
    // The music's loop and the 20 long effects are left: 1 + 20 = 21.
    EXPECT_EQ(Mix_Playing(-1), 21);
}

TEST_F(SdlAudioTest, RejectsMissingFilesAndForeignClips) {
    try {
        // FAIL records the failure and returns from the test; it does not throw, so the catch
        // below sees only what LoadClip threw.
        audio->LoadClip(kSounds + "no-such-sound.wav");
        FAIL() << "loaded a missing file";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("no-such-sound.wav"));
    }
    // No clip has been loaded in this test, so no handle is known to the audio. 7 lies past the
    // end of the clips and -1 before their start, and both must be refused before the mixer is
    // asked.
    EXPECT_THROW(audio->PlayOneShot(AudioClip{"stranger", 7}), std::invalid_argument);
    EXPECT_THROW(audio->PlayLoop(AudioClip{"stranger", -1}), std::invalid_argument);
}

// A mono 16-bit WAV file whose header claims the given rate and data length.
std::vector<std::uint8_t> Wav(std::uint32_t rate, std::uint32_t claimedData, std::size_t realData) {
    std::vector<std::uint8_t> bytes;
    // Writes exactly four characters, so t must have at least that many; the closing zero is left
    // out.
    auto text = [&](const char* t) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(t[i]));
    };
    // WAV numbers stand with the lowest byte first: 44100 is 0xAC44 and becomes 44 AC 00 00.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    text("RIFF");
    // Counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for the data
    // chunk's header and then the data. With 64 bytes of data it is 100. This size is true even
    // when claimedData is not.
    u32(static_cast<std::uint32_t>(36 + realData));
    text("WAVE");
    text("fmt ");
    // The format chunk is 16 bytes long: plain PCM, one channel, the rate, the bytes per second, 2
    // bytes per sample and 16 bits. The bytes per second are rate * 2 because each sample takes
    // two.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    text("data");
    // The one place where the header may differ from the bytes that follow it.
    u32(claimedData);
    bytes.resize(bytes.size() + realData, 0x10);
    return bytes;
}

// SDL allocates what a header claims: a 130-byte file once asked for 3.5 GB.
TEST_F(SdlAudioTest, LyingHeadersAreRefusedNamingTheFile) {
    test::TempFolder folder;
    struct Case {
        const char* file;
        std::vector<std::uint8_t> bytes;
        std::string reason;  // empty: loads
    };
    std::vector<std::uint8_t> ogg{'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    // The first file shows that Wav builds a file that loads, so the refusals of huge.wav and
    // slow.wav come from the one number changed in each. The ogg bytes under a .wav name show that
    // the content decides, not the ending.
    const std::vector<Case> cases{
        {"fine.wav", Wav(22050, 64, 64), ""},
        {"huge.wav", Wav(44100, 3591110704u, 64),
         "chunk \"data\" claims 3591110704 bytes, the file has 64 after its header"},
        {"slow.wav", Wav(1, 64, 64), "sample rate 1 Hz is below 4000 Hz"},
        {"renamed.wav", ogg, "not a RIFF/WAVE file"},
        {"empty.wav", {}, "not a RIFF/WAVE file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before LoadClip opens it.
        std::ofstream(folder / c.file, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        std::string path = (folder / c.file).string();
        if (c.reason.empty()) {
            EXPECT_EQ(audio->LoadClip(path)->name, "fine");
            continue;
        }
        try {
            audio->LoadClip(path);
            FAIL() << "loaded";
        } catch (const std::runtime_error& e) {
            // The whole message is compared, so a change in its wording has to be made here as
            // well.
            EXPECT_EQ(std::string(e.what()), "cannot read sound file \"" + path + "\": " + c.reason);
        }
    }
    EXPECT_THROW(audio->LoadClip(folder.Path().string()), std::runtime_error) << "a folder";
}

TEST(SdlAudioDevice, NoDeviceIsAClearErrorAndLeavesAudioClosed) {
    {
        // The inner block ends this setting before the working driver is set below.
        test::ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
        try {
            SdlAudio audio;
            FAIL() << "opened audio on a driver that does not exist";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), StartsWith("cannot open the audio device: "));
        }
    }
    // A failed attempt must not stop a later one from working.
    test::ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    try {
        SdlAudio audio;
        // The object made after the failed attempt starts at full volume, like a first one.
        EXPECT_EQ(audio.Volume(), 1.0f);
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "the dummy audio driver does not open here: " << e.what();
    }
}

}  // namespace
}  // namespace crayvelle
