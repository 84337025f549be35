#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "canvas/ColoringBookCanvas.h"
#include "tests/canvas/ReferenceFloodFill.h"
#include "tests/canvas/RegionTestSupport.h"

namespace crayvelle::test {
namespace {

constexpr PixelColor kBlue{0, 0, 255, 255};
constexpr PixelColor kWhite{255, 255, 255, 255};

using Search = void (ColoringBookCanvas::*)(std::int32_t, std::int32_t);

std::size_t PixelOffset(const ColoringBookCanvas& canvas, int x, int y) {
    return 4 * (static_cast<std::size_t>(y) * canvas.texWidth + x);
}

PixelColor PixelAt(const ColoringBookCanvas& canvas, int x, int y) {
    const std::uint8_t* p = &canvas.pixels[PixelOffset(canvas, x, y)];
    return {p[0], p[1], p[2], p[3]};
}

// A 2 × 2 pattern, column by column, none of whose colours lies within the threshold of white.
void UseTwoByTwoPattern(ColoringBookCanvas& canvas) {
    canvas.customPatternWidth = 2;
    canvas.customPatternHeight = 2;
    canvas.patternBrushBytes = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 255};
}

PixelColor TwoByTwoPatternAt(int x, int y) {
    static const PixelColor colors[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {0, 0, 0, 255}};
    return colors[(x % 2) * 2 + (y % 2)];
}

TEST(CompareThreshold, MatchesUpToADifferenceOf128) {
    struct Case {
        std::uint8_t a, b;
        bool matches;
    };
    const Case cases[] = {{255, 127, true}, {255, 126, false}, {0, 128, true},   {0, 129, false},
                          {128, 0, true},   {129, 0, false},   {200, 200, true}, {0, 255, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ColoringBookCanvas::CompareThreshold(c.a, c.b), c.matches) << int(c.a) << " vs " << int(c.b);
}

TEST(ColorFill, NeighbourMustMatchTheStartColourInAllFourChannels) {
    struct Case {
        const char* name;
        PixelColor start;
        PixelColor neighbour;
        bool accepted;
    };
    const Case cases[] = {
        {"grey 127 everywhere next to white", kWhite, {127, 127, 127, 127}, true},
        {"red 126 next to white", kWhite, {126, 255, 255, 255}, false},
        {"green 126 next to white", kWhite, {255, 126, 255, 255}, false},
        {"blue 126 next to white", kWhite, {255, 255, 126, 255}, false},
        {"alpha 126 next to white", kWhite, {255, 255, 255, 126}, false},
        {"grey 128 next to black", {0, 0, 0, 255}, {128, 128, 128, 255}, true},
        {"red 129 next to black", {0, 0, 0, 255}, {129, 0, 0, 255}, false},
        {"alpha 127 next to opaque black", {0, 0, 0, 255}, {0, 0, 0, 127}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColoringBookCanvas canvas = CanvasWithPixels({"sn"}, {{'s', c.start}, {'n', c.neighbour}});
        canvas.paintColor = {1, 2, 3, 4};
        canvas.FloodFillWithTreshold(0, 0);
        if (c.accepted) {
            EXPECT_TRUE(PixelsMatchRows(canvas.pixels, 2, {"pp"}, {{'p', canvas.paintColor}}));
            EXPECT_EQ(LockRows(canvas), std::vector<std::string>{"##"});
        } else {
            EXPECT_TRUE(PixelsMatchRows(canvas.pixels, 2, {"sn"}, {{'s', c.start}, {'n', c.neighbour}}));
            EXPECT_EQ(LockRows(canvas), std::vector<std::string>{".."});
        }
    }
}

struct RegionCase {
    const char* name;
    std::vector<std::string> canvas;
    int x, y;
    std::vector<std::string> painted;
    std::vector<std::string> locked;
};

TEST(ColorFill, PaintsAndClaimsExactlyTheMatchingRegion) {
    const RegionCase cases[] = {
        {"inside a ring",
         {"WWWWWWW", "WRRRRRW", "WRWWWRW", "WRWWWRW", "WRRRRRW", "WWWWWWW"},
         3, 2,
         {"WWWWWWW", "WRRRRRW", "WRBBBRW", "WRBBBRW", "WRRRRRW", "WWWWWWW"},
         {".......", ".......", "..###..", "..###..", ".......", "......."}},
        {"outside a ring",
         {"WWWWWWW", "WRRRRRW", "WRWWWRW", "WRWWWRW", "WRRRRRW", "WWWWWWW"},
         0, 0,
         {"BBBBBBB", "BRRRRRB", "BRWWWRB", "BRWWWRB", "BRRRRRB", "BBBBBBB"},
         {"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#######"}},
        {"inside a ring touching only at corners",
         {"WWWWWWW", "WWWRWWW", "WWRWRWW", "WRWWWRW", "WWRWRWW", "WWWRWWW", "WWWWWWW"},
         3, 3,
         {"WWWWWWW", "WWWRWWW", "WWRBRWW", "WRBBBRW", "WWRBRWW", "WWWRWWW", "WWWWWWW"},
         {".......", ".......", "...#...", "..###..", "...#...", ".......", "......."}},
        {"a region of two pixels",
         {"RRRR", "RWWR", "RRRR"},
         1, 1,
         {"RRRR", "RBBR", "RRRR"},
         {"....", ".##.", "...."}},
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ColoringBookCanvas canvas = CanvasWithPixels(c.canvas);
        canvas.paintColor = kBlue;
        canvas.FloodFillWithTreshold(c.x, c.y);
        EXPECT_TRUE(PixelsMatchRows(canvas.pixels, canvas.texWidth, c.painted));
        EXPECT_EQ(LockRows(canvas), c.locked);
        EXPECT_TRUE(OnlyLockBytesSet(canvas.lockMaskPixels));
    }
}

// White lines one pixel wide on every odd row and column (rows counted from the bottom),
// black between; `line` draws the lines.
std::vector<std::string> GridRows(int width, int height, char line) {
    std::vector<std::string> rows;
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) row += (x % 2 == 1 || y % 2 == 1) ? line : 'K';
        rows.push_back(row);
    }
    return rows;
}

// The lock rows of a fill that locks exactly the pixels it paints blue.
std::vector<std::string> LockWherePainted(const std::vector<std::string>& painted) {
    std::vector<std::string> rows = painted;
    for (std::string& row : rows)
        for (char& c : row) c = c == 'B' ? '#' : '.';
    return rows;
}

TEST(ColorFill, BrokenUpRegionsAndRegionsOnTheEdgesPaintLockAndMarkExactlyTheirPixels) {
    struct Case {
        const char* name;
        std::vector<std::string> canvas;
        int x, y;
        std::vector<std::string> painted;
        PixelRect changed;
    };
    const std::string longRun(130, 'W');
    const Case cases[] = {
        {"1-pixel grid", GridRows(7, 5, 'W'), 3, 1, GridRows(7, 5, 'B'), {0, 0, 7, 5}},
        {"1-pixel grid wider than 64 pixels", GridRows(70, 5, 'W'), 35, 3, GridRows(70, 5, 'B'), {0, 0, 70, 5}},
        {"noise touching only at corners",
         {"WKWWK", "KWKWW", "WWKKW", "KKWKW"},
         0, 1,
         {"WKWWK", "KBKWW", "BBKKW", "KKWKW"},
         {0, 1, 2, 3}},
        {"snake along three edges, start one past the top right corner",
         {"KKKWW", "WWKKW", "WKKWW", "WWWWK"},
         5, 4,
         {"KKKBB", "BBKKB", "BKKBB", "BBBBK"},
         {0, 0, 5, 4}},
        {"start one past the top edge",
         {"WWKWW", "KWKWK", "WWKKW"},
         1, 3,
         {"BBKWW", "KBKWK", "BBKKW"},
         {0, 0, 2, 3}},
        {"start one past the right edge",
         {"KKW", "WKW", "WKW", "WWW"},
         3, 2,
         {"KKB", "BKB", "BKB", "BBB"},
         {0, 0, 3, 4}},
        {"run across 64-pixel words, started in its second word",
         {longRun + "KWWW"},
         100, 0,
         {std::string(130, 'B') + "KWWW"},
         {0, 0, 130, 1}},
        {"short run after a long one, start one past the right edge",
         {longRun + "KWWW"},
         134, 0,
         {longRun + "KBBB"},
         {131, 0, 134, 1}},
    };
    for (const Case& c : cases) {
        // The map left by earlier strokes: none yet, or one of the canvas's size holding other bytes.
        for (bool earlierMap : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (earlierMap ? ", over an earlier map" : ", no earlier map"));
            ColoringBookCanvas canvas = CanvasWithPixels(c.canvas);
            if (earlierMap) canvas.lockMaskPixels.assign(canvas.pixels.size(), 5);
            canvas.paintColor = kBlue;
            canvas.FloodFillWithTreshold(c.x, c.y);
            EXPECT_TRUE(PixelsMatchRows(canvas.pixels, canvas.texWidth, c.painted));
            ASSERT_EQ(canvas.lockMaskPixels.size(), canvas.pixels.size());
            EXPECT_EQ(LockRows(canvas), LockWherePainted(c.painted));
            EXPECT_TRUE(OnlyLockBytesSet(canvas.lockMaskPixels));
            EXPECT_EQ(canvas.ChangedRect(), c.changed);
        }
    }
}

