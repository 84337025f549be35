/*
 * Checks the two tools that stamp an image onto the canvas. DrawSticker copies ready-made brush
 * bytes and ignores the area lock, while DrawSprayBrush first rebuilds its stamp from a source
 * texture and then paints under the lock. One spray press draws a mirror bit, a tilt angle and
 * then one bit for each pixel it paints, and the tests script those draws to know the result. Both
 * tools place the stamp by half its width and push it back inside the canvas, with row 1 as the
 * lowest row when pushed up from below.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "canvas/ColoringBookCanvas.h"
#include "platform/Texture.h"
#include "tests/canvas/StampTestSupport.h"
#include "tests/support/CanvasStrings.h"

namespace crayvelle::test {
namespace {

constexpr PixelColor kWhite{255, 255, 255, 255};

// As the sticker picker leaves the brush data.
void SetSticker(ColoringBookCanvas& canvas, int width, int height, Bytes bytes) {
    // Call this after the canvas has its size, because the two limits come from it. They are the
    // largest left column and bottom row at which the sticker still fits, and turn negative for a
    // sticker larger than the canvas. Half the width is cut to a whole number, so 3 gives 1.
    canvas.stickerBytes = std::move(bytes);
    canvas.stickerWidth = width;
    canvas.stickerHeight = height;
    canvas.stickerWidthHalf = static_cast<int>(width * 0.5f);
    canvas.texWidthMinusStickerWidth = canvas.texWidth - width;
    canvas.texHeightMinusStickerHeight = canvas.texHeight - height;
}

Bytes SolidBytes(int width, int height, PixelColor color) {
    Bytes bytes(static_cast<std::size_t>(width) * height * 4);
    Fill(bytes, color);
    return bytes;
}

// A press position and the lower-left corner where the sticker should land, with y counted from
// the bottom row.
struct CoverCase {
    int px;
    int py;
    int left;
    int bottom;
};

TEST(Sticker, CentredByHalfWidthAndShiftedInwardAtTheEdges) {
    // 40 x 40 on a 100 x 60 canvas; the lowest row a sticker reaches is 1.
    const CoverCase cases[] = {{5, 5, 0, 1},     {99, 59, 60, 20}, {50, 30, 30, 10}, {20, 21, 0, 1}, {21, 20, 1, 1},
                               {79, 30, 59, 10}, {80, 39, 60, 19}, {5, 59, 0, 20},   {99, 0, 60, 1}};
    // The corner is the press minus 20, held within columns 0 to 60 and rows 1 to 20. A press at
    // (99, 59) gives (79, 39) and is moved to (60, 20); a press at (21, 20) gives (1, 0) and is
    // lifted to (1, 1).
    for (const CoverCase& c : cases) {
        SCOPED_TRACE("pressed at (" + std::to_string(c.px) + ", " + std::to_string(c.py) + ")");
        ColoringBookCanvas canvas = MakeCanvas(100, 60, kWhite);
        SetSticker(canvas, 40, 40, SolidBytes(40, 40, {255, 0, 0, 255}));
        canvas.DrawSticker(c.px, c.py);
        int wrong = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x) {
                const bool inside = x >= c.left && x < c.left + 40 && y >= c.bottom && y < c.bottom + 40;
                // White has green 255 and the red sticker has green 0, so this one channel tells
                // whether the pixel was painted.
                const bool painted = PixelAt(canvas, x, y).g == 0;
                // The count goes up for each mismatch but just the first three are printed, so a
                // shifted sticker does not flood the output.
                if (inside != painted && wrong++ < 3) ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
            }
        EXPECT_EQ(wrong, 0);
    }
}

// Half the width, 2, is subtracted on both axes, so a press at (6, 5) puts the corner at (4, 3)
// and fills rows 3 and 4. Half the height would have given rows 4 and 5. The strings list the top
// row first, so those are the seventh and sixth.
TEST(Sticker, HalfWidthCentresBothAxesOfANonSquareSticker) {
    ColoringBookCanvas canvas = MakeCanvas(12, 10, kWhite);
    SetSticker(canvas, 4, 2, SolidBytes(4, 2, {255, 0, 0, 255}));
    canvas.DrawSticker(6, 5);
    EXPECT_TRUE(PixelsMatchRows(canvas.pixels, 12,
                                {"WWWWWWWWWWWW", "WWWWWWWWWWWW", "WWWWWWWWWWWW", "WWWWWWWWWWWW", "WWWWWWWWWWWW",
                                 "WWWWRRRRWWWW", "WWWWRRRRWWWW", "WWWWWWWWWWWW", "WWWWWWWWWWWW", "WWWWWWWWWWWW"}));
}

TEST(Sticker, TransparentPixelsSkipAndOthersOverwriteAllFourBytesThroughTheLock) {
    const Legend legend{
        {'W', kWhite}, {'.', {0, 0, 0, 0}}, {'t', {10, 20, 30, 77}}, {'R', {255, 0, 0, 255}}, {'g', {0, 200, 0, 1}}};
    ColoringBookCanvas canvas = MakeCanvas(7, 5, kWhite);
    canvas.useLockArea = true;
    // A mask of zeros closes the whole canvas, so each pixel that changes shows the sticker
    // passing through the lock.
    canvas.lockMaskPixels.assign(canvas.pixels.size(), 0);
    // The alphas 77 and 1 must arrive as they are: a pixel is copied whole unless its alpha is 0,
    // and nothing is blended. Half of width 3 is 1, so the press at (3, 2) puts the corner at (2,
    // 1).
    SetSticker(canvas, 3, 2, CanvasFromRows({"t.R", ".gt"}, legend).bytes);
    canvas.DrawSticker(3, 2);
    EXPECT_TRUE(PixelsMatchRows(canvas.pixels, 7, {"WWWWWWW", "WWWWWWW", "WWtWRWW", "WWWgtWW", "WWWWWWW"}, legend));
}

TEST(Sticker, BrushLargerThanTheCanvasIsCutAtTheEdges) {
    struct Case {
        int px;
        int py;
        int left;
        int bottom;
    };
    // The sticker is 12 wide, so half is 6 and the upper limit is 10 - 12 = -2. A press at 5 gives
    // -1, which is below zero and becomes column 0 and row 1. A press at 9 gives 3, which is past
    // the limit and becomes -2, so the first two sticker columns and rows fall outside.
    const Case cases[] = {{5, 5, 0, 1}, {9, 9, -2, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pressed at (" + std::to_string(c.px) + ", " + std::to_string(c.py) + ")");
        ColoringBookCanvas canvas = MakeCanvas(10, 10, kWhite);
        // Each sticker pixel carries its own column in red and row in green, times 20. The highest
        // is 11 * 20 = 220, which fits a byte, so any canvas pixel tells which sticker pixel it
        // received.
        Bytes bytes;
        for (int r = 0; r < 12; ++r)
            for (int col = 0; col < 12; ++col)
                bytes.insert(bytes.end(), {std::uint8_t(col * 20), std::uint8_t(r * 20), 100, 255});
        SetSticker(canvas, 12, 12, bytes);
        canvas.DrawSticker(c.px, c.py);
        // Still 10 * 10 * 4 bytes: cutting at the edges must not grow the buffer.
        ASSERT_EQ(canvas.pixels.size(), 400u);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const PixelColor p = PixelAt(canvas, x, y);
                // Row 0 stays untouched in the first case. Blue shows it, being 255 on the canvas
                // and 100 in the sticker. In the second case the corner is negative and this
                // branch is not taken.
                if (y < c.bottom) {
                    EXPECT_EQ(p.b, 255) << "pixel (" << x << ", " << y << ") should stay white";
                    continue;
                }
                EXPECT_EQ(p.r, (x - c.left) * 20) << "pixel (" << x << ", " << y << ")";
                EXPECT_EQ(p.g, (y - c.bottom) * 20) << "pixel (" << x << ", " << y << ")";
            }
    }
}

// The spray source: '#' and 'h' paint (any alpha but 0), '.' does not.
Texture SprayImage(const std::vector<std::string>& rows) {
    const Legend legend{{'#', {90, 90, 90, 255}}, {'h', {10, 10, 10, 40}}, {'.', {0, 0, 0, 0}}};
    StringCanvas image = CanvasFromRows(rows, legend);
    Texture texture(image.width, image.height);
    texture.LoadRawTextureData(image.bytes);
    // With point sampling a resize picks one source pixel for each target pixel. Painted and empty
    // pixels then stay distinct, with no half-transparent edge between them.
    texture.filterMode = FilterMode::Point;
    return texture;
}

// Locked positions count y from the bottom, while the expected rows list the top first. The draw
// count includes the two for mirror and tilt.
struct SprayCase {
    const char* name;
    int px;
    int py;
    std::vector<std::pair<int, int>> lockedOut;
    std::vector<std::string> expected;
    std::size_t draws;
};

// Size 2 gives a 4 x 4 stamp, the same size as the source, and with no mirror or tilt it lands
// unchanged. It has eight painted pixels, so an unlocked press draws 2 + 8 = 10 times.
TEST(Spray, EachPaintedPixelDrawsOneBitInRowOrder) {
    const SprayCase cases[] = {
        {"centre",
         5,
         5,
         {},
         {"WWWWWWWWWW", "WWWWWWWWWW", "WWWWWWWWWW", "WWWmWWSWWW", "WWWWSmWWWW", "WWWmWWWWWW", "WWWmSWSWWW",
          "WWWWWWWWWW", "WWWWWWWWWW", "WWWWWWWWWW"},
         10},
        {"locked pixels keep their bytes and draw nothing",
         5,
         5,
         {{4, 3}, {5, 5}},
         {"WWWWWWWWWW", "WWWWWWWWWW", "WWWWWWWWWW", "WWWSWWmWWW", "WWWWmWWWWW", "WWWSWWWWWW", "WWWmWWSWWW",
          "WWWWWWWWWW", "WWWWWWWWWW", "WWWWWWWWWW"},
         8},
        {"bottom-left corner clamps to column 0 and row 1",
         0,
         0,
         {},
         {"WWWWWWWWWW", "WWWWWWWWWW", "WWWWWWWWWW", "WWWWWWWWWW", "WWWWWWWWWW", "mWWSWWWWWW", "WSmWWWWWWW",
          "mWWWWWWWWW", "mSWSWWWWWW", "WWWWWWWWWW"},
         10},
        {"top-right corner clamps to the last columns and rows",
         9,
         9,
         {},
         {"WWWWWWmWWS", "WWWWWWWSmW", "WWWWWWmWWW", "WWWWWWmSWS", "WWWWWWWWWW", "WWWWWWWWWW", "WWWWWWWWWW",
          "WWWWWWWWWW", "WWWWWWWWWW", "WWWWWWWWWW"},
         10},
    };
    // Bit 0 writes the paint colour, 'S'. Bit 1 moves each channel a tenth of the way toward it
    // and drops the fraction, giving 'm': green goes from 255 toward 40 as 255 - 21.5 = 233.5,
    // stored as 233.
    const Legend legend{{'W', kWhite}, {'S', {200, 40, 0, 255}}, {'m', {249, 233, 229, 255}}};
    for (const SprayCase& c : cases) {
        SCOPED_TRACE(c.name);
        ColoringBookCanvas canvas = MakeCanvas(10, 10, kWhite);
        canvas.paintColor = {200, 40, 0, 255};
        canvas.brushSize = 2;
        // The bits run from the bottom row up, left to right. For the centre press, "##.h" lands
        // on row 3 and takes 1, 0, 0, so columns 3, 4 and 6 become m, S, S.
        canvas.sprayModeBrush = std::make_shared<Texture>(SprayImage({"#..#", ".h#.", "#...", "##.h"}));
        canvas.useLockArea = true;
        canvas.lockMaskPixels.assign(canvas.pixels.size(), 0);
        // The first byte of each mask pixel decides, and 1 means it may be painted. The canvas is
        // opened here and the case's pixels are closed again below.
        for (std::size_t i = 0; i < canvas.lockMaskPixels.size(); i += 4) canvas.lockMaskPixels[i] = 1;
        // A closed pixel uses up no bit, so the later pixels move up in the script. With (4, 3)
        // closed, column 6 takes the 0 meant for column 4 and the next row takes the 0 after it.
        for (auto [x, y] : c.lockedOut) canvas.lockMaskPixels[4 * (y * 10 + x)] = 0;
        // No mirror, no tilt, then the pixel bits.
        ScriptedRandom random({0, 0, 1, 0, 0, 1, 0, 1, 1, 0});
        canvas.random = &random;
        canvas.DrawSprayBrush(c.px, c.py);
        EXPECT_TRUE(PixelsMatchRows(canvas.pixels, 10, c.expected, legend));
        EXPECT_EQ(random.ranges.size(), c.draws);
    }
}

// A mirror bit of 1 flips left to right, and the angle is in whole degrees.
struct RebuildCase {
    int mirrorBit;
    int angle;
    int brushSize;
};

// The order shows in the result because a mirror reverses the direction of a tilt. The angles
// include both ends of what can be drawn, -40 and 39, as the upper bound of 40 is excluded.
TEST(Spray, RebuildResizesThenMirrorsThenTiltsInThatOrder) {
    const RebuildCase cases[] = {{0, 0, 2}, {1, 0, 2}, {0, 25, 3}, {1, -40, 5}, {1, 39, 4}};
    for (const RebuildCase& c : cases) {
        SCOPED_TRACE("mirror " + std::to_string(c.mirrorBit) + ", angle " + std::to_string(c.angle) + ", size " +
                     std::to_string(c.brushSize));
        ColoringBookCanvas canvas = MakeCanvas(30, 20, kWhite);
        canvas.brushSize = c.brushSize;
        auto source = std::make_shared<Texture>(SprayImage({"##..h", "#.h.#", "..###"}));
        // Replaces the point filter set by SprayImage, so the resize blends neighbouring pixels.
        source->filterMode = FilterMode::Bilinear;
        canvas.sprayModeBrush = source;
        // The source is kept to compare at the end. It must stay unchanged, because each rebuild
        // has to start from the full image and not from an already tilted one.
        const Bytes sourceBefore(source->Bytes().begin(), source->Bytes().end());
        ScriptedRandom random({c.mirrorBit, c.angle});
        canvas.random = &random;
        canvas.ReadSprayModeTexture();

        const int side = 2 * c.brushSize;
        // The expected stamp is built from the same helpers, so this test checks their order and
        // arguments and leaves their pixels to the helpers' own tests. The 4 x 3 source becomes a
        // square, for size 3 one of 6 x 6.
        TexturePtr expected =
            ColoringBookCanvas::ResizeTexture(*ColoringBookCanvas::DuplicateTexture(*source), side, side);
        if (c.mirrorBit == 1) expected = ColoringBookCanvas::FlipTexture(*expected, false);
        expected = ColoringBookCanvas::RotateTexture(*expected, static_cast<float>(c.angle));

        EXPECT_EQ(random.ranges, (std::vector<std::pair<int, int>>{{0, 2}, {-40, 40}}));
        EXPECT_EQ(canvas.sprayModeWidth, side);
        EXPECT_EQ(canvas.sprayModeHeight, side);
        EXPECT_EQ(canvas.sprayModeWidthHalf, c.brushSize);
        EXPECT_EQ(canvas.texWidthMinusSprayModeWidth, 30 - side);
        EXPECT_EQ(canvas.texHeightMinusSprayModeHeight, 20 - side);
        EXPECT_TRUE(
            PixelsMatch(canvas.sprayModeBrushBytes, Bytes(expected->Bytes().begin(), expected->Bytes().end()), side));
        EXPECT_EQ(Bytes(source->Bytes().begin(), source->Bytes().end()), sourceBefore);
    }
}

// Accepts either direction, both ends included, since a channel may have to rise or fall to reach
// the paint colour.
bool Between(int value, int from, int to) {
    return from <= to ? value >= from && value <= to : value >= to && value <= from;
}

TEST(Spray, WrittenPixelsTakeThePaintColourOrMoveTowardItAndNothingElseChanges) {
    const PixelColor paint{30, 200, 90, 255};
    struct Case {
        int px;
        int py;
        int mirrorBit;
        int angle;
    };
    // A 16 x 16 stamp fits around each of these presses without being pushed inward. For (30, 9)
    // it covers columns 22 to 37 and rows 1 to 16.
    const Case cases[] = {{24, 20, 1, 23}, {12, 30, 0, -31}, {30, 9, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pressed at (" + std::to_string(c.px) + ", " + std::to_string(c.py) + ")");
        ColoringBookCanvas canvas = MakeCanvas(48, 40, kWhite);
        // Neighbouring pixels all differ, so a write in the wrong place shows. The values stay
        // within a byte, the largest being 47 * 5 = 235. Alpha ends at 147, so an untouched pixel
        // cannot pass for solid paint, which has 255.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 48; ++x) {
                std::uint8_t* p = &canvas.pixels[4 * (y * 48 + x)];
                p[0] = std::uint8_t(x * 5);
                p[1] = std::uint8_t(y * 6);
                p[2] = std::uint8_t((x + y) * 2);
                p[3] = std::uint8_t(100 + x);
            }
        canvas.useLockArea = true;
        canvas.lockMaskPixels.assign(canvas.pixels.size(), 0);
        // Lays 0, 1 and 2 in diagonal stripes. The 2 shows that a pixel opens at exactly 1 and not
        // at any value above zero.
        for (int i = 0; i < 48 * 40; ++i) canvas.lockMaskPixels[4 * i] = std::uint8_t((i % 48 + 2 * (i / 48)) % 3);
        canvas.paintColor = paint;
        canvas.brushSize = 8;
        std::vector<std::string> rows;
        // A disc of radius 7 around (8, 7) with holes where x + y is a multiple of four, so the
        // stamp has gaps inside as well as outside. Size 8 gives a side of 16, equal to the
        // source.
        for (int y = 0; y < 16; ++y) {
            std::string row;
            for (int x = 0; x < 16; ++x)
                row += ((x - 8) * (x - 8) + (y - 7) * (y - 7) < 49 && (x * 7 + y * 3) % 4) ? '#' : '.';
            rows.push_back(row);
        }
        canvas.sprayModeBrush = std::make_shared<Texture>(SprayImage(rows));
        ScriptedRandom random({c.mirrorBit, c.angle}, {1, 0, 0, 1, 1, 1, 0});
        canvas.random = &random;
        const Bytes before = canvas.pixels;
        canvas.DrawSprayBrush(c.px, c.py);

        // Read after the press, when it holds the stamp as mirrored and tilted. The test takes the
        // painted pixels from here instead of working out the rotation again.
        const Bytes& stamp = canvas.sprayModeBrushBytes;
        const int left = c.px - 8;
        const int bottom = c.py - 8;
        int solid = 0;
        int blended = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 48; ++x) {
                const std::size_t i = 4 * static_cast<std::size_t>(y * 48 + x);
                const bool underStamp = x >= left && x < left + 16 && y >= bottom && y < bottom + 16 &&
                                        stamp[4 * ((y - bottom) * 16 + (x - left)) + 3] != 0;
                const bool unchanged = std::equal(&before[i], &before[i] + 4, &canvas.pixels[i]);
                if (!underStamp || canvas.lockMaskPixels[i] != 1) {
                    EXPECT_TRUE(unchanged) << "pixel (" << x << ", " << y << ") changed";
                    continue;
                }
                const std::uint8_t* p = &canvas.pixels[i];
                // A tenth of the way from an alpha of at most 147 cannot reach 255, so a blended
                // pixel is not counted as solid.
                if (p[0] == paint.r && p[1] == paint.g && p[2] == paint.b && p[3] == 255) {
                    ++solid;
                    continue;
                }
                ++blended;
                const std::uint8_t target[] = {paint.r, paint.g, paint.b, paint.a};
                for (int ch = 0; ch < 4; ++ch)
                    EXPECT_TRUE(Between(p[ch], before[i + ch], target[ch]))
                        << "pixel (" << x << ", " << y << ") channel " << ch << " went from " << int(before[i + ch])
                        << " to " << int(p[ch]);
            }
        // Both kinds must occur, or the checks above could pass without testing one of them.
        EXPECT_GT(solid, 0);
        EXPECT_GT(blended, 0);
        // One draw for the mirror, one for the tilt, and one for each open pixel under the stamp.
        // Closed and transparent pixels draw nothing.
        EXPECT_EQ(random.ranges.size(), static_cast<std::size_t>(2 + solid + blended));
    }
}

}  // namespace
}  // namespace crayvelle::test
