// The mirror brush's line in scripted runs on the real painting screen: it shows on the screen
// while the brush is chosen and never in the picture: not in the canvas, its history, its stored
// entry nor the camera's JPEG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "backends/image_codecs/JpegDecoder.h"
#include "backends/image_codecs/PngCodec.h"
#include "backends/sqlite_store/SqlitePreferencesStore.h"
#include "support/MemoryLog.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/CanvasStrings.h"

namespace crayvelle::test {
namespace {

// At the canvas's own size the screen pixel is the canvas pixel; the line lies on the middle
// columns, and these rows are clear of the tool bars.
constexpr int kWidth = 1024;
// The centre line runs between columns 511 and 512, so this is the first column to its right.
// Mirroring sends column x to 1023 - x, which swaps 511 and 512.
constexpr int kCentre = kWidth / 2;
constexpr int kLowRow = 150;
constexpr int kHighRow = 450;

// Judges by the darkest of the three colour channels and ignores alpha. With a tolerance of 8, a
// pixel whose lowest channel is 247 still counts as white and 246 does not.
bool White(PixelColor c, int tolerance = 0) {
    return std::min({c.r, c.g, c.b}) >= 255 - tolerance;
}

// Pixels of the middle columns between the rows that are not white.
int MarkedOnTheCentre(const Texture& picture, int tolerance = 0) {
    // Looks at columns 510 to 513 on rows 150 to 449, so the highest possible count is 4 * 300 =
    // 1200. The tests' threshold of 300 is a quarter of that, which leaves room for the gaps
    // between dashes.
    int marked = 0;
    for (int y = kLowRow; y < kHighRow; ++y)
        for (int x = kCentre - 2; x < kCentre + 2; ++x) marked += !White(picture.ReadPixel(x, y), tolerance);
    return marked;
}

// Dumps the canvas before the stroke, after it and after its undo, along with the two history
// snapshots. The redo comes before the close, so the stroke is back on the canvas when the run
// ends.
constexpr const char* kMirrorStroke =
    "call OnMirrorButtonClicked\n"
    "frames 1\n"
    "dump-canvas chosen.raw\n"
    "press 100 300\nmove 130 320\nmove 200 260\nrelease 200 260\n"
    "frames 1\n"
    "dump-canvas painted.raw\n"
    "dump-buffer undoPixels[0] undo0.raw\n"
    "dump-buffer undoPixels[1] undo1.raw\n"
    "screenshot painted.png\n"
    "call OnUndoButtonClicked\n"
    "frames 1\n"
    "dump-canvas undone.raw\n"
    "call OnRedoButtonClicked\n"
    "frames 1\n"
    "close\n";

class MirrorLineRun : public AppRun {
protected:
    // Opens a blank picture under the key "mirrorline", which is the key Stored() is later asked
    // for, and lets one frame pass before the test's own commands.
    RunResult RunPainting(const std::string& text, std::vector<std::string> extra = {}) {
        // The screen size fixes the mapping from screen to canvas pixels that the column checks
        // depend on, so it is passed in every run of this fixture.
        extra.insert(extra.begin(), {"--screen", "1024x576"});
        return RunScript("open-picture -1 mirrorline\nframes 1\n" + text, extra, AppControllers());
    }
    Texture Screenshot(const std::string& file) const { return PngCodec().DecodeFile(File(file)); }
    std::string Stored(const std::string& key) const {
        // Opens the data directory afresh and reads what the finished run left there. The log is
        // declared first so that it outlives the store that was given it.
        MemoryLog log;
        SqlitePreferencesStore store(DataDir(), log);
        return store.GetString(key);
    }
    // The app's own screens, with the painting screen's tool preview taken out.
    std::string ScreensWithoutPreview() const {
        // The copy without overwrite throws if a target file already exists, so this can be called
        // once per test folder. The scenes folder must be flat, because copy_file does not take a
        // directory.
        const std::filesystem::path dir = folder / "no-preview";
        std::filesystem::create_directories(dir);
        for (const auto& entry : std::filesystem::directory_iterator(CRAYVELLE_SOURCE_DIR "/assets/scenes"))
            std::filesystem::copy_file(entry.path(), dir / entry.path().filename());
        // The temporary stream is closed at the end of this statement, before the same file is
        // written again below.
        nlohmann::json paint = nlohmann::json::parse(std::ifstream(dir / "PaintScene.json"));
        for (nlohmann::json& object : paint["objects"])
            if (object["name"] == "PaintingBoard") {
                // Both the board's children and the toolPreview key of its first controller are
                // taken out. The controller is picked by position, so putting another one first in
                // the scene would leave the key in place.
                object.erase("children");
                object["controllers"][0].erase("toolPreview");
            }
        std::ofstream(dir / "PaintScene.json") << paint.dump();
        return dir.string();
    }
};

TEST_F(MirrorLineRun, ShowsWhileTheMirrorBrushIsChosenAndGoesWithThePencil) {
    RunResult run = RunPainting(
        "screenshot before.png\n"
        "call OnMirrorButtonClicked\n"
        "frames 1\n"
        "screenshot mirror.png\n"
        "dump-canvas mirror.raw\n"
        "call OnPencilButtonClicked\n"
        "frames 1\n"
        "screenshot pencil.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(MarkedOnTheCentre(Screenshot("before.png")), 0);
    const Texture mirror = Screenshot("mirror.png");
    // A solid line two columns wide would mark 600 pixels here, so more than 300 still allows for
    // gaps.
    EXPECT_GT(MarkedOnTheCentre(mirror), 300) << "a dashed line on the middle columns";
    // This row has to fall on a dash. Changing the dash length or its starting point can move a
    // gap here and fail the colour check.
    const PixelColor line = mirror.ReadPixel(kCentre, 300);
    EXPECT_TRUE(line.b > line.r && line.r > 100)
        << "a soft blue the picture shows through: " << int(line.r) << ", " << int(line.g) << ", " << int(line.b);
    // Columns 516 and 507 are a mirrored pair (1023 - 516 = 507), so the line is held to the same
    // limit on both sides.
    EXPECT_TRUE(White(mirror.ReadPixel(kCentre + 4, 300)) && White(mirror.ReadPixel(kCentre - 5, 300)));
    EXPECT_EQ(MarkedOnTheCentre(Screenshot("pencil.png")), 0);
    const std::vector<std::uint8_t> canvas = ReadBytes("mirror.raw");
    EXPECT_TRUE(PixelsMatch(canvas, std::vector<std::uint8_t>(canvas.size(), 255), kWidth))
        << "the picture stays white";
}

// The same run with the preview taken out of the screen is the run before it existed.
TEST_F(MirrorLineRun, AStrokeItsHistoryAndItsEntryAreTheSameBytesWithoutThePreview) {
    const std::vector<std::string> dumps{"chosen.raw", "painted.raw", "undo0.raw", "undo1.raw", "undone.raw"};
    RunResult without = RunPainting(kMirrorStroke, {"--scenes", ScreensWithoutPreview()});
    ASSERT_EQ(without.exitCode, 0) << without.err;
    std::vector<std::vector<std::uint8_t>> expected;
    // The second run writes dumps with the same names, so the first run's bytes are read into
    // memory before it starts.
    for (const std::string& dump : dumps) expected.push_back(ReadBytes(dump));
    const std::string entry = Stored("mirrorline");
    const Texture plain = Screenshot("painted.png");
    ASSERT_FALSE(entry.empty());
    // Without this the second run would find the first run's entry under the same key and would
    // not start from the blank picture.
    std::filesystem::remove_all(DataDir());

    RunResult with = RunPainting(kMirrorStroke);
    ASSERT_EQ(with.exitCode, 0) << with.err;
    for (std::size_t i = 0; i < dumps.size(); ++i) EXPECT_EQ(ReadBytes(dumps[i]), expected[i]) << dumps[i];
    EXPECT_EQ(Stored("mirrorline"), entry);
    const Texture lined = Screenshot("painted.png");
    int differing = 0;
    for (int y = 0; y < lined.Height(); ++y)
        for (int x = 0; x < lined.Width(); ++x) {
            if (lined.ReadPixel(x, y) == plain.ReadPixel(x, y)) continue;
            ++differing;
            // Doubling avoids the half pixel in the centre, 511.5. Columns 510 and 513 give 3 and
            // pass, while 514 gives 5 and fails. The assertion ends the test at the first stray
            // pixel instead of reporting each one.
            ASSERT_LE(std::abs(2 * x - (kWidth - 1)), 3)
                << "the screens differ off the line at (" << x << ", " << y << ")";
        }
    EXPECT_GT(differing, 300) << "the line is on the screen with the preview";
}

TEST_F(MirrorLineRun, TheCamerasPictureLeavesTheLineOutWhileTheScreenKeepsIt) {
    RunResult run = RunPainting(
        "call OnMirrorButtonClicked\n"
        "frames 1\n"
        "tap Camera\n"
        "frames 80\n"
        "screenshot after.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::filesystem::path> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DataDir()) / "data"))
        pictures.push_back(entry.path());
    // Exactly one file must be there before the first is decoded; an empty folder would make the
    // index below invalid.
    ASSERT_EQ(pictures.size(), 1u);
    const std::vector<std::uint8_t> jpeg = ReadFileBytes(pictures[0].string());
    const Texture picture = JpegDecoder().Decode(jpeg, pictures[0].string());
    ASSERT_EQ(picture.Width(), kWidth);
    // JPEG is lossy, so an exact comparison with 255 could fail on a plain white picture.
    EXPECT_EQ(MarkedOnTheCentre(picture, 8), 0) << "JPEG leaves white within a few steps of white";
    EXPECT_GT(MarkedOnTheCentre(Screenshot("after.png")), 300) << "the line is back on the screen";
}

}  // namespace
}  // namespace crayvelle::test
