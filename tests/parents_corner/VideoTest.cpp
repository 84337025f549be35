// The film button with a stand-in maker of videos: a step each frame, the progress on the corner's
// line, the file handed to the export place; whatever goes wrong is said on the line, in the log,
// and nothing is exported.
#include <gtest/gtest.h>

#include "canvas/Base64.h"
#include "canvas/PaintLog.h"
#include "platform/AnimationEncoder.h"
#include "tests/parents_corner/CornerRun.h"

namespace crayvelle::test {
namespace {

// Videos of a few steps whose file is their key's bytes; each can be told where to fail.
class ScriptedVideos : public ReplayVideos {
public:
    // NoReplay: the maker finds no replay after all (its log changed since it was offered).
    enum class Failing { Nowhere, AtStart, NoReplay, AtStep, AtFinish };

    // One video under way. It takes its own copy of the failing point when it is made, so a later
    // change in ScriptedVideos does not reach it.
    class Video : public ReplayVideo {
    public:
        Video(std::string key_, Failing failing_) : key(std::move(key_)), failing(failing_) {}
        // With AtStep the first two calls count and the third throws before counting. steps then
        // stays at 2, and Done() never becomes true.
        void Step() override {
            if (failing == Failing::AtStep && steps == 2) throw AnimationError("WebP animation: cannot add a frame");
            ++steps;
        }
        bool Done() const override { return steps == kSteps; }
        // A fraction from 0 to 1: after two of the four steps it is 0.5, which the corner's state
        // gives as 50.
        float Progress() const override { return static_cast<float>(steps) / kSteps; }
        // The key's own bytes serve as the file, so a test can tell from the exported bytes which
        // picture the video was made for.
        std::vector<std::uint8_t> Finish() override {
            if (failing == Failing::AtFinish) throw std::runtime_error("the replay did not end at the stored picture");
            return {key.begin(), key.end()};
        }
        std::string FileExtension() const override { return "webp"; }

        static constexpr int kSteps = 4;
        std::string key;
        Failing failing;
        int steps = 0;
    };

    // Ends in one of three ways: it throws, it returns null for a picture without a replay, or it
    // hands the caller a video to own. AtStep and AtFinish pass through here unharmed and take
    // effect later, inside the video.
    std::unique_ptr<ReplayVideo> Start(const std::string& key) override {
        if (failing == Failing::AtStart) throw std::runtime_error("cannot open the painting screen");
        if (failing == Failing::NoReplay) return nullptr;
        return std::make_unique<Video>(key, failing);
    }

    // Read at each Start, so a test has to set it before the tap that starts the video.
    Failing failing = Failing::Nowhere;
};

constexpr const char* kKey = "PaintingList0";

// This fixture is a different class from ScriptedVideos::Video, though they share the short name.
// It stores a picture with its paint log before the corner opens.
class Video : public ::testing::Test {
protected:
    Video() {
        const std::vector<std::uint8_t> picture(1024 * 576 * 4, 180);
        run.preferences.SetString(kKey, EncodeBase64(picture));
        // The log ends with the hash of the very pixels stored above. If the picture is changed
        // here, the hash must be taken from the changed pixels too, or the log no longer belongs
        // to the picture.
        run.preferences.SetString(PaintLogKey(kKey), EncodeBase64(PackPaintLog({{PaintVisit{-1, 1024, 576}}, HashPixels(picture)})));
        run.boundary.replayVideos = &videos;
    }
    void Open() {
        run.Open("ParentsCorner");
        run.PassGate();
    }
    std::string Line() const { return run.Corner()["problem"]; }