TEST(ColorFill, OnAPageTheOutlineDecidesTheRegionWhateverTheCanvasShows) {
    ColoringBookCanvas page = PageWithOutline({"WWKWW", "WWKWW", "WWKWW"});
    page.pixels = CanvasFromRows({"RGWYW", "WBWWR", "KWWGW"}).bytes;
    page.paintColor = kBlue;
    page.FloodFillMaskOnlyWithThreshold(0, 1);
    EXPECT_TRUE(PixelsMatchRows(page.pixels, 5, {"BBWYW", "BBWWR", "BBWGW"}));
    EXPECT_EQ(LockRows(page), (std::vector<std::string>{"##...", "##...", "##..."}));
}

TEST(ColorFill, EarlyExitWhenTheStartAlreadyHoldsThePaintColour) {
    struct Case {
        const char* name;
        bool onPage;
        PixelColor start;
        bool exits;
    };
    const Case cases[] = {
        {"blank canvas, start is the paint colour", false, kBlue, true},
        {"blank canvas, start differs in alpha only", false, {0, 0, 255, 254}, false},
        {"page, outline pixel is the paint colour", true, kBlue, true},
        {"page, outline pixel differs in red only", true, {1, 0, 255, 255}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> rows{"sss", "sss"};
        const Legend legend{{'s', c.start}};
        ColoringBookCanvas canvas = c.onPage ? PageWithOutline(rows, legend) : CanvasWithPixels(rows, legend);
        if (c.onPage) canvas.pixels = CanvasFromRows({"RRR", "RRR"}).bytes;
        const Bytes before = canvas.pixels;
        const Bytes earlierMask(canvas.pixels.size(), 7);
        canvas.lockMaskPixels = earlierMask;
        canvas.paintColor = kBlue;

        c.onPage ? canvas.FloodFillMaskOnlyWithThreshold(1, 0) : canvas.FloodFillWithTreshold(1, 0);

        if (c.exits) {
            EXPECT_EQ(canvas.pixels, before);
            EXPECT_EQ(canvas.lockMaskPixels, earlierMask);
        } else {
            EXPECT_TRUE(PixelsMatchRows(canvas.pixels, 3, {"BBB", "BBB"}));
            EXPECT_EQ(LockRows(canvas), (std::vector<std::string>{"###", "###"}));
        }
    }
}

TEST(ColorFill, StartWithoutMatchingNeighbourPaintsNothingAndClearsTheMap) {
    ColoringBookCanvas canvas = CanvasWithPixels({"KKK", "KWK", "KKK"});
    const Bytes before = canvas.pixels;
    canvas.lockMaskPixels.assign(canvas.pixels.size(), 1);
    canvas.paintColor = kBlue;
    canvas.FloodFillWithTreshold(1, 1);
    EXPECT_EQ(canvas.pixels, before);
    EXPECT_EQ(canvas.lockMaskPixels, Bytes(before.size(), 0));
}

// The matching region is exactly the rectangle x = 0 … 39, y = 0 … 29, either as the whole
// canvas or fenced in by black on a larger canvas.
ColoringBookCanvas FortyByThirtyRegion(int width, int height, bool onPage) {
    ColoringBookCanvas canvas;
    canvas.texWidth = width;
    canvas.texHeight = height;
    Bytes region(static_cast<std::size_t>(width) * height * 4, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x >= 40 || y >= 30) std::fill_n(&region[PixelOffset(canvas, x, y)], 3, 0);
    canvas.useLockArea = onPage;
    if (onPage) {
        canvas.maskPixels = region;
        canvas.pixels.assign(region.size(), 255);
    } else {
        canvas.pixels = region;
    }
    UseTwoByTwoPattern(canvas);
    return canvas;
}

TEST(DrawPoint, WritesThePaintColourAtAByteIndexWhateverTheLock) {
    ColoringBookCanvas canvas = CanvasWithPixels({"WWW"});
    canvas.useLockArea = true;
    canvas.lockMaskPixels.assign(canvas.pixels.size(), 0);
    canvas.paintColor = kBlue;
    canvas.DrawPoint(4);
    EXPECT_TRUE(PixelsMatchRows(canvas.pixels, 3, {"WBW"}));
}

TEST(PatternFill, LeavesThePixelsThatFindAllNeighboursClaimedUnpainted) {
    struct Case {
        const char* name;
        int width, height;
        bool onPage;
        int unpainted;
    };
    const Case cases[] = {
        {"blank canvas of exactly 40 x 30", 40, 30, false, 70},
        {"blank canvas, region fenced in black", 48, 36, false, 70},
        {"page of exactly 40 x 30, lock on", 40, 30, true, 71},
        {"page, region fenced in black, lock on", 48, 36, true, 71},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColoringBookCanvas canvas = FortyByThirtyRegion(c.width, c.height, c.onPage);
        const Bytes before = canvas.pixels;
        c.onPage ? canvas.FloodFillPatternMaskOnlyWithThreshold(20, 15) : canvas.FloodFillPatternWithTreshold(20, 15);

        int unpainted = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const std::size_t offset = PixelOffset(canvas, x, y);
                if (x >= 40 || y >= 30) {
                    ASSERT_TRUE(std::equal(&before[offset], &before[offset + 4], &canvas.pixels[offset]))
                        << "fence pixel (" << x << ", " << y << ") changed";
                    continue;
                }
                const bool expectUnpainted =
                    y == 29 || ((x == 0 || x == 39) && y <= 14) || (c.onPage && x == 20 && y == 15);
                const PixelColor expected = expectUnpainted ? kWhite : TwoByTwoPatternAt(x, y);
                ASSERT_EQ(PixelAt(canvas, x, y), expected) << "pixel (" << x << ", " << y << ")";
                unpainted += expectUnpainted;
            }
        }
        EXPECT_EQ(unpainted, c.unpainted);
    }
}

