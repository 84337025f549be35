// Scripted runs and recordings on the real painting screen.
#include <gtest/gtest.h>

#include "app/desktop/DesktopBackend.h"
#include "app/lib/AppServices.h"
#include "app/lib/FrameTiming.h"
#include "app/lib/Recorder.h"
#include "backends/image_codecs/PngCodec.h"
#include "engine/Controller.h"
#include "engine/Engine.h"
#include "paint_screen/ColoringBookManager.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/CanvasStrings.h"

namespace crayvelle::test {
namespace {

constexpr int kCanvasWidth = 1024;
constexpr int kCanvasHeight = 576;
const std::string kAssets = CRAYVELLE_SOURCE_DIR "/assets";

class PaintRun : public AppRun {
protected:
    // Takes the whole script, including the open-picture line, so line numbers in error messages
    // match the text passed in.
    RunResult RunPaintScript(const std::string& text, std::vector<std::string> extra = {}) {
        // At the canvas's own size the screen pixel under the pointer is the canvas pixel.
        extra.insert(extra.end(), {"--screen", "1024x576"});
        return RunScript(text, extra, AppControllers());
    }
};

// Opaque white: 1024 * 576 * 4 = 2,359,296 bytes, all 255, alpha included.
std::vector<std::uint8_t> WhiteCanvas() { return std::vector<std::uint8_t>(kCanvasWidth * kCanvasHeight * 4, 255); }

// The pencil's circle: every offset with dx² + dy² < r² around the centre, in one colour.
void StampCircle(std::vector<std::uint8_t>& canvas, int cx, int cy, int radius, PixelColor color) {
    // There is no bounds check, so the centre must lie at least a radius away from each edge. The
    // loops can stop before +radius because an offset of exactly the radius is left out by the
    // test below.
    for (int dy = -radius; dy < radius; ++dy)
        for (int dx = -radius; dx < radius; ++dx) {
            // With a radius of 4, an offset of (3, 0) gives 9 < 16 and is painted, while (-4, 0)
            // gives 16 and is skipped. The circle is therefore 7 pixels wide, not 8.
            if (dx * dx + dy * dy >= radius * radius) continue;
            // Four bytes a pixel, row by row: the pixel (300, 200) starts at 4 * (200 * 1024 +
            // 300) = 820400. The colour replaces what was there, without blending.
            std::uint8_t* p = &canvas[4 * ((cy + dy) * kCanvasWidth + cx + dx)];
            p[0] = color.r;
            p[1] = color.g;
            p[2] = color.b;
            p[3] = color.a;
        }
}

// Expects four numbers from 0 to 255 in red, green, blue, alpha order; the conversion to a byte
// does not check the range.
PixelColor ColorOf(const nlohmann::json& rgba) {
    return {rgba[0].get<std::uint8_t>(), rgba[1].get<std::uint8_t>(), rgba[2].get<std::uint8_t>(),
            rgba[3].get<std::uint8_t>()};
}

TEST_F(PaintRun, APencilDotIsDumpedExactly) {
    RunResult run = RunPaintScript(
        "open-picture -1 0\n"
        "press 300 200\n"
        "release 300 200\n"
        "dump-canvas canvas.raw\n"
        "dump-canvas canvas.png\n"
        "dump-buffer pixels pixels.raw\n"
        "dump-buffer undoPixels[0] first.raw\n"
        "dump-buffer undoPixels[1] second.raw\n"
        "dump-state state.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json state = ReadJson("state.json");
    EXPECT_EQ(state["scene"], "PaintScene");
    EXPECT_EQ(state["ID"], "0");
    EXPECT_EQ(state["maskTexIndex"], -1);
    EXPECT_EQ(state["texWidth"], kCanvasWidth);
    EXPECT_EQ(state["texHeight"], kCanvasHeight);
    EXPECT_EQ(state["drawMode"], 0);
    // The press and the release take one frame each; opening the picture and dumping take none.
    EXPECT_EQ(state["frame"], 2);
    // One snapshot from set-up, one for the finished stroke.
    EXPECT_EQ(state["undoCount"], 2);

    std::vector<std::uint8_t> expected = WhiteCanvas();
    // Brush size and colour come from the dumped state, so a change of the defaults does not break
    // this test, but a change of the circle's shape does.
    StampCircle(expected, 300, 200, state["brushSize"].get<int>(), ColorOf(state["paintColor"]));
    std::vector<std::uint8_t> canvas = ReadBytes("canvas.raw");
    EXPECT_TRUE(PixelsMatch(canvas, expected, kCanvasWidth));
    EXPECT_EQ(ReadBytes("pixels.raw"), canvas);
    EXPECT_TRUE(PixelsMatch(ReadBytes("first.raw"), WhiteCanvas(), kCanvasWidth));
    // The newest snapshot is the canvas after the stroke, not before it; index 0 keeps the blank
    // start.
    EXPECT_EQ(ReadBytes("second.raw"), canvas);
    // The PNG holds the same pixels; the codec turns its top-to-bottom rows back.
    Texture png = PngCodec().DecodeFile(File("canvas.png"));
    // The comparison below assumes rows of this width, so a wrong size stops the test first.
    ASSERT_EQ(png.Width(), kCanvasWidth);
    EXPECT_TRUE(PixelsMatch(std::vector<std::uint8_t>(png.Bytes().begin(), png.Bytes().end()), expected, kCanvasWidth));
}

TEST_F(PaintRun, ABufferThatDoesNotExistYetFailsTheScript) {
    RunResult run = RunPaintScript("open-picture -1 0\nframes 1\ndump-buffer undoPixels[5] u.raw\n");
    // Exit code 3 is how a failed script command shows here, and the message counts script lines
    // from 1: the dump is the third.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("line 3: dump-buffer: undoPixels[5] does not exist yet"), std::string::npos) << run.err;
}

// A call with an index outside the list its handler indexes fails the script before the handler
// runs, and names the list's range.
TEST_F(PaintRun, ACallWithAnIndexOutsideItsListFailsTheScript) {
    struct Case {
        const char* call;
        const char* message;
    };
    // Most cases sit just past one end of a list. The palette is tried at both ends: -1 and 12
    // around its range of 0 to 11.
    const Case cases[] = {
        {"OnChangeBrushSizeButtonClicked 4", "indexes the brush sizes (0 to 3), got 4"},
        {"OnStickerButtonClicked 10", "indexes the stickers (0 to 9), got 10"},
        {"OnStickerButtonClicked7 -1", "indexes the stickers (0 to 9), got -1"},
        {"OnPatternButtonClicked 11", "indexes the patterns (0 to 10), got 11"},
        {"OnChangeColorButtonClicked -1", "indexes the palette colours (0 to 11), got -1"},
        {"OnChangeColorButtonClicked 12", "indexes the palette colours (0 to 11), got 12"},
    };
    for (const Case& c : cases) {
        RunResult run = RunPaintScript(std::string("open-picture -1 0\nframes 1\ncall ") + c.call + "\n");
        EXPECT_EQ(run.exitCode, 3) << c.call;
        EXPECT_NE(run.err.find("line 3: call: handler"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// A session as the windowed loop runs it (1/60 s a frame while recording), without a window.
struct RecordedSession {
    // The script is what the recorder wrote; the canvas is the live session's final pixels, which
    // a replay of that script must reproduce.
    std::string script;
    std::vector<std::uint8_t> canvas;
};

RecordedSession RecordSession(const std::filesystem::path& dataDir, std::uint64_t seed,
                              const std::vector<PointerState>& frames) {
    std::ostringstream console;
    // Declared before the engine, which uses these services, so that they are destroyed after it.
    AppServices services(RunPlace{dataDir, seed, console}, DesktopBackend(nullptr));
    Engine engine({kAssets + "/scenes", kAssets, kCanvasWidth, kCanvasHeight}, services.Get(), AppControllers());
    // These static members select the blank picture with the key "0", matching the recording's
    // "open-picture -1 0" line. They are set before the scene loads.
    ColoringBookCanvas::maskTexIndex = -1;
    ColoringBookCanvas::ID = "0";
    engine.LoadScene("PaintScene");
    // The load has to be applied before the recorder is built, because StartLine describes the
    // screen the engine is on.
    engine.ApplyPendingLoad();
    std::ostringstream script;
    Recorder recorder(script, seed, kCanvasWidth, kCanvasHeight, StartLine(engine));
    for (const PointerState& frame : frames) {
        // Each pointer state is run and recorded once, in the same order and with a constant time
        // step, so the script describes the same frames the engine saw.
        engine.RunFrame(frame, kFixedFrameTime);
        recorder.RecordFrame(frame);
    }
    // Ends the recording before the script text is read below.
    recorder.Finish();
    // The pixels are copied into the result, since the engine and its controllers end with this
    // function.
    for (Controller* controller : engine.Controllers())
        if (auto* manager = dynamic_cast<ColoringBookManager*>(controller))
            return {script.str(), manager->canvas.pixels};
    // A fatal assertion cannot be used in a function that returns a value, so this records the
    // failure and hands back an empty canvas.
    ADD_FAILURE() << "no canvas on the painting screen";
    return {script.str(), {}};
}

TEST_F(PaintRun, ARecordingReplaysToTheIdenticalCanvas) {
    // Two idle frames come first, which the recorder must write as "frames 2". The flags that
    // follow read as pressed, held and released, then the position.
    std::vector<PointerState> frames{{}, {}};
    frames.push_back({true, true, false, {120.5f, 80.25f}});
    // The fractions test that positions survive being written as text. The remainder term makes
    // the path zigzag: y is 98.875, 117.5 and then 113.625 for the first three moves.
    for (int i = 1; i <= 12; ++i)
        frames.push_back({false, true, false, {120.5f + 23.5f * i, 80.25f + 11.125f * i + (i % 3) * 7.5f}});
    // The last move ends at (402.5, 213.75), so the release is 10 pixels further on and its own
    // position matters.
    frames.push_back({false, false, true, {402.5f, 223.75f}});
    frames.insert(frames.end(), 5, PointerState{});
    // A second stroke whose release follows the press directly, at a slightly different point and
    // with no move between them.
    frames.push_back({true, true, false, {700, 400}});
    frames.push_back({false, false, true, {705, 402}});
    frames.push_back({});

    RecordedSession session = RecordSession(folder / "session-data", 77, frames);
    // Two blank canvases would match as well, so the comparison at the end means something only if
    // the session painted.
    ASSERT_NE(session.canvas, WhiteCanvas()) << "the session painted nothing";
    EXPECT_TRUE(
        session.script.starts_with("# seed 77\n# screen 1024x576\nopen-picture -1 0\nframes 2\npress 120.5 80.25\n"))
        << session.script;

    // The replay must use the seed the session ran with. The dump is added after the recorded
    // lines, so it shows the canvas once the whole session has been replayed.
    RunResult run = RunPaintScript(session.script + "dump-canvas replay.raw\n", {"--seed", "77"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(PixelsMatch(ReadBytes("replay.raw"), session.canvas, kCanvasWidth));
}

}  // namespace
}  // namespace crayvelle::test
