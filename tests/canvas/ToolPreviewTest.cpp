// What a tool shows over the picture without painting it: the layer keeps its marks apart from
// the picture, the preview follows the chosen tool and uploads only what changed, and the
// mirror brush shows a soft dashed line where its halves meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "canvas/PaintingTool.h"
#include "canvas/PreviewLayer.h"
#include "canvas/ToolPreview.h"
#include "canvas/ToolTable.h"
#include "tests/canvas/StampTestSupport.h"
#include "tests/support/CanvasStrings.h"

namespace crayvelle::test {

namespace {

// This is the picture the tools are shown over. It is opaque white, so it differs from an unmarked
// layer pixel, which has alpha 0.
constexpr PixelColor kWhite{255, 255, 255, 255};
constexpr PixelColor kGuide{0, 0, 255, 255};

// The dot stands for a fully transparent pixel, not for white paper, because an unmarked layer
// holds zeros in all four channels.
const Legend& PreviewLegend() {
    static const Legend legend{{'.', {0, 0, 0, 0}}, {'B', kGuide}};
    return legend;
}

// A tool that shows one guide pixel and paints nothing.
class GuideTool : public PaintingTool {
public:
    explicit GuideTool(std::int32_t x) : x(x) {}
    void Move(ColoringBookCanvas&, const ToolStroke&) override {}
    // The mark is always in row 1, so a canvas needs at least two rows for it to show. Only the
    // column differs between two of these tools, which lets a test tell whose guide is on the
    // layer.
    void DrawPreview(const ColoringBookCanvas&, PreviewLayer& layer) const override { layer.Mark(x, 1, kGuide); }

private:
    std::int32_t x;
};

// Draws the mirror brush's preview on a layer of the given size and returns the layer by value, so
// the canvas and tools can go. The layer must be resized before the drawing, since marks outside
// it are left out.
PreviewLayer MirrorLine(std::int32_t width, std::int32_t height) {
    ColoringBookCanvas canvas = MakeCanvas(width, height, kWhite);
    PreviewLayer layer;
    layer.Resize(width, height);
    ToolSet().Of(DrawMode::Mirror).DrawPreview(canvas, layer);
    return layer;
}

// Pixels are four bytes each, row after row, with alpha last. On a layer 6 wide, (2, 1) is byte 4
// * (1 * 6 + 2) + 3 = 35. Nothing is checked here, so x and y must lie inside the layer.
std::uint8_t AlphaAt(const PreviewLayer& layer, std::int32_t x, std::int32_t y) {
    return layer.Pixels()[4 * (static_cast<std::size_t>(y) * layer.Width() + x) + 3];
}

}  // namespace

TEST(PreviewLayer, MarksAndClearsReportTheirRectangleAndClearLeavesNothing) {
    PreviewLayer layer;
    layer.Resize(5, 3);
    EXPECT_EQ(layer.Changed(), PixelRect::Whole(5, 3)) << "a new layer shows nothing of the last";
    // Ends the whole-layer change left by Resize. Without this call the rectangle checked below
    // would still cover all 5 by 3 pixels.
    layer.Uploaded();
    layer.Mark(1, 0, kGuide);
    layer.Mark(3, 1, kGuide);
    // Column 7 is past the width of 5 and column -1 is before it. Neither may colour a pixel or
    // widen the changed rectangle. The expected rows are listed from the top down, so row 0 is the
    // last string.
    layer.Mark(7, 1, kGuide);
    layer.Mark(-1, 2, kGuide);
    EXPECT_TRUE(PixelsMatchRows(layer.Pixels(), 5, {".....", "...B.", ".B..."}, PreviewLegend()))
        << "marks outside the layer are left out";
    // The last two numbers are exclusive ends: marks at (1, 0) and (3, 1) span columns 1 to 3 and
    // rows 0 to 1, which gives {1, 0, 4, 2}.
    EXPECT_EQ(layer.Changed(), (PixelRect{1, 0, 4, 2}));
    EXPECT_FALSE(layer.Empty());
    // Forgets the marks' own rectangle, so the one read after Clear can only come from the clear.
    layer.Uploaded();
    layer.Clear();
    EXPECT_TRUE(PixelsMatchRows(layer.Pixels(), 5, {".....", ".....", "....."}, PreviewLegend()));
    EXPECT_EQ(layer.Changed(), (PixelRect{1, 0, 4, 2})) << "the clear changes only where the marks were";
    EXPECT_TRUE(layer.Empty());
}

TEST(ToolPreview, FollowsTheChosenToolAndUploadsOnlyWhatChanged) {
    ColoringBookCanvas canvas = MakeCanvas(4, 3, kWhite);
    ToolPreview preview;
    preview.Start(canvas);
    const GuideTool left(0), right(3);
    ToolSet tools;
    // Read after Start, so the first upload caused by a tool can be told from whatever Start
    // itself did.
    const std::uint64_t started = preview.tex->Revision();

    preview.Follow(canvas, left);
    EXPECT_TRUE(preview.Shows());
    EXPECT_EQ(preview.tex->ReadPixel(0, 1), kGuide);
    ASSERT_TRUE(preview.tex->LastChanged().has_value());
    // A single pixel at (0, 1) gives a rectangle one wide and one high. The parentheses around
    // PixelRect keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(*preview.tex->LastChanged(), std::vector<PixelRect>{(PixelRect{0, 1, 1, 2})});

    const std::uint64_t shown = preview.tex->Revision();
    EXPECT_GT(shown, started);
    preview.Follow(canvas, left);
    EXPECT_EQ(preview.tex->Revision(), shown) << "the same tool again uploads nothing";

    preview.Follow(canvas, right);
    EXPECT_EQ(preview.tex->ReadPixel(0, 1), (PixelColor{0, 0, 0, 0})) << "the last tool's guide goes";
    EXPECT_EQ(preview.tex->ReadPixel(3, 1), kGuide);
    // One rectangle covers both the erased guide in column 0 and the new one in column 3, so the
    // two untouched pixels between them are uploaded as well.
    EXPECT_EQ(*preview.tex->LastChanged(), std::vector<PixelRect>{(PixelRect{0, 1, 4, 2})});

    // The pencil draws no preview, so following it must still erase the guide of the tool before
    // it.
    preview.Follow(canvas, tools.Of(DrawMode::Pencil));
    EXPECT_FALSE(preview.Shows());
    EXPECT_TRUE(std::all_of(preview.tex->Bytes().begin(), preview.tex->Bytes().end(), [](auto b) { return b == 0; }));
    EXPECT_EQ(canvas.pixels, MakeCanvas(4, 3, kWhite).pixels) << "the picture never takes a mark";
}

TEST(ToolPreview, OnlyTheMirrorBrushShowsAPreview) {
    ColoringBookCanvas canvas = MakeCanvas(16, 30, kWhite);
    ToolSet tools;
    // Walks the modes as plain integers, so their values must run from 0 without gaps for each one
    // to be tried. Each mode gets a new layer, or the mirror brush's marks would be counted for
    // the modes after it.
    for (int mode = 0; mode < kDrawModeCount; ++mode) {
        SCOPED_TRACE("DrawMode " + std::to_string(mode));
        PreviewLayer layer;
        layer.Resize(canvas.texWidth, canvas.texHeight);
        tools.Of(static_cast<DrawMode>(mode)).DrawPreview(canvas, layer);
        EXPECT_EQ(layer.Empty(), static_cast<DrawMode>(mode) != DrawMode::Mirror);
    }
}

// On even and odd widths, and on one too narrow for the whole line.
TEST(MirrorLine, LiesOnTheCentreAsItsOwnMirrorImageStrongInTheMiddleAndDashedFromBottomToTop) {
    // At 1024 the centre falls between columns 511 and 512; at 1023 it is column 511 itself. At 2
    // there are only the two centre columns.
    for (const std::int32_t width : {1024, 1023, 6, 2}) {
        SCOPED_TRACE("width " + std::to_string(width));
        const std::int32_t height = 576;
        const PreviewLayer layer = MirrorLine(width, height);
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x) {
                ASSERT_EQ(AlphaAt(layer, x, y), AlphaAt(layer, width - 1 - x, y)) << "at (" << x << ", " << y << ")";
                // Doubling the coordinates keeps a centre between two columns in whole numbers. At
                // width 1024, columns 510 to 513 pass; at 1023, only 510 to 512.
                if (std::abs(2 * x - (width - 1)) > 3) {
                    ASSERT_EQ(AlphaAt(layer, x, y), 0) << "off the centre at x " << x;
                }
            }
        const std::int32_t middle = width / 2;
        // At width 2 the middle is column 1, and the column after it would be outside the layer,
        // so the soft edge is checked only on wider canvases.
        if (width >= 6) {
            EXPECT_GT(AlphaAt(layer, middle, 0), AlphaAt(layer, middle + 1, 0)) << "soft edges";
            EXPECT_GT(AlphaAt(layer, middle + 1, 0), 0);
        }
        EXPECT_GT(AlphaAt(layer, middle, 0), 0) << "the first dash starts at the bottom";
        EXPECT_LT(AlphaAt(layer, middle, 0), 255) << "the picture shows through";
        // Dashes and gaps along the middle column, each several rows long, up to the top.
        std::vector<int> runs{1};
        // Row 0 is already counted in the first run. A row that is marked or blank like the one
        // below lengthens the current run; a change starts another. Eight marked rows and then six
        // blank ones would give 8, 6.
        for (std::int32_t y = 1; y < height; ++y) {
            if ((AlphaAt(layer, middle, y) > 0) == (AlphaAt(layer, middle, y - 1) > 0))
                ++runs.back();
            else
                runs.push_back(1);
        }
        EXPECT_GT(runs.size(), 20u);
        // The last run is left out because the top edge may cut it short.
        for (std::size_t i = 0; i + 1 < runs.size(); ++i) EXPECT_GE(runs[i], 6) << "run " << i;
    }
}

}  // namespace crayvelle::test