TEST(PatternFill, HasNoEarlyExitAndRepeatsTheSearch) {
    ColoringBookCanvas page = PageWithOutline({"WWK", "WWK"});
    UseTwoByTwoPattern(page);
    page.FloodFillPatternMaskOnlyWithThreshold(0, 0);
    const Bytes claimed = page.lockMaskPixels;
    page.lockMaskPixels.assign(claimed.size(), 0);
    page.FloodFillPatternMaskOnlyWithThreshold(0, 0);
    EXPECT_EQ(page.lockMaskPixels, claimed);
    EXPECT_EQ(LockRows(page), (std::vector<std::string>{"##.", "##."}));
}

// Which pixels the pattern fill paints depends on the breadth-first order wherever two
// wavefronts reach a pixel together: behind a post, around a hole, along a spiral, against the
// canvas's edges. Every start of every region, lock on and off, judged on the canvas and on
// the outline, gives the bytes and lock bytes of the straightforward search.
TEST(PatternFill, WhereWavefrontsMeetPaintsWhatTheBreadthFirstOrderPaints) {
    struct Shape {
        const char* name;
        std::vector<std::string> rows;
    };
    const Shape shapes[] = {
        {"a post in an open field", {"WWWWWWW", "WWWWWWW", "WWWKWWW", "WWWKWWW", "WWWWWWW"}},
        {"a frame around a hole with a post inside",
         {"WWWWWWWWW", "WKKKKKKKW", "WKWWWWWKW", "WKWWKWWKW", "WKWWWWWKW", "WKKKKKKKW", "WWWWWWWWW"}},
        {"a spiral",
         {"WWWWWWWWWW", "KKKKKKKKKW", "WWWWWWWWKW", "WKKKKKKWKW", "WKWWWWKWKW", "WKWKKWKWKW", "WKWWKWWWKW",
          "WKKKKKKKKW", "WWWWWWWWWW"}},
        {"combs touching every edge", {"WKWKWKWKW", "WWWWWWWWW", "KWKWKWKWK", "WWWWWWWWW", "WKWKWKWKW"}},
        {"a diagonal line and a gap", {"WWWWWWW", "KWWWWWW", "WKWWWWW", "WWKWWWW", "WWWWWWW", "WWWWKWW"}},
        {"a maze of corridors",
         {"WWWKWWWWW", "KKWKWKKKW", "WWWWWKWWW", "WKKKKKWKK", "WWWKWWWWW", "KKWKWKKKW", "WWWWWKWWW"}},
    };
    for (const Shape& shape : shapes) {
        for (const bool onPage : {false, true}) {
            for (const bool useLockArea : {false, true}) {
                const int width = static_cast<int>(shape.rows[0].size());
                const int height = static_cast<int>(shape.rows.size());
                for (int start = 0; start < width * height; ++start) {
                    const int x = start % width, y = start / width;
                    SCOPED_TRACE(::testing::Message() << shape.name << (onPage ? ", on the outline" : ", on the canvas")
                                                      << (useLockArea ? ", lock on" : ", lock off") << ", start (" << x
                                                      << ", " << y << ")");
                    ColoringBookCanvas canvas = onPage ? PageWithOutline(shape.rows) : CanvasWithPixels(shape.rows);
                    canvas.useLockArea = useLockArea;
                    canvas.lockMaskPixels.assign(canvas.pixels.size(), 0);
                    // Some of its colours match white and some do not, so a painted start may or
                    // may not be claimed again.
                    canvas.customPatternWidth = 3;
                    canvas.customPatternHeight = 2;
                    canvas.patternBrushBytes = {200, 200, 200, 255, 0, 0, 0, 255,   10, 20, 30, 40,
                                                255, 255, 0,   255, 9, 9, 9, 9,     250, 250, 250, 255};
                    ColoringBookCanvas reference = canvas;
                    onPage ? canvas.FloodFillPatternMaskOnlyWithThreshold(x, y) : canvas.FloodFillPatternWithTreshold(x, y);
                    ReferenceFloodFill(reference, ReferenceSearch::PatternFill, onPage, x, y);
                    ASSERT_TRUE(PixelsMatch(canvas.pixels, reference.pixels, width));
                    ASSERT_EQ(LockRows(canvas), LockRows(reference));
                }
            }
        }
    }
}

