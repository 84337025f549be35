#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "canvas/ColoringBookCanvas.h"
#include "tests/canvas/StampTestSupport.h"
#include "tests/support/CanvasStrings.h"

namespace crayvelle::test {
namespace {

constexpr PixelColor kWhite{255, 255, 255, 255};
constexpr PixelColor kBlack{0, 0, 0, 255};
constexpr PixelColor kRed{255, 0, 0, 255};
constexpr PixelColor kBlue{0, 0, 255, 255};

std::array<int, 4> Rgba(PixelColor c) {
    return {c.r, c.g, c.b, c.a};
}

enum class Stamp { Plain, Marker, Magic, Pattern };

const char* Name(Stamp stamp) {
    switch (stamp) {
        case Stamp::Plain: return "plain";
        case Stamp::Marker: return "marker";
        case Stamp::Magic: return "magic";
        case Stamp::Pattern: return "pattern";
    }
    return "";
}

constexpr std::array kAllStamps{Stamp::Plain, Stamp::Marker, Stamp::Magic, Stamp::Pattern};

// Every stamp changes a white pixel: red paint, red magic colour (blend or copy), a blue pattern.
void PrepareForStamp(ColoringBookCanvas& canvas, ScriptedRandom& random) {
    canvas.paintColor = kRed;
    canvas.magicColor = kRed;
    canvas.patternBrushBytes = {0, 0, 255, 255};
    canvas.customPatternWidth = 1;
    canvas.customPatternHeight = 1;
    canvas.random = &random;
}

void StampAt(ColoringBookCanvas& canvas, Stamp stamp, int x, int y) {
    switch (stamp) {
        case Stamp::Plain: canvas.DrawCircle(x, y); break;
        case Stamp::Marker: canvas.DrawAdditiveCircle(x, y); break;
        case Stamp::Magic: canvas.DrawMagicCircle(x, y); break;
        case Stamp::Pattern: canvas.DrawPatternCircle(x, y); break;
    }
}

struct FootprintCase {
    int radius;
    int pixels;
    int centreRowReach;  // the centre row and column span centre ± reach
};

TEST(CircleStamps, FootprintCoversTheStrictDiscOfEveryRadius) {
    const FootprintCase cases[] = {{0, 0, -1}, {1, 1, 0}, {2, 9, 1}, {3, 25, 2}, {8, 193, 7}};
    for (Stamp stamp : kAllStamps) {
        for (const FootprintCase& c : cases) {
            SCOPED_TRACE(std::string(Name(stamp)) + " radius " + std::to_string(c.radius));
            ColoringBookCanvas canvas = MakeCanvas(40, 40, kWhite);
            ScriptedRandom random({}, {0, 1});
            PrepareForStamp(canvas, random);
            canvas.brushSize = c.radius;
            const Bytes before = canvas.pixels;
            StampAt(canvas, stamp, 20, 20);
            EXPECT_EQ(CountChangedPixels(before, canvas.pixels), c.pixels);
            if (c.centreRowReach < 0) continue;
            const int in = c.centreRowReach;
            const int out = c.centreRowReach + 1;
            for (int sign : {-1, 1}) {
                EXPECT_NE(Rgba(PixelAt(canvas, 20 + sign * in, 20)), Rgba(kWhite));
                EXPECT_NE(Rgba(PixelAt(canvas, 20, 20 + sign * in)), Rgba(kWhite));
                EXPECT_EQ(Rgba(PixelAt(canvas, 20 + sign * out, 20)), Rgba(kWhite));
                EXPECT_EQ(Rgba(PixelAt(canvas, 20, 20 + sign * out)), Rgba(kWhite));
            }
        }
    }
}

TEST(CircleStamps, RadiusFourIsRoundAndNeverReachesTheRadius) {
    ColoringBookCanvas canvas = MakeCanvas(9, 9, kWhite);
    canvas.paintColor = kRed;
    canvas.brushSize = 4;
    canvas.DrawCircle(4, 4);
    EXPECT_TRUE(PixelsMatchRows(canvas.pixels, 9,
                                {"WWWWWWWWW",  //
                                 "WWRRRRRWW",  //
                                 "WRRRRRRRW",  //
                                 "WRRRRRRRW",  //
                                 "WRRRRRRRW",  //
                                 "WRRRRRRRW",  //
                                 "WRRRRRRRW",  //
                                 "WWRRRRRWW",  //
                                 "WWWWWWWWW"}));
}

struct ClipCase {
    int x;
    int y;
    int radius;
    std::vector<std::string> expected;
};

TEST(CircleStamps, StampsClipAtTheCanvasEdges) {
    const ClipCase cases[] = {
        {0, 0, 3, {"WWWWWW", "WWWWWW", "WWWWWW", "RRRWWW", "RRRWWW", "RRRWWW"}},
        {-2, 3, 3, {"RWWWWW", "RWWWWW", "RWWWWW", "RWWWWW", "RWWWWW", "WWWWWW"}},
        {5, 5, 2, {"WWWWRR", "WWWWRR", "WWWWWW", "WWWWWW", "WWWWWW", "WWWWWW"}},
        {-3, 2, 3, {"WWWWWW", "WWWWWW", "WWWWWW", "WWWWWW", "WWWWWW", "WWWWWW"}},
        {10, 10, 3, {"WWWWWW", "WWWWWW", "WWWWWW", "WWWWWW", "WWWWWW", "WWWWWW"}},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE("centre (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        ColoringBookCanvas canvas = MakeCanvas(6, 6, kWhite);
        canvas.paintColor = kRed;
        canvas.brushSize = c.radius;
        canvas.DrawCircle(c.x, c.y);
        EXPECT_TRUE(PixelsMatchRows(canvas.pixels, 6, c.expected));
    }
}

TEST(CircleStamps, AreaLockRefusesEveryLockByteButOne) {
    const std::uint8_t refusedBytes[] = {0, 2, 255};
    for (Stamp stamp : kAllStamps) {
        for (std::uint8_t refused : refusedBytes) {
            SCOPED_TRACE(std::string(Name(stamp)) + " lock byte " + std::to_string(refused));
            ColoringBookCanvas canvas = MakeCanvas(5, 5, kWhite);
            ScriptedRandom random({}, {1, 0});
            PrepareForStamp(canvas, random);
            canvas.brushSize = 2;
            canvas.useLockArea = true;
            canvas.lockMaskPixels.assign(canvas.pixels.size(), 0);
            for (std::size_t i = 0; i < canvas.lockMaskPixels.size(); i += 4) canvas.lockMaskPixels[i] = 1;
            // Only the first byte of the group counts.
            const std::size_t centre = 4 * (2 * 5 + 2);
            canvas.lockMaskPixels[centre] = refused;
            canvas.lockMaskPixels[centre + 1] = 1;
            const Bytes before = canvas.pixels;
            StampAt(canvas, stamp, 2, 2);
            EXPECT_EQ(Rgba(PixelAt(canvas, 2, 2)), Rgba(kWhite));
            EXPECT_EQ(CountChangedPixels(before, canvas.pixels), 8);
            if (stamp == Stamp::Magic) {
                EXPECT_EQ(random.ranges.size(), 8u);
            }
        }
    }
}

TEST(CircleStamps, WithoutTheAreaLockTheMaskIsNotRead) {
    for (Stamp stamp : kAllStamps) {
        SCOPED_TRACE(Name(stamp));
        ColoringBookCanvas canvas = MakeCanvas(5, 5, kWhite);
        ScriptedRandom random;
        PrepareForStamp(canvas, random);
        canvas.brushSize = 2;
        canvas.lockMaskPixels.clear();
        const Bytes before = canvas.pixels;
        StampAt(canvas, stamp, 2, 2);
        EXPECT_EQ(CountChangedPixels(before, canvas.pixels), 9);
    }
}

struct BlendCase {
    const char* name;
    PixelColor canvas;
    PixelColor paint;
    PixelColor expected;
};

TEST(MarkerBlend, OneStampMovesATenthOfTheGapRoundedDown) {
    const BlendCase cases[] = {
        {"white over transparent black", {0, 0, 0, 0}, kWhite, {25, 25, 25, 25}},
        {"black over white", kWhite, kBlack, {229, 229, 229, 255}},
        {"translucent red keeps the alpha", {0, 0, 0, 200}, {255, 0, 0, 128}, {12, 0, 0, 200}},
        {"fully transparent paint changes nothing", {100, 100, 100, 0}, {0, 0, 0, 0}, {100, 100, 100, 0}},
        {"rising channel stalls 9 below", {246, 246, 246, 255}, kWhite, {246, 246, 246, 255}},
        {"mixed channels", {245, 10, 0, 255}, {255, 0, 128, 255}, {246, 9, 12, 255}},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        ColoringBookCanvas canvas = MakeCanvas(3, 3, c.canvas);
        canvas.paintColor = c.paint;
        canvas.brushSize = 1;
        canvas.DrawAdditiveCircle(1, 1);
        EXPECT_EQ(Rgba(PixelAt(canvas, 1, 1)), Rgba(c.expected));
        EXPECT_EQ(Rgba(PixelAt(canvas, 0, 1)), Rgba(c.canvas));
    }
}

// Repeated stamps close a tenth of the gap each, rounded down: white over black stops at 246,
// black over white reaches 0.
TEST(MarkerBlend, RepeatedStampsCloseATenthOfTheGapEachUntilTheyStop) {
    struct Case {
        const char* name;
        PixelColor canvas;
        PixelColor paint;
        int start;
        int (*next)(int);
        int last;
    };
    const Case cases[] = {
        {"white over black", kBlack, kWhite, 0, [](int v) { return v + (255 - v) / 10; }, 246},
        {"black over white", kWhite, kBlack, 255, [](int v) { return v * 9 / 10; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColoringBookCanvas canvas = MakeCanvas(1, 1, c.canvas);
        canvas.paintColor = c.paint;
        canvas.brushSize = 1;
        int expected = c.start;
        for (int stamp = 1; stamp <= 80; ++stamp) {
            expected = c.next(expected);
            canvas.DrawAdditiveCircle(0, 0);
            ASSERT_EQ(Rgba(PixelAt(canvas, 0, 0)), (std::array<int, 4>{expected, expected, expected, 255}))
                << "after stamp " << stamp;
        }
        EXPECT_EQ(expected, c.last);
    }
}

TEST(MagicCircle, EachWrittenPixelDrawsOneBitInFootprintOrder) {
    ColoringBookCanvas canvas = MakeCanvas(5, 5, kWhite);
    ScriptedRandom random({1, 0, 0, 0, 1, 1, 0, 0, 1});
    canvas.random = &random;
    canvas.magicColor = kBlue;
    canvas.brushSize = 2;
    canvas.DrawMagicCircle(2, 2);
    // Rows from the bottom, each from the left: bit 1 blends a tenth toward blue, bit 0 copies it.
    const Legend legend{{'W', kWhite}, {'B', kBlue}, {'m', {229, 229, 255, 255}}};
    EXPECT_TRUE(PixelsMatchRows(canvas.pixels, 5, {"WWWWW", "WBBmW", "WBmmW", "WmBBW", "WWWWW"}, legend));
    EXPECT_EQ(random.ranges, (std::vector<std::pair<int, int>>(9, {0, 2})));
}

TEST(MagicCircle, NoBitIsDrawnForClippedOrLockedPixels) {
    ColoringBookCanvas canvas = MakeCanvas(6, 6, kWhite);
    ScriptedRandom random({0, 1, 1, 1, 0, 1, 1, 1});
    canvas.random = &random;
    canvas.magicColor = kBlue;
    canvas.brushSize = 3;
    canvas.useLockArea = true;
    canvas.lockMaskPixels.assign(canvas.pixels.size(), 0);
    for (std::size_t i = 0; i < canvas.lockMaskPixels.size(); i += 4) canvas.lockMaskPixels[i] = 1;
    canvas.lockMaskPixels[4 * (1 * 6 + 1)] = 0;
    canvas.DrawMagicCircle(0, 0);
    const Legend legend{{'W', kWhite}, {'B', kBlue}, {'m', {229, 229, 255, 255}}};
    EXPECT_TRUE(
        PixelsMatchRows(canvas.pixels, 6, {"WWWWWW", "WWWWWW", "WWWWWW", "mmmWWW", "mWBWWW", "BmmWWW"}, legend));
    EXPECT_EQ(random.ranges.size(), 8u);
}

// Pattern pixel i holds (i, 10 + i, 20 + i, 255).
Bytes NumberedPattern(int pixelCount) {
    Bytes bytes;
    for (int i = 0; i < pixelCount; ++i)
        bytes.insert(bytes.end(), {std::uint8_t(i), std::uint8_t(10 + i), std::uint8_t(20 + i), 255});
    return bytes;
}

std::array<int, 4> NumberedPatternPixel(int i) {
    return {i, 10 + i, 20 + i, 255};
}

TEST(PatternCircle, PatternTilesTheCanvasColumnByColumnFromTheBottomLeft) {
    ColoringBookCanvas canvas = MakeCanvas(12, 12, kWhite);
    canvas.patternBrushBytes = NumberedPattern(9);
    canvas.customPatternWidth = 3;
    canvas.customPatternHeight = 3;
    canvas.brushSize = 12;
    canvas.DrawPatternCircle(6, 6);
    for (int y = 2; y <= 6; ++y) {
        for (int x = 2; x <= 6; ++x) {
            SCOPED_TRACE("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")");
            EXPECT_EQ(Rgba(PixelAt(canvas, x, y)), NumberedPatternPixel((x % 3) * 3 + y % 3));
            EXPECT_EQ(Rgba(PixelAt(canvas, x + 3, y)), Rgba(PixelAt(canvas, x, y)));
            EXPECT_EQ(Rgba(PixelAt(canvas, x, y + 3)), Rgba(PixelAt(canvas, x, y)));
        }
    }
}

TEST(PatternCircle, NonSquarePatternIndexWrapsOnTheArrayLength) {
    struct Case {
        int x;
        int y;
        int patternPixel;
    };
    // Width 3, height 2: six pixels; offsets past the end wrap around.
    const Case cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 3}, {2, 2, 2}, {2, 1, 1}, {4, 3, 3}};
    ColoringBookCanvas canvas = MakeCanvas(6, 6, kWhite);
    canvas.patternBrushBytes = NumberedPattern(6);
    canvas.customPatternWidth = 3;
    canvas.customPatternHeight = 2;
    canvas.brushSize = 6;
    canvas.DrawPatternCircle(2, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE("pixel (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        EXPECT_EQ(Rgba(PixelAt(canvas, c.x, c.y)), NumberedPatternPixel(c.patternPixel));
    }
}

}  // namespace
}  // namespace crayvelle::test
