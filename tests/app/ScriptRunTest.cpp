// Scripted headless runs on the app's own test screens, in-process.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "backends/image_codecs/PngCodec.h"
#include "backends/sqlite_store/SqlitePreferencesStore.h"
#include "tests/app/AppTestSupport.h"
#include "support/MemoryLog.h"

namespace crayvelle::test {
namespace {

// True if some log entry contains the text anywhere, so callers can leave out whatever the log
// puts around a message. An empty log gives false.
bool HasLine(const nlohmann::json& log, const std::string& text) {
    for (const auto& line : log)
        if (line.get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

// The frame count of 2 comes from the tap alone: expect-log and dump-state run no frame of their
// own.
TEST_F(TestScreensRun, TapsAButtonAndReportsStateAndLog) {
    RunResult run = RunTestScreens(
        "tap Tap Me\n"
        "expect-log Test button tapped\n"
        "dump-state state.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json state = ReadJson("state.json");
    EXPECT_EQ(state["scene"], "TestMenu");
    EXPECT_EQ(state["taps"], 1);
    EXPECT_EQ(state["frame"], 2);
    // The comparison is exact, so the expected time is built as the run builds it, from two float
    // steps of a sixtieth.
    EXPECT_EQ(state["time"].get<float>(), 1.0f / 60 + 1.0f / 60);
    // The ID is a JSON string, so the number 0 would not compare equal.
    EXPECT_EQ(state["ID"], "0");
    EXPECT_EQ(state["maskTexIndex"], -1);
    EXPECT_EQ(state["volume"], 1.0);
    EXPECT_EQ(state["sounds"], nlohmann::json::array());
    EXPECT_TRUE(HasLine(state["log"], "Test button tapped"));
}

// The point is on the row where the screenshot test finds the button, but 240 pixels to the left
// of the spot it samples.
TEST_F(TestScreensRun, APressBesideTheButtonTapsNothing) {
    RunResult run = RunTestScreens(
        "press 400 360\n"
        "release 400 360\n"
        "dump-state state.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadJson("state.json")["taps"], 0);
}

// Handlers are called directly and no frame runs for them, which is why the frame count is still 0
// at the end although all three calls have taken effect.
TEST_F(TestScreensRun, CallsHandlersBetweenFramesWithTheirArguments) {
    RunResult run = RunTestScreens(
        "call SetNumber -12\n"
        "call SetFlag true\n"
        "call OnTestButtonClicked\n"
        "dump-state state.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json state = ReadJson("state.json");
    EXPECT_EQ(state["lastNumber"], -12);
    EXPECT_EQ(state["lastFlag"], true);
    EXPECT_EQ(state["taps"], 1);
    EXPECT_EQ(state["frame"], 0);
}

TEST_F(TestScreensRun, FramesAndWaitAdvanceFrameTimeBySixtiethsOfASecond) {
    RunResult run = RunTestScreens(
        "frames 3\n"
        "dump-state three.json\n"
        "wait 0.5\n"
        "dump-state waited.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadJson("three.json")["frame"], 3);
    nlohmann::json waited = ReadJson("waited.json");
    // Compared as a difference from the first dump, because three frames had already passed before
    // the wait.
    float time = waited["time"].get<float>();
    int frames = waited["frame"].get<int>();
    // Half a second of frame time has passed, and not a frame more than needed.
    EXPECT_GE(time - ReadJson("three.json")["time"].get<float>(), 0.5f - 1e-6f);
    // Half a second is 30 frames of a sixtieth. One more is allowed because the rounded float
    // steps may add up to just under 0.5 after the thirtieth.
    EXPECT_GE(frames, 3 + 30);
    EXPECT_LE(frames, 3 + 31);
}

// The second tap looks for Back on the screen that Go loads. If the change were not complete when
// the first tap ends, that step would fail for want of a live object and the exit code would be 3.
TEST_F(TestScreensRun, AScreenLoadedByAButtonIsInPlaceForTheNextCommand) {
    RunResult run = RunTestScreens(
        "tap Go\n"
        "tap Back\n"
        "dump-state state.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json state = ReadJson("state.json");
    EXPECT_EQ(state["scene"], "TestOther");
    EXPECT_EQ(state["taps"], 1);
    EXPECT_TRUE(HasLine(state["log"], "Other button tapped"));
}

// The log tells which screens were built, as their buttons leave an OnCreate line. TestMenu must
// have none even though --start names it, because the leading load takes its place.
TEST_F(TestScreensRun, AScriptThatBeginsWithLoadNeverBuildsTheStartScreen) {
    RunResult run = RunTestScreens("load TestOther\ndump-state state.json\n", {"--start", "TestMenu"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json state = ReadJson("state.json");
    EXPECT_EQ(state["scene"], "TestOther");
    EXPECT_TRUE(HasLine(state["log"], "OnCreate: Other button tapped"));
    EXPECT_FALSE(HasLine(state["log"], "OnCreate: Test button tapped"));
}

// The state can be dumped before any frame has run, unlike a screenshot.
TEST_F(TestScreensRun, StartsOnTheScreenGiven) {
    RunResult run = RunTestScreens("dump-state state.json\n", {"--start", "TestOther"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadJson("state.json")["scene"], "TestOther");
}

// Rows count upwards from the bottom: in a shot 720 pixels high, y 715 is close to the top edge.
PixelColor PixelAt(const Texture& image, int x, int yFromBottom) { return image.ReadPixel(x, yFromBottom); }

TEST_F(TestScreensRun, AScreenshotShowsTheCameraBackgroundAndTheImages) {
    // The frame is needed first, since a screenshot before any frame is an error. Without --screen
    // the shot is 1280 by 720.
    RunResult run = RunTestScreens("frames 1\nscreenshot shot.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Texture shot = PngCodec().DecodeFile(File("shot.png"));
    ASSERT_EQ(shot.Width(), 1280);
    ASSERT_EQ(shot.Height(), 720);
    struct Expectation {
        const char* what;
        int x, y;
        PixelColor color;
    };
    // Colours must match exactly, alpha included. The pair at x 299 and 300 pins the panel's right
    // edge to the pixel: 299 is still panel, 300 is already background.
    const std::vector<Expectation> expectations{
        {"camera background", 10, 10, {0x33, 0x66, 0x99, 255}},
        {"background at the top", 640, 715, {0x33, 0x66, 0x99, 255}},
        {"panel", 150, 150, {0xff, 0x88, 0x00, 255}},
        {"panel's last pixel", 299, 199, {0xff, 0x88, 0x00, 255}},
        {"beside the panel", 300, 150, {0x33, 0x66, 0x99, 255}},
        {"button", 640, 360, {0, 255, 0, 255}},
        // The 2 x 2 picture: red and green on its top row, blue and white below, as the file
        // shows it; near its corners the bilinear filter gives each texel unmixed.
        {"picture, top left", 1131, 668, {255, 0, 0, 255}},
        {"picture, top right", 1228, 668, {0, 255, 0, 255}},
        {"picture, bottom left", 1131, 571, {0, 0, 255, 255}},
        {"picture, bottom right", 1228, 571, {255, 255, 255, 255}},
        {"beside the picture", 1231, 620, {0x33, 0x66, 0x99, 255}},
    };
    for (const Expectation& e : expectations) EXPECT_EQ(PixelAt(shot, e.x, e.y), e.color) << e.what;
}

// Half the default size halves every position: the panel point 150, 150 is now at 75, 75. The
// right edge moves from 300 to 150, so x 160, which stands for 320 in the full layout, shows
// background.
TEST_F(TestScreensRun, TheScreenSizeScalesTheLayout) {
    RunResult run = RunTestScreens("frames 1\nscreenshot shot.png\n", {"--screen", "640x360"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Texture shot = PngCodec().DecodeFile(File("shot.png"));
    ASSERT_EQ(shot.Width(), 640);
    ASSERT_EQ(shot.Height(), 360);
    EXPECT_EQ(PixelAt(shot, 75, 75), (PixelColor{0xff, 0x88, 0x00, 255}));
    EXPECT_EQ(PixelAt(shot, 160, 75), (PixelColor{0x33, 0x66, 0x99, 255}));
}

struct FailingScript {
    std::string text;
    std::string message;  // starts with the line
};

TEST_F(TestScreensRun, StepsThatFailStopTheRunWithTheirLine) {
    // These scripts all parse; the problem shows only when the step is carried out, so steps
    // before it have already run and the line named is that of the failing step. For the
    // screenshot into a folder that does not exist only the line prefix is compared.
    const std::vector<FailingScript> cases{
        {"tap Nobody\n", "line 1: tap: no live object named \"Nobody\" on screen \"TestMenu\""},
        {"tap Logic\n", "line 1: tap: object \"Logic\" has no place on the screen"},
        {"frames 1\ncall Missing\n", "line 2: call: unknown handler \"Missing\""},
        {"call SetNumber true\n", "line 1: call: handler \"SetNumber\" takes an integer, got a flag"},
        {"call SetNumber\n", "line 1: call: handler \"SetNumber\" takes an integer, got no argument"},
        {"call OnTestButtonClicked 3\n", "line 1: call: handler \"OnTestButtonClicked\" takes no argument"},
        {"load Nowhere\n", "line 1: no screen named \"Nowhere\""},
        {"open-picture 0 Key\n", "line 1: no screen named \"PaintScene\""},
        {"frames 1\ndump-canvas canvas.raw\n", "line 2: dump-canvas: screen \"TestMenu\" has no painting canvas"},
        {"dump-buffer pixels p.raw\n", "line 1: dump-buffer: screen \"TestMenu\" has no painting canvas"},
        {"screenshot shot.png\n", "line 1: screenshot: no frame has run yet"},
        {"tap Tap Me\nexpect-log Nobody said this\n", "line 2: expect-log: no log line so far contains \"Nobody said this\""},
        {"frames 1\nscreenshot /nonexistent/folder/shot.png\n", "line 2: "},
        {"dump-state /nonexistent/folder/state.json\n", "line 1: cannot write /nonexistent/folder/state.json"},
    };
    for (const FailingScript& c : cases) {
        SCOPED_TRACE(c.text);
        RunResult run = RunTestScreens(c.text);
        // The same exit code as for a script with a syntax error. The message must reach both
        // standard error and the log file.
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(ReadLogFile().find(c.message), std::string::npos);
    }
}

// How a run ends that cannot go on: its exit code, what it says and what it leaves behind.
TEST_F(TestScreensRun, RunsThatCannotGoOnEndWithTheirExitCodeAndSayWhy) {
    // The run is held as a function so that it starts in the loop below, under its own trace, and
    // not while the table is being built. An empty alsoCheck means there is nothing more to check.
    struct Case {
        const char* name;
        std::function<RunResult()> run;
        int exitCode;
        std::vector<std::string> inErr;
        std::function<void(const RunResult&)> alsoCheck;
    };
    // A syntax error has to be found before the run creates its data folder.
    auto noDataWritten = [this](const RunResult&) { EXPECT_FALSE(std::filesystem::exists(DataDir())); };
    const std::string brokenScenes = CRAYVELLE_SOURCE_DIR "/tests/app/broken_scenes";
    // The order matters: the syntax error case expects no data folder, while the last case creates
    // one. The exit codes tell the causes apart: 2 for bad arguments, which also prints the usage,
    // 3 for the script, 4 for the screen files and 1 for a store that cannot be had.
    const std::vector<Case> cases{
        {"help", [&] { return Run({"--help"}); }, 0, {},
         [](const RunResult& r) {
             EXPECT_NE(r.out.find("--script FILE"), std::string::npos);
             EXPECT_TRUE(r.err.empty());
         }},
        {"syntax error", [&] { return RunTestScreens("tap Tap Me\nframes 1\npress 1\n"); }, 3,
         {"line 3: press: expected \"press X Y\""}, noDataWritten},
        {"missing script",
         [&] { return Run({"--headless", "--script", File("missing.txt"), "--scenes", kTestScenes, "--data-dir", DataDir()}); },
         2, {"--script: cannot read the script", "Usage: crayvelle"}, {}},
        {"start screen not listed",
         [&] { return Run({"--headless", "--start", "Nowhere", "--scenes", kTestScenes, "--data-dir", DataDir()}); }, 2,
         {"--start: no screen named \"Nowhere\"", "Usage: crayvelle"}, {}},
        {"recording without a window", [&] { return Run({"--record", "r.txt", "--headless"}); }, 2,
         {"--record needs a window", "Usage: crayvelle"}, {}},
        {"broken screen", [&] { return Run({"--headless", "--scenes", brokenScenes, "--data-dir", DataDir()}); }, 4,
         {"MissingPicture.json: object \"UI/Lost\"", "no-such-picture.png"},
         [this](const RunResult&) {
             EXPECT_NE(ReadLogFile().find("MissingPicture.json: object \"UI/Lost\""), std::string::npos);
         }},
        {"missing screen list", [&] { return Run({"--headless", "--scenes", File("nowhere"), "--data-dir", DataDir()}); },
         4, {"scenes.json: cannot open the screen list"}, {}},
        {"store held by another instance",
         [&] {
             // The folder must exist before the other store is opened in it. That store lives
             // until the lambda returns, so its lock is held during the whole run, and its log is
             // declared first so that it outlives the store.
             std::filesystem::create_directories(DataDir());
             MemoryLog otherLog;
             SqlitePreferencesStore other(DataDir(), otherLog);
             return RunTestScreens("tap Tap Me\ndump-state state.json\n");
         },
         1, {"prefs.sqlite3"},
         [this](const RunResult&) { EXPECT_FALSE(std::filesystem::exists(File("state.json"))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult result = c.run();
        EXPECT_EQ(result.exitCode, c.exitCode);
        for (const std::string& text : c.inErr) EXPECT_NE(result.err.find(text), std::string::npos) << result.err;
        // Calling an empty std::function would throw, so cases without a further check are skipped
        // here.
        if (c.alsoCheck) c.alsoCheck(result);
    }
}

}  // namespace
}  // namespace crayvelle::test