TEST(PatternBucketCircle, WritesOnePixelThroughTheLockGate) {
    struct Case {
        const char* name;
        bool useLockArea;
        std::uint8_t lockByte;
        bool hasPattern;
        bool painted;
    };
    const Case cases[] = {
        {"lock off", false, 0, true, true},
        {"lock on, lock byte 1", true, 1, true, true},
        {"lock on, lock byte 0", true, 0, true, false},
        {"lock on, lock byte 2", true, 2, true, false},
        {"no pattern chosen yet", false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColoringBookCanvas canvas = CanvasWithPixels({"WWW", "WWW"});
        if (c.hasPattern) UseTwoByTwoPattern(canvas);
        canvas.useLockArea = c.useLockArea;
        canvas.lockMaskPixels.assign(canvas.pixels.size(), 0);
        canvas.lockMaskPixels[PixelOffset(canvas, 1, 0)] = c.lockByte;
        canvas.DrawPatternPaintBucketCircle(1, 0);
        const Legend legend{{'W', kWhite}, {'p', TwoByTwoPatternAt(1, 0)}};
        EXPECT_TRUE(PixelsMatchRows(canvas.pixels, 3, {"WWW", c.painted ? "WpW" : "WWW"}, legend));
    }
}

TEST(PatternBucketCircle, IgnoresPixelsOffTheCanvas) {
    ColoringBookCanvas canvas = CanvasWithPixels({"WW", "WW"});
    UseTwoByTwoPattern(canvas);
    const Bytes before = canvas.pixels;
    const std::pair<int, int> offCanvas[] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}};
    for (auto [x, y] : offCanvas) canvas.DrawPatternPaintBucketCircle(x, y);
    EXPECT_EQ(canvas.pixels, before);
}