    // Declared before run because run keeps a bare pointer to it: members are destroyed in reverse
    // order, so videos is still there while run is taken down.
    ScriptedVideos videos;
    CornerRun run;
};

TEST_F(Video, IsMadeAStepAFrameWithItsProgressThenExported) {
    Open();
    ASSERT_EQ(run.Corner()["videoOffered"], true);
    run.Call("OnVideoButtonClicked");
    // The tap alone makes no step; the steps come with the frames, so progress is still 0 here.
    EXPECT_EQ(run.Corner()["videoProgress"], 0);
    run.Frames(2);
    EXPECT_EQ(run.Corner()["videoProgress"], 50);
    EXPECT_TRUE(run.Object("UI/CornerPanel/Columns/PictureColumn/Message").Shown()) << "the progress is on the corner's line";
    run.Call("OnVideoButtonClicked");
    EXPECT_TRUE(run.exports.files.empty()) << "a second tap while it is made starts nothing";
    // Two more frames complete the four steps. Had the second tap begun the video anew, it would
    // be only half made now and no file would be there.
    run.Frames(2);
    ASSERT_EQ(run.exports.files.size(), 1u);
    EXPECT_EQ(run.exports.files[0].name, "PaintingList0.webp");
    // The key has 13 characters, so the range leaves out the string's closing zero.
    EXPECT_EQ(run.exports.files[0].bytes, std::vector<std::uint8_t>(kKey, kKey + 13));
    // Progress goes back to null when the video is finished; it does not rest at 100.
    EXPECT_TRUE(run.Corner()["videoProgress"].is_null());
    EXPECT_EQ(run.Corner()["folderLine"], "Kept as PaintingList0.webp");
    EXPECT_FALSE(run.Object("UI/CornerPanel/Columns/PictureColumn/Message").Shown());
    EXPECT_EQ(run.exports.opened, 1);
}

TEST_F(Video, ANewVideoTakesTheLineFromTheLastProblem) {
    run.exports.refuse = true;
    Open();
    run.Call("OnVideoButtonClicked");
    run.Frames(4);
    // Makes sure that the first video did leave a problem on the line, without which the empty
    // line after the next tap would prove nothing.
    ASSERT_NE(Line(), "");
    run.exports.refuse = false;
    run.Call("OnVideoButtonClicked");
    // The old problem goes at the tap itself, before a frame has run.
    EXPECT_EQ(Line(), "");
    EXPECT_EQ(run.Corner()["videoProgress"], 0);
    run.Frames(4);
    EXPECT_EQ(run.exports.files.size(), 1u);
}

TEST_F(Video, WithoutAMakerOfVideosNoneIsOffered) {
    run.boundary.replayVideos = nullptr;
    Open();
    EXPECT_EQ(run.Corner()["videoOffered"], false);
    // Calls the handler though no video is offered. The five frames that follow are more than the
    // four steps a video needs, so one started by mistake would have been exported.
    run.Call("OnVideoButtonClicked");
    run.Frames(5);
    EXPECT_TRUE(run.exports.files.empty());
}

// One way for a video to fail. exports set to false clears the boundary's export pointer, refused
// makes the place turn the file down, line is what the corner shows and logged is what the log
// must hold.
struct Unmade {
    const char* name;
    ScriptedVideos::Failing failing;
    bool exports;
    bool refused;
    const char* line;
    const char* logged;
};

// The first four cases share one line on the screen and differ in the log's reason. The last two
// make the whole video without trouble and fail over the place for the file, each with a line of
// its own.
const Unmade kUnmade[] = {
    {"start_fails", ScriptedVideos::Failing::AtStart, true, false, "The video could not be made (the log says why).",
     "Video of picture PaintingList0: cannot open the painting screen"},
    {"no_replay_after_all", ScriptedVideos::Failing::NoReplay, true, false, "The video could not be made (the log says why).",
     "Video of picture PaintingList0: the picture has no replay"},
    {"a_step_fails", ScriptedVideos::Failing::AtStep, true, false, "The video could not be made (the log says why).",
     "Video of picture PaintingList0: WebP animation: cannot add a frame"},
    {"the_end_fails", ScriptedVideos::Failing::AtFinish, true, false, "The video could not be made (the log says why).",
     "Video of picture PaintingList0: the replay did not end at the stored picture"},
    {"no_export_place", ScriptedVideos::Failing::Nowhere, false, false, "Saving videos is not available here.",
     "Video of picture PaintingList0: no place to export to"},
    {"the_place_refuses", ScriptedVideos::Failing::Nowhere, true, true, "The video could not be saved in the kept folder.",
     "Video of picture PaintingList0: the export place refused PaintingList0.webp"},
};

// Adds the parameter to the Video fixture, so each case starts with the same stored picture and
// log.
class VideoUnmade : public Video, public ::testing::WithParamInterface<Unmade> {};

TEST_P(VideoUnmade, SaysSoOnTheLineAndInTheLogAndExportsNothing) {
    const Unmade& c = GetParam();
    videos.failing = c.failing;
    if (!c.exports) run.boundary.exports = nullptr;
    run.exports.refuse = c.refused;
    Open();
    run.Call("OnVideoButtonClicked");
    // Four steps and two frames to spare, so even a case that fails at the very end is over by
    // now.
    run.Frames(6);
    EXPECT_EQ(Line(), c.line);
    EXPECT_TRUE(run.Object("UI/CornerPanel/Columns/PictureColumn/Message").Shown());
    EXPECT_TRUE(run.Logged(c.logged)) << c.logged;
    EXPECT_TRUE(run.Corner()["videoProgress"].is_null());
    // run.exports still exists when the boundary no longer points to it, so both checks hold for
    // the case without an export place too.
    EXPECT_TRUE(run.exports.files.empty());
    EXPECT_EQ(run.exports.opened, 0);
}

// The cases' names become part of the tests' names, so they must differ from one another and keep
// to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, VideoUnmade, ::testing::ValuesIn(kUnmade),
                         [](const ::testing::TestParamInfo<Unmade>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace crayvelle::test
