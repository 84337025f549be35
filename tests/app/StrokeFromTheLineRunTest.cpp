// Strokes that begin on a printed line, in scripted runs on colouring page 0: the stroke paints
// the first region it moves into, exactly as if it had been pressed there, and a press on the
// line that never moves into a region paints nothing.
#include <gtest/gtest.h>

#include "tests/app/AppTestSupport.h"
#include "tests/canvas/ReferenceFloodFill.h"
#include "tests/support/CanvasStrings.h"

namespace crayvelle::test {

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 576;
// Inside the sun of page 0.
constexpr int kInsideX = 276;
constexpr int kInsideY = 396;

class StrokeFromTheLineRun : public AppRun {
protected:
    // At the canvas's own size the screen pixel under the pointer is the canvas pixel; the half
    // pixel keeps the sample off the pixel's edge.
    RunResult RunPageScript(const std::string& text) {
        return RunScript("open-picture 0 line\n" + text, {"--screen", "1024x576"}, AppControllers());
    }

    std::vector<std::uint8_t> Outline() {
        RunResult run = RunPageScript("dump-buffer maskPixels outline.raw\n");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return ReadBytes("outline.raw");
    }
};

bool IsInk(const std::vector<std::uint8_t>& outline, int x, int y) { return outline[4 * (y * kWidth + x) + 3] > 128; }

// The first pixel of the line left of the point inside, so the line pixel and the point inside
// lie on one row with nothing but the sun between them.
int LineLeftOf(const std::vector<std::uint8_t>& outline, int x, int y) {
    while (x > 0 && !IsInk(outline, x, y)) --x;
    return x;
}

std::string At(const char* command, int x, int y) {
    return std::string(command) + " " + std::to_string(x) + ".5 " + std::to_string(y) + ".5\n";
}

Bytes RegionAround(const Bytes& outline, int x, int y) { return ReferenceRegionAround(outline, kWidth, kHeight, x, y); }

TEST_F(StrokeFromTheLineRun, AStrokePressedOnTheLinePaintsTheRegionItMovesIntoAsIfPressedThere) {
    const std::vector<std::uint8_t> outline = Outline();
    const int lineX = LineLeftOf(outline, kInsideX, kInsideY);
    ASSERT_TRUE(IsInk(outline, lineX, kInsideY)) << "the sun has a line to its left";
    const std::string rest = At("move", kInsideX + 12, kInsideY + 6) + At("release", kInsideX + 12, kInsideY + 6);

    RunResult fromLine = RunPageScript("dump-canvas before.raw\n" + At("press", lineX, kInsideY) +
                                       At("move", lineX, kInsideY) + At("move", kInsideX, kInsideY) + rest +
                                       "dump-canvas fromLine.raw\ndump-state fromLine.json\n");
    ASSERT_EQ(fromLine.exitCode, 0) << fromLine.err;
    RunResult inside = RunPageScript(At("press", kInsideX, kInsideY) + rest + "dump-canvas inside.raw\n");
    ASSERT_EQ(inside.exitCode, 0) << inside.err;

    const std::vector<std::uint8_t> before = ReadBytes("before.raw"), painted = ReadBytes("fromLine.raw");
    EXPECT_TRUE(PixelsMatch(painted, ReadBytes("inside.raw"), kWidth)) << "the same bytes as the stroke begun inside";
    const Bytes sun = RegionAround(outline, kInsideX, kInsideY);
    int changed = 0, outside = 0;
    for (std::size_t i = 0; i < painted.size(); i += 4) {
        if (std::equal(&painted[i], &painted[i] + 4, &before[i])) continue;
        ++changed;
        outside += sun[i] != 1;
    }
    EXPECT_GT(changed, 500);
    EXPECT_EQ(outside, 0) << "only the sun is painted";
    EXPECT_EQ(ReadJson("fromLine.json")["undoCount"], 2);
}

TEST_F(StrokeFromTheLineRun, APressOnTheLineThatNeverEntersARegionPaintsNothing) {
    const std::vector<std::uint8_t> outline = Outline();
    const int lineX = LineLeftOf(outline, kInsideX, kInsideY);
    RunResult run = RunPageScript("dump-canvas before.raw\n" + At("press", lineX, kInsideY) +
                                  At("release", lineX, kInsideY) + "dump-canvas after.raw\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(PixelsMatch(ReadBytes("after.raw"), ReadBytes("before.raw"), kWidth));
}

TEST_F(StrokeFromTheLineRun, AStickerPressedOnTheLineIsStillPlacedThere) {
    const std::vector<std::uint8_t> outline = Outline();
    const int lineX = LineLeftOf(outline, kInsideX, kInsideY);
    RunResult run = RunPageScript("frames 1\ncall OnStickerButtonClicked\ndump-canvas before.raw\n" +
                                  At("press", lineX, kInsideY) + At("release", lineX, kInsideY) +
                                  "dump-canvas after.raw\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(PixelsMatch(ReadBytes("after.raw"), ReadBytes("before.raw"), kWidth));
}

}  // namespace
}  // namespace crayvelle::test