// Every search started one past the right or top edge (texture coordinate 1), or before the
// left or bottom edge, behaves as if started on the nearest canvas pixel.
TEST(RegionSearches, StartOffTheCanvasIsClampedToTheNearestPixel) {
    struct SearchCase {
        const char* name;
        Search search;
        bool onPage;
    };
    const SearchCase searches[] = {
        {"colour fill", &ColoringBookCanvas::FloodFillWithTreshold, false},
        {"page colour fill", &ColoringBookCanvas::FloodFillMaskOnlyWithThreshold, true},
        {"pattern fill", &ColoringBookCanvas::FloodFillPatternWithTreshold, false},
        {"page pattern fill", &ColoringBookCanvas::FloodFillPatternMaskOnlyWithThreshold, true},
        {"area lock", &ColoringBookCanvas::CreateAreaLockMask, true},
    };
    struct StartCase {
        int x, y, clampedX, clampedY;
    };
    const StartCase starts[] = {{6, 1, 5, 1}, {2, 4, 2, 3}, {6, 4, 5, 3}, {-1, -3, 0, 0}, {-2, 4, 0, 3}};
    const std::vector<std::string> rows{"RRRRRY", "WWWWWY", "WWWWWY", "GGWWWY"};
    for (const SearchCase& s : searches) {
        for (const StartCase& start : starts) {
            SCOPED_TRACE(::testing::Message() << s.name << " from (" << start.x << ", " << start.y << ")");
            ColoringBookCanvas canvas = s.onPage ? PageWithOutline(rows) : CanvasWithPixels(rows);
            UseTwoByTwoPattern(canvas);
            canvas.paintColor = kBlue;
            ColoringBookCanvas clamped = canvas;
            (canvas.*s.search)(start.x, start.y);
            (clamped.*s.search)(start.clampedX, start.clampedY);
            EXPECT_TRUE(PixelsMatch(canvas.pixels, clamped.pixels, 6));
            EXPECT_EQ(LockRows(canvas), LockRows(clamped));
            EXPECT_NE(LockRows(canvas), LockRows(PageWithOutline(rows))) << "the search claimed nothing";
        }
    }
}

