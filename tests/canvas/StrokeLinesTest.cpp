/*
 * Checks where four kinds of brush line put their stamps. Each line is drawn on one canvas, and
 * the matching circle is stamped by hand at the expected points on a second canvas with the same
 * settings. The pictures and the number of random draws must then agree. A last test checks one
 * marker line against fixed colours.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/ColoringBookCanvas.h"
#include "tests/canvas/StampTestSupport.h"
#include "tests/support/CanvasStrings.h"

namespace crayvelle::test {
namespace {

using Line = void (ColoringBookCanvas::*)(Vector2, Vector2);
using Circle = void (ColoringBookCanvas::*)(std::int32_t, std::int32_t);

// Pairs a line method with the circle it should stamp, held as member pointers so that one loop
// covers all the tools.
struct LineKind {
    const char* name;
    Line line;
    Circle circle;
};

const LineKind kLineKinds[] = {
    {"plain", &ColoringBookCanvas::DrawLine, &ColoringBookCanvas::DrawCircle},
    {"marker", &ColoringBookCanvas::DrawAdditiveLine, &ColoringBookCanvas::DrawAdditiveCircle},
    {"pattern", &ColoringBookCanvas::DrawLineWithPattern, &ColoringBookCanvas::DrawPatternCircle},
    {"magic", &ColoringBookCanvas::DrawMagicLine, &ColoringBookCanvas::DrawMagicCircle},
};

struct Point {
    int x;
    int y;
};

struct WalkCase {
    const char* name;
    Vector2 start;
    Vector2 end;
    int brushSize;
    std::vector<Point> stamps;
};

// The spacing is half the brush size, rounded down, and the line skips that many points before
// each stamp. Size 4 skips two, so a row from 0 to 10 is stamped at 2, 5 and 8. Size 3 skips one,
// which gives rows 1, 3, 5 and 7 on the steep line. A single point at size 4 ends before the first
// stamp is due. Start and end are cut toward zero first, so -0.5 becomes 0.
const WalkCase kWalkCases[] = {
    {"spacing 2 along row 0", {0, 0}, {10, 0}, 4, {{2, 0}, {5, 0}, {8, 0}}},
    {"every point at size 1",
     {0, 0},
     {10, 0},
     1,
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}}},
    {"end points truncated", {0.9f, 0.9f}, {3.9f, 0.2f}, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
    {"every second point", {0.9f, 0.9f}, {3.9f, 0.2f}, 2, {{1, 0}, {3, 0}}},
    {"backward and down", {10, 6}, {4, 3}, 2, {{9, 6}, {7, 5}, {5, 4}}},
    {"steep, end stamped", {2, 0}, {3, 7}, 3, {{2, 1}, {2, 3}, {3, 5}, {3, 7}}},
    {"single point at size 1", {3, 3}, {3, 3}, 1, {{3, 3}}},
    {"single point at size 4", {3, 3}, {3, 3}, 4, {}},
    {"negative start truncates toward zero", {-0.5f, 2}, {2.7f, 2}, 1, {{0, 2}, {1, 2}, {2, 2}}},
};

// The canvas keeps a pointer to the random source, so the caller's object must outlive it. The 16
// pattern bytes are 2 x 2 pixels of four bytes and must agree with the width and height set here.
ColoringBookCanvas LineCanvas(ScriptedRandom& random, int brushSize) {
    ColoringBookCanvas canvas = MakeCanvas(16, 10, {0, 0, 0, 255});
    canvas.paintColor = {255, 255, 255, 255};
    canvas.magicColor = {0, 255, 255, 255};
    canvas.patternBrushBytes = {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 100, 110, 120, 255};
    canvas.customPatternWidth = 2;
    canvas.customPatternHeight = 2;
    canvas.brushSize = brushSize;
    canvas.random = &random;
    return canvas;
}

// Each line must leave exactly what its own circle stamped at the expected points, in order, leaves;
// overlapping marker and magic circles show any missing, extra or shifted stamp.
TEST(StrokeLines, WalkStampsEverySpacingPlusOnePointFromTheStart) {
    for (const LineKind& kind : kLineKinds) {
        for (const WalkCase& c : kWalkCases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            ScriptedRandom lineRandom({}, {0, 1, 1});
            ColoringBookCanvas drawn = LineCanvas(lineRandom, c.brushSize);
            (drawn.*kind.line)(c.start, c.end);

            // A second source with the same cycle, so both canvases see the same draws from the
            // start. Sharing one would hand the circles the values that follow the line's.
            ScriptedRandom circleRandom({}, {0, 1, 1});
            ColoringBookCanvas expected = LineCanvas(circleRandom, c.brushSize);
            for (const Point& p : c.stamps) (expected.*kind.circle)(p.x, p.y);

            EXPECT_TRUE(PixelsMatch(drawn.pixels, expected.pixels, drawn.texWidth));
            // Catches a stamp that used up draws but left no visible change.
            EXPECT_EQ(lineRandom.ranges.size(), circleRandom.ranges.size());
        }
    }
}

// One marker stamp moves black a tenth of the way to white, 25.5 stored as 25. A pixel stamped
// twice would be brighter. The row is added last because the strings run from top to bottom and
// the line is on y = 0.
TEST(StrokeLines, SizeOneLinePaintsEachPixelOfTheRowOnce) {
    ScriptedRandom random;
    ColoringBookCanvas canvas = LineCanvas(random, 1);
    canvas.DrawAdditiveLine({0, 0}, {10, 0});
    const Legend legend{{'K', {0, 0, 0, 255}}, {'m', {25, 25, 25, 255}}};
    std::vector<std::string> rows(9, "KKKKKKKKKKKKKKKK");
    rows.push_back("mmmmmmmmmmmKKKKK");
    EXPECT_TRUE(PixelsMatchRows(canvas.pixels, 16, rows, legend));
}

}  // namespace
}  // namespace crayvelle::test
