// The mirror brush in scripted runs: what it paints on one side appears mirrored about the
// canvas's vertical centre line, each half locked to its own region on a colouring page, and
// undo takes both halves back at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/AppTestSupport.h"
#include "tests/canvas/ReferenceFloodFill.h"
#include "tests/support/CanvasStrings.h"

namespace crayvelle::test {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 576;

class MirrorBrushRun : public AppRun {
protected:
    // At the canvas's own size the screen pixel under the pointer is the canvas pixel.
    RunResult RunMirrorScript(const std::string& text) {
        return RunScript(text, {"--screen", "1024x576"}, AppControllers());
    }
};

std::vector<std::uint8_t> Mirrored(const std::vector<std::uint8_t>& canvas) {
    std::vector<std::uint8_t> mirrored(canvas.size());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 4; ++c)
                mirrored[4 * (y * kWidth + x) + c] = canvas[4 * (y * kWidth + (kWidth - 1 - x)) + c];
    return mirrored;
}

Bytes RegionAround(const Bytes& outline, int x, int y) { return ReferenceRegionAround(outline, kWidth, kHeight, x, y); }

TEST_F(MirrorBrushRun, AStrokeOnTheLeftIsPaintedMirroredAndUndoneAsOneStep) {
    RunResult run = RunMirrorScript(
        "open-picture -1 m\n"
        "call OnMirrorButtonClicked\n"
        "press 100 300\nmove 130 320\nmove 200 260\nrelease 200 260\n"
        "dump-canvas painted.raw\n"
        "dump-state state.json\n"
        "call OnUndoButtonClicked\n"
        "dump-canvas undone.raw\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::uint8_t> painted = ReadBytes("painted.raw");
    const std::vector<std::uint8_t> white(static_cast<std::size_t>(kWidth) * kHeight * 4, 255);
    ASSERT_EQ(painted.size(), white.size());
    EXPECT_NE(painted, white);
    EXPECT_TRUE(PixelsMatch(painted, Mirrored(painted), kWidth)) << "the canvas equals its own mirror image";
    const nlohmann::json state = ReadJson("state.json");
    EXPECT_EQ(state["drawMode"], 6);
    EXPECT_EQ(state["undoCount"], 2) << "both halves are one step";
    EXPECT_TRUE(PixelsMatch(ReadBytes("undone.raw"), white, kWidth));
}

TEST_F(MirrorBrushRun, ItsButtonChoosesItAndAPressPlaysItsOwnSound) {
    RunResult run = RunMirrorScript(
        "open-picture -1 m\n"
        "tap Mirror\n"
        "press 100 300\nrelease 100 300\n"
        "dump-state state.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json state = ReadJson("state.json");
    EXPECT_EQ(state["drawMode"], 6);
    std::vector<std::string> heard;
    for (const auto& sound : state["sounds"])
        if (!sound["loop"].get<bool>()) heard.push_back(sound["clip"]);
    EXPECT_EQ(heard, (std::vector<std::string>{"click", "mirror"}));
}

// On page 0 the press is inside the sun and the mirrored press in the sky; the stroke leaves
// the sun, and its mirror image runs into the house's chimney.
TEST_F(MirrorBrushRun, OnAColouringPageEachHalfKeepsToTheRegionItsOwnPressFound) {
    const int pressX = 276, pressY = 396;
    RunResult run = RunMirrorScript(
        "open-picture 0 mirrorpage\n"
        "call OnMirrorButtonClicked\n"
        "dump-canvas before.raw\n"
        "press 276 396\nmove 300 410\nmove 350 400\nmove 420 390\nmove 480 380\nrelease 480 380\n"
        "dump-canvas after.raw\n"
        "dump-canvas after.png\n"
        "dump-buffer maskPixels outline.raw\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::uint8_t> before = ReadBytes("before.raw"), after = ReadBytes("after.raw");
    const std::vector<std::uint8_t> outline = ReadBytes("outline.raw");
    const Bytes drawnSide = RegionAround(outline, pressX, pressY);
    const Bytes mirroredSide = RegionAround(outline, kWidth - 1 - pressX, pressY);
    ASSERT_NE(drawnSide, mirroredSide) << "the presses must find different regions";
    int inDrawn = 0, inMirrored = 0, outside = 0;
    for (std::size_t i = 0; i < after.size(); i += 4) {
        if (std::equal(&after[i], &after[i] + 4, &before[i])) continue;
        const bool drawn = drawnSide[i] == 1, mirrored = mirroredSide[i] == 1;
        inDrawn += drawn;
        inMirrored += mirrored && !drawn;
        outside += !drawn && !mirrored;
    }
    EXPECT_GT(inDrawn, 100);
    EXPECT_GT(inMirrored, 100) << "the mirrored half paints in the region under the mirrored press";
    EXPECT_EQ(outside, 0) << "no paint crosses an outline on either side";
}

}  // namespace
}  // namespace crayvelle::test