// Deterministic canvases of colours on both sides of the threshold, so that regions have
// ragged edges, holes and single-pixel bridges.
Bytes NoiseCanvas(int width, int height, std::uint32_t seed, int whiteShare) {
    static const PixelColor palette[] = {{128, 128, 128, 255}, {126, 126, 126, 255}, {0, 0, 0, 255},
                                      {255, 0, 0, 255},     {0, 0, 0, 0},         {127, 127, 127, 127}};
    Bytes bytes(static_cast<std::size_t>(width) * height * 4);
    std::uint32_t state = seed;
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        state = state * 1664525u + 1013904223u;
        const std::uint32_t roll = (state >> 8) % 100;
        const PixelColor c = static_cast<int>(roll) < whiteShare ? kWhite : palette[roll % 6];
        bytes[i] = c.r;
        bytes[i + 1] = c.g;
        bytes[i + 2] = c.b;
        bytes[i + 3] = c.a;
    }
    return bytes;
}

// Every pixel that differs between the two canvases lies inside the rectangle marked changed.
::testing::AssertionResult ChangesLieInside(const Bytes& after, const Bytes& before, int width, PixelRect marked) {
    for (std::size_t i = 0; i < after.size(); ++i) {
        const auto pixel = static_cast<int>(i / 4);
        const int x = pixel % width, y = pixel / width;
        if (after[i] != before[i] && !(x >= marked.left && x < marked.right && y >= marked.bottom && y < marked.top))
            return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") changed outside the marked rectangle";
    }
    return ::testing::AssertionSuccess();
}

