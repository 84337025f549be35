// Replays of stored pictures on the real painting screen.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/app/AppTestSupport.h"

namespace crayvelle::test {
namespace {

// Every tool, the bucket, undo, redo and clear, over three visits of one picture with an outline.
std::string Session() {
    const char* tools[] = {"OnPencilButtonClicked",    "OnMarkerButtonClicked",      "OnSprayButtonClicked",
                           "OnMagicButtonClicked",     "OnMirrorButtonClicked",      "OnEraserButtonClicked",
                           "OnStickerButtonClicked 2", "OnPatternButtonClicked 3"};
    std::ostringstream script;
    int stroke = 0;
    for (int visit = 0; visit < 3; ++visit) {
        script << "open-picture 2 ColoringList2\nframes 3\n";
        for (int n = 0; n < 5; ++n, ++stroke) {
            const int x = 150 + (stroke * 61) % 700;
            const int y = 120 + (stroke * 47) % 330;
            script << "call " << tools[stroke % 8] << "\ncall OnChangeColorButtonClicked " << stroke % 7
                   << "\ncall OnChangeBrushSizeButtonClicked " << stroke % 4 << "\n";
            if (stroke % 6 == 5) script << "call SetPaintBucketMode true\n";
            script << "press " << x << " " << y << "\n";
            for (int k = 1; k <= 12; ++k) script << "move " << x + 4.37 * k << " " << y + 2.91 * k * (k % 3) << "\n";
            script << "release " << x + 60 << " " << y << "\nframes 7\n";
            if (stroke % 4 == 1) script << "call OnUndoButtonClicked\n";
            if (stroke % 5 == 2) script << "call OnUndoButtonClicked\ncall OnRedoButtonClicked\n";
            if (stroke == 7) script << "call OnClearButtonClicked\n";
        }
        script << "call OnHomeButtonClicked\nframes 1\n";
    }
    return script.str();
}

class ReplayRun : public AppRun {
protected:
    RunResult RunPaintScript(const std::string& text) {
        return RunScript(text, {"--screen", "1024x576"}, AppControllers());
    }
};

TEST_F(ReplayRun, TheLastFrameIsTheStoredPictureAndNothingStoredChanges) {
    RunResult run = RunPaintScript(Session() +
                                   "open-picture 2 ColoringList2\ndump-canvas stored.raw\n"
                                   "replay ColoringList2\ndump-canvas replay.raw\ndump-state state.json\n"
                                   "open-picture 2 ColoringList2\ndump-canvas after.raw\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::uint8_t> stored = ReadBytes("stored.raw");
    EXPECT_EQ(ReadBytes("replay.raw"), stored);
    EXPECT_EQ(ReadBytes("after.raw"), stored);
    const nlohmann::json state = ReadJson("state.json");
    EXPECT_EQ(state["replay"]["frames"], 900);
    EXPECT_EQ(state["replay"]["done"], true);
    EXPECT_EQ(state["replay"]["exact"], true);
    // The session paints something beyond the white page.
    EXPECT_NE(stored, std::vector<std::uint8_t>(stored.size(), 255));
}

TEST_F(ReplayRun, APictureWithoutALogHasNoReplay) {
    RunResult run = RunPaintScript("open-picture 2 ColoringList2\nreplay ColoringList2\n");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("replay: picture ColoringList2 has no replay"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace crayvelle::test
