/*
 * Feeds hand-made pointer states, one for each frame, to a Recorder that writes script text into a
 * string stream, and checks that text and what ParseScript makes of it. Frames go in by order of
 * time; active ones become lines of their own, idle ones are only counted. The count of the last
 * idle stretch is complete only when Finish or RecordClose ends the recording, so the tests end it
 * before they read the stream. The last test leaves the recorder out and checks the number format
 * that exact replays rest on.
 */
#include "app/lib/Recorder.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/desktop/ScriptParser.h"

namespace crayvelle {
namespace {

// The flags are pressed, down and released, in that order. A press is down on its own frame
// already, and a release is no longer down.
PointerState Up(float x = 0, float y = 0) { return {false, false, false, {x, y}}; }
PointerState Press(float x, float y) { return {true, true, false, {x, y}}; }
PointerState Held(float x, float y) { return {false, true, false, {x, y}}; }
PointerState Release(float x, float y) { return {false, false, true, {x, y}}; }

TEST(RecorderTest, WritesOneLinePerActiveFrameAndCountsIdleStretches) {
    std::ostringstream out;
    Recorder recorder(out, 99, 1024, 576, "open-picture 2 ColoringList2");
    // The second state of the stroke has not moved, yet it gets a move line: dropping it would
    // make the replay a frame shorter. The twelve states come back as 2 + 4 + 1 + 2 + 3 frames.
    for (const PointerState& frame : {Up(5, 5), Up(6, 6), Press(10, 20.5f), Held(10, 20.5f), Held(11.25f, 22),
                                      Release(12, 23), Up(12, 23), Press(1, 1), Release(1, 1), Up(), Up(), Up()})
        recorder.RecordFrame(frame);
    recorder.Finish();
    EXPECT_EQ(out.str(),
              "# seed 99\n"
              "# screen 1024x576\n"
              "open-picture 2 ColoringList2\n"
              "frames 2\n"
              "press 10 20.5\n"
              "move 10 20.5\n"
              "move 11.25 22\n"
              "release 12 23\n"
              "frames 1\n"
              "press 1 1\n"
              "release 1 1\n"
              "frames 3\n");
}

// A window closed while recording replays as a close, so the replay keeps the picture too.
TEST(RecorderTest, AClosedWindowEndsTheRecordingWithCloseAfterTheIdleStretch) {
    std::ostringstream out;
    Recorder recorder(out, 5, 800, 600, "open-picture -1 0");
    for (const PointerState& frame : {Press(3, 4), Release(3, 4), Up(), Up()}) recorder.RecordFrame(frame);
    recorder.RecordClose();
    EXPECT_EQ(out.str(), "# seed 5\n# screen 800x600\nopen-picture -1 0\npress 3 4\nrelease 3 4\nframes 2\nclose\n");
    Script script = ParseScript(out.str());
    ASSERT_FALSE(script.empty());
    EXPECT_TRUE(std::holds_alternative<CloseCommand>(script.back().command));
}

TEST(RecorderTest, ARecordingReadsBackAsTheSameFrames) {
    std::vector<PointerState> frames{Up(), Press(100.125f, 7), Held(101.5f, 8.75f), Release(101.5f, 8.75f), Up(), Up()};
    std::ostringstream out;
    Recorder recorder(out, 1, 1280, 720, "load PaintScene");
    for (const PointerState& frame : frames) recorder.RecordFrame(frame);
    recorder.Finish();

    Script script = ParseScript(out.str());
    std::vector<PointerState> replayed;
    for (const ScriptStep& step : script) {
        // One frames line stands for a whole idle stretch, so it is spread out again to compare
        // frame by frame.
        if (const auto* frameRun = std::get_if<FramesCommand>(&step.command))
            for (int i = 0; i < frameRun->count; ++i) replayed.push_back(Up());
        if (const auto* p = std::get_if<PointerCommand>(&step.command))
            replayed.push_back({p->action == PointerAction::Press, p->action != PointerAction::Release,
                                p->action == PointerAction::Release, p->position});
    }
    ASSERT_EQ(replayed.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(replayed[i].pressed, frames[i].pressed);
        EXPECT_EQ(replayed[i].down, frames[i].down);
        EXPECT_EQ(replayed[i].released, frames[i].released);
        // The text keeps no position for idle frames, so only frames of a stroke can be compared
        // by position.
        if (frames[i].down || frames[i].released) {
            EXPECT_EQ(replayed[i].position, frames[i].position);
        }
    }
    // The seed and screen lines make no steps, so the opening command is the first one.
    EXPECT_EQ(std::get<LoadCommand>(script.front().command).scene, "PaintScene");
}

TEST(RecorderTest, CoordinatesReadBackExactly) {
    // Values such as 0.1 and a third have no exact binary form; the text must carry enough digits
    // for stof to land on the same float.
    for (float value : {0.0f, 1.0f, -3.5f, 0.1f, 1.0f / 3.0f, 1279.999f, 123456.789f}) {
        std::string text = FormatCoordinate(value);
        EXPECT_EQ(std::stof(text), value) << text;
    }
}

}  // namespace
}  // namespace crayvelle