TEST(RegionSearches, GiveTheSameBytesAsTheStraightforwardBreadthFirstSearch) {
    struct CanvasCase {
        const char* name;
        int width, height;
        std::uint32_t seed;
        int whiteShare;
    };
    const CanvasCase canvases[] = {
        {"all white", 31, 17, 1, 100}, {"mostly white noise", 37, 23, 2, 70}, {"half white noise", 40, 30, 3, 50},
        {"sparse white noise", 29, 31, 4, 30}, {"one row", 53, 1, 5, 80}, {"one column", 1, 41, 6, 80},
        {"65 % white noise", 70, 45, 7, 65}, {"one word wide", 64, 20, 8, 65}, {"one short of a word", 63, 20, 9, 70},
        {"two words and two pixels", 130, 12, 10, 65},
    };
    struct SearchCase {
        const char* name;
        Search search;
        ReferenceSearch reference;
        bool onMask;
    };
    const SearchCase searches[] = {
        {"colour fill", &ColoringBookCanvas::FloodFillWithTreshold, ReferenceSearch::ColorFill, false},
        {"page colour fill", &ColoringBookCanvas::FloodFillMaskOnlyWithThreshold, ReferenceSearch::ColorFill, true},
        {"pattern fill", &ColoringBookCanvas::FloodFillPatternWithTreshold, ReferenceSearch::PatternFill, false},
        {"page pattern fill", &ColoringBookCanvas::FloodFillPatternMaskOnlyWithThreshold, ReferenceSearch::PatternFill,
         true},
        {"area lock", &ColoringBookCanvas::LockAreaFillWithThresholdMaskOnly, ReferenceSearch::AreaLock, true},
    };
    // A paint colour within the threshold of white repaints pixels that the search judges.
    const PixelColor paints[] = {kBlue, {250, 250, 250, 255}};
    for (const CanvasCase& c : canvases) {
        for (const SearchCase& s : searches) {
            for (bool useLockArea : {false, true}) {
                for (PixelColor paint : paints) {
                    const std::pair<int, int> starts[] = {
                        {0, 0}, {c.width / 2, c.height / 2}, {c.width - 1, c.height - 1}, {c.width / 3, c.height - 1}};
                    for (auto [x, y] : starts) {
                        SCOPED_TRACE(std::string(c.name) + ", " + s.name + (useLockArea ? ", lock on" : ", lock off") +
                                     ", paint red " + std::to_string(paint.r) + ", start (" + std::to_string(x) + ", " +
                                     std::to_string(y) + ")");
                        ColoringBookCanvas canvas;
                        canvas.texWidth = c.width;
                        canvas.texHeight = c.height;
                        canvas.pixels = NoiseCanvas(c.width, c.height, c.seed, c.whiteShare);
                        canvas.maskPixels = NoiseCanvas(c.width, c.height, c.seed + 100, c.whiteShare);
                        canvas.lockMaskPixels.assign(canvas.pixels.size(), 3);
                        canvas.useLockArea = useLockArea;
                        canvas.paintColor = paint;
                        // Three columns of two pixels: the lookup wraps on the array length.
                        canvas.customPatternWidth = 3;
                        canvas.customPatternHeight = 2;
                        canvas.patternBrushBytes = {200, 200, 200, 255, 0, 0, 0, 255,   10, 20, 30, 40,
                                                    255, 255, 0,   255, 9, 9, 9, 9,     250, 250, 250, 255};
                        ColoringBookCanvas reference = canvas;
                        (canvas.*s.search)(x, y);
                        ReferenceFloodFill(reference, s.reference, s.onMask, x, y);
                        ASSERT_TRUE(PixelsMatch(canvas.pixels, reference.pixels, c.width));
                        ASSERT_TRUE(ChangesLieInside(canvas.pixels, NoiseCanvas(c.width, c.height, c.seed, c.whiteShare),
                                                     c.width, canvas.ChangedRect()));
                        ASSERT_EQ(LockRows(canvas), LockRows(reference));
                        ASSERT_TRUE(canvas.lockMaskPixels == reference.lockMaskPixels);
                    }
                }
            }
        }
    }
}

// The searches keep their working memory and clear only what the one before them set, so one
// search after another on the same canvas, of every kind, from small regions to large, on a
// canvas that changes size and with lock bytes written from outside in between, must still give
// what fresh searches give.
TEST(RegionSearches, OneAfterAnotherGiveTheSameBytesAsTheStraightforwardSearch) {
    struct SearchCase {
        Search search;
        ReferenceSearch reference;
        bool onMask;
    };
    const SearchCase searches[] = {
        {&ColoringBookCanvas::FloodFillWithTreshold, ReferenceSearch::ColorFill, false},
        {&ColoringBookCanvas::FloodFillMaskOnlyWithThreshold, ReferenceSearch::ColorFill, true},
        {&ColoringBookCanvas::FloodFillPatternWithTreshold, ReferenceSearch::PatternFill, false},
        {&ColoringBookCanvas::FloodFillPatternMaskOnlyWithThreshold, ReferenceSearch::PatternFill, true},
        {&ColoringBookCanvas::LockAreaFillWithThresholdMaskOnly, ReferenceSearch::AreaLock, true},
    };
    const PixelColor paints[] = {kBlue, {250, 250, 250, 255}, {0, 0, 0, 0}, {126, 130, 200, 255}};
    struct Size {
        int width, height, whiteShare;
    };
    const Size sizes[] = {{70, 45, 80}, {70, 45, 55}, {130, 12, 90}, {33, 60, 65}};
    ColoringBookCanvas canvas;
    canvas.customPatternWidth = 3;
    canvas.customPatternHeight = 2;
    canvas.patternBrushBytes = {200, 200, 200, 255, 0, 0, 0, 255, 10, 20, 30, 40,
                                255, 255, 0, 255, 9, 9, 9, 9, 250, 250, 250, 255};
    std::uint32_t state = 12;
    auto pick = [&](int count) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(count));
    };
    for (std::size_t round = 0; round < 4 * std::size(sizes); ++round) {
        const Size& size = sizes[round / 4];
        if (round % 4 == 0) {
            canvas.texWidth = size.width;
            canvas.texHeight = size.height;
            canvas.pixels = NoiseCanvas(size.width, size.height, static_cast<std::uint32_t>(round), size.whiteShare);
            canvas.maskPixels = NoiseCanvas(size.width, size.height, static_cast<std::uint32_t>(round) + 50, size.whiteShare);
        }
        for (int k = 0; k < 12; ++k) {
            const SearchCase& s = searches[pick(5)];
            const int x = pick(size.width), y = pick(size.height);
            SCOPED_TRACE(::testing::Message() << "round " << round << ", search " << k << " from (" << x << ", " << y
                                              << ")");
            canvas.useLockArea = pick(2) == 0;
            canvas.paintColor = paints[pick(4)];
            if (pick(6) == 0) canvas.lockMaskPixels[4 * static_cast<std::size_t>(pick(size.width * size.height))] = 7;
            ColoringBookCanvas reference = canvas;
            (canvas.*s.search)(x, y);
            ReferenceFloodFill(reference, s.reference, s.onMask, x, y);
            ASSERT_TRUE(PixelsMatch(canvas.pixels, reference.pixels, size.width));
            ASSERT_EQ(LockRows(canvas), LockRows(reference));
            ASSERT_TRUE(canvas.lockMaskPixels == reference.lockMaskPixels);
        }
    }
}

}  // namespace
}  // namespace crayvelle::test
