// Sticker and pattern pickers on the real painting screen: the stamp sizes, the two byte
// layouts, re-selection from the sheet the sticker was chosen in, and the panels that open and close.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "tests/paint_screen/ControlsScreen.h"
#include "paint_screen/PanelSwitch.h"
#include "tests/support/CanvasStrings.h"

namespace crayvelle::test {
namespace {

// An image whose every pixel differs from every other: (x, y) holds (x, y, x + y, 255 − x).
TexturePtr NumberedImage(int width, int height, FilterMode filter = FilterMode::Point) {
    // Coordinates are stored in one byte each, so pixels are distinct only up to 256 a side. A
    // 300-pixel-wide image repeats from column 256 on, which does not matter where only the
    // stamp's size is checked.
    auto image = std::make_shared<Texture>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->WritePixel(x, y,
                              {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                               static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(255 - x)});
    // With point filtering a resize picks texels without blending them, so the numbers survive.
    image->filterMode = filter;
    return image;
}

PixelColor PixelAt(const Bytes& bytes, std::size_t index) {
    // The index is a byte offset, not a pixel number: pixel n starts at 4 × n, and the three bytes
    // after it must exist.
    return {bytes[index], bytes[index + 1], bytes[index + 2], bytes[index + 3]};
}

// Inherits an opened blank canvas and the pencil as the starting tool. The screen belongs to the
// fixture object and is rebuilt for every test, so a test may replace the manager's stickers and
// patterns. In the tests below, a picker method called with a number chooses an item, while the
// same method without one selects the tool.
class PickersTest : public ControlsScreen {};

TEST_F(PickersTest, TheStickerStampIsASquareOfFiveTimesTheBrushSizeWhateverTheStickersShape) {
    ColoringBookManager& m = Manager();
    m.stickerSets[0][0] = NumberedImage(300, 150, FilterMode::Bilinear);
    struct Case {
        std::int32_t brushSize;
        std::int32_t side;
        std::int32_t half;
    };
    // The side is five times the brush size and the half is rounded down: brush size 5 gives 25
    // and 12, brush size 1 gives 5 and 2.
    for (const Case& c : {Case{10, 50, 25}, Case{5, 25, 12}, Case{8, 40, 20}, Case{1, 5, 2}}) {
        SCOPED_TRACE("brush size " + std::to_string(c.brushSize));
        // Set before the sticker is chosen, because choosing it is what builds the stamp at the
        // current size.
        m.canvas.brushSize = c.brushSize;
        m.OnStickerButtonClicked(0);
        EXPECT_EQ(m.canvas.stickerWidth, c.side);
        EXPECT_EQ(m.canvas.stickerHeight, c.side);
        EXPECT_EQ(m.canvas.stickerBytes.size(), static_cast<std::size_t>(c.side) * c.side * 4);
        EXPECT_EQ(m.canvas.stickerWidthHalf, c.half);
        // The furthest column at which a whole stamp still fits: for a side of 50, 1024 − 50 =
        // 974, and likewise 576 − 50 = 526 for the rows.
        EXPECT_EQ(m.canvas.texWidthMinusStickerWidth, 1024 - c.side);
        EXPECT_EQ(m.canvas.texHeightMinusStickerHeight, 576 - c.side);
    }
}

// At brush size 2 a 10 × 10 point-filtered sticker is not scaled, so each byte shows its place.
TEST_F(PickersTest, StickerBytesRunRowByRowFromTheBottomRow) {
    ColoringBookManager& m = Manager();
    m.stickerSets[0][1] = NumberedImage(10, 10);
    m.canvas.brushSize = 2;
    m.OnStickerButtonClicked(1);
    ASSERT_EQ(m.canvas.stickerBytes.size(), 10u * 10u * 4u);
    EXPECT_EQ(PixelAt(m.canvas.stickerBytes, 0), (PixelColor{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(m.canvas.stickerBytes, 4), (PixelColor{1, 0, 1, 254})) << "pixel (1, 0) follows (0, 0)";
    // Pixel (x, y) starts at (y × 10 + x) × 4, so (3, 7) is at byte 292 and holds 3, 7, their sum
    // 10, and 255 − 3 = 252.
    EXPECT_EQ(PixelAt(m.canvas.stickerBytes, (7 * 10 + 3) * 4), (PixelColor{3, 7, 10, 252}));
}

TEST_F(PickersTest, ATransparentStickerTexelGivesAlphaZero) {
    ColoringBookManager& m = Manager();
    auto sticker = std::make_shared<Texture>(10, 10);
    sticker->filterMode = FilterMode::Point;
    // The one texel written; the others keep the fully transparent black of a new texture. In the
    // stamp it is found at (6 × 10 + 4) × 4 = byte 256.
    sticker->WritePixel(4, 6, {200, 100, 50, 255});
    m.stickerSets[0][2] = sticker;
    m.canvas.brushSize = 2;
    m.OnStickerButtonClicked(2);
    EXPECT_EQ(PixelAt(m.canvas.stickerBytes, 0), (PixelColor{0, 0, 0, 0}));
    EXPECT_EQ(PixelAt(m.canvas.stickerBytes, (6 * 10 + 4) * 4), (PixelColor{200, 100, 50, 255}));
}

TEST_F(PickersTest, APatternTileKeepsItsSizeAtEveryBrushSizeAndRunsColumnByColumn) {
    ColoringBookManager& m = Manager();
    m.customPatterns[2] = NumberedImage(64, 64);
    for (int size = 0; size < static_cast<int>(m.brushesSize.size()); ++size) {
        SCOPED_TRACE("size button " + std::to_string(size));
        // The size is changed first and the pattern chosen afterwards, so a tile scaled by the
        // brush size would show up as a wrong width or length.
        m.OnChangeBrushSizeButtonClicked(size);
        m.OnPatternButtonClicked(2);
        EXPECT_EQ(m.canvas.customPatternWidth, 64);
        EXPECT_EQ(m.canvas.customPatternHeight, 64);
        ASSERT_EQ(m.canvas.patternBrushBytes.size(), 64u * 64u * 4u);
        EXPECT_EQ(PixelAt(m.canvas.patternBrushBytes, 0), (PixelColor{0, 0, 0, 255}));
        EXPECT_EQ(PixelAt(m.canvas.patternBrushBytes, 4), (PixelColor{0, 1, 1, 255})) << "pixel (0, 1) follows (0, 0)";
        EXPECT_EQ(PixelAt(m.canvas.patternBrushBytes, 64 * 4), (PixelColor{1, 0, 1, 254})) << "the next column";
        // Here x picks the run and y the place within it, the reverse of the sticker layout: (5,
        // 9) starts at (5 × 64 + 9) × 4 = byte 1316. Code that reads one buffer with the other's
        // formula would mirror the image across its diagonal.
        EXPECT_EQ(PixelAt(m.canvas.patternBrushBytes, (5 * 64 + 9) * 4), (PixelColor{5, 9, 14, 250}));
    }
}

TEST_F(PickersTest, ChoosingAPatternShowsItInTheIndicatorAndKeepsTheTool) {
    ColoringBookManager& m = Manager();
    m.OnPatternButtonClicked(4);
    EXPECT_EQ(m.selectedPattern, 4);
    EXPECT_EQ(m.canvas.drawMode, DrawMode::Pencil);
    EXPECT_EQ(m.brushColorImage->sprite, m.customPatterns[4]);
    EXPECT_EQ(m.brushColorImage->color, kWhite);
    // Without a number the call switches the tool and must leave the chosen pattern as it was.
    m.OnPatternButtonClicked();
    EXPECT_EQ(m.canvas.drawMode, DrawMode::Pattern);
    EXPECT_EQ(m.selectedPattern, 4);
}

TEST_F(PickersTest, AStickerTappedWithThePencilBecomesTheStampButThePencilStays) {
    ColoringBookManager& m = Manager();
    m.OnStickerButtonClicked6(4);
    EXPECT_EQ(m.canvas.drawMode, DrawMode::Pencil);
    EXPECT_EQ(m.selectedSticker, 4);
    EXPECT_EQ(m.brushColorImage->sprite, m.stickerSets[6][4]);
    EXPECT_EQ(m.brushColorImage->color, kWhite);
    EXPECT_EQ(m.buttonStickerSets[6][4]->sprite, m.stickerSets[6][4]);
    const std::int32_t side = 5 * m.canvas.brushSize;
    TexturePtr expected = ColoringBookCanvas::ResizeTexture(*m.stickerSets[6][4], side, side);
    // The whole stamp is compared with the same resize done here, so both the source sheet and the
    // size have to be right.
    EXPECT_EQ(m.canvas.stickerBytes, Bytes(expected->Bytes().begin(), expected->Bytes().end()));
}

// The sheet carries over with the index: the child's sticker stays the one chosen.
TEST_F(PickersTest, StickerThreeOfSetFiveThenTheStickerToolStampsStickerThreeOfSetFive) {
    ColoringBookManager& m = Manager();
    m.OnStickerButtonClicked5(3);
    // This call names no sticker, so the manager must remember the sheet as well as the index.
    // With the index alone it would fall back to sticker 3 of another sheet.
    m.OnStickerButtonClicked();
    EXPECT_EQ(m.canvas.drawMode, DrawMode::Sticker);
    EXPECT_EQ(m.brushColorImage->sprite, m.stickerSets[5][3]);

    // This canvas never goes through a manager, so every stamp field that choosing a sticker would
    // set is filled in by hand, including the limits that depend on the side.
    ColoringBookCanvas expected;
    expected.texWidth = 1024;
    expected.texHeight = 576;
    expected.pixels.assign(1024 * 576 * 4, 255);
    const std::int32_t side = 5 * m.canvas.brushSize;
    TexturePtr sticker = ColoringBookCanvas::ResizeTexture(*m.stickerSets[5][3], side, side);
    expected.stickerBytes = Bytes(sticker->Bytes().begin(), sticker->Bytes().end());
    expected.stickerWidth = expected.stickerHeight = side;
    expected.stickerWidthHalf = side / 2;
    expected.texWidthMinusStickerWidth = 1024 - side;
    expected.texHeightMinusStickerHeight = 576 - side;
    // The middle of the screen maps to about (512, 288) on the canvas, well away from the edges,
    // so the stamp is not cut off.
    auto hit = screen.engine->RaycastFromScreen({640, 360}, 1u);
    expected.DrawSticker(static_cast<std::int32_t>(hit->uv.x * 1024.0f),
                         static_cast<std::int32_t>(hit->uv.y * 576.0f));

    // The methods above were called directly, so no picker is open and the tap reaches the canvas.
    screen.Tap(640, 360);
    EXPECT_TRUE(PixelsMatch(m.canvas.pixels, expected.pixels, 1024));
}

TEST_F(PickersTest, BothOverloadsAnswerToTheirNameAndOtherArgumentsAreRefused) {
    Call("OnStickerButtonClicked", 2);
    EXPECT_EQ(Manager().selectedSticker, 2);
    EXPECT_EQ(Manager().canvas.drawMode, DrawMode::Pencil);
    Call("OnStickerButtonClicked");
    EXPECT_EQ(Manager().canvas.drawMode, DrawMode::Sticker);
    Call("OnPatternButtonClicked", 5);
    EXPECT_EQ(Manager().selectedPattern, 5);
    // Choosing a pattern by number leaves the sticker tool in place; the call without a number,
    // just below, is what changes it.
    EXPECT_EQ(Manager().canvas.drawMode, DrawMode::Sticker);
    Call("OnPatternButtonClicked");
    EXPECT_EQ(Manager().canvas.drawMode, DrawMode::Pattern);
    for (int set = 1; set < 8; ++set) {
        // The index runs 1, 2, 3, 4, 5, 0, 1 over sets 1 to 7, so it stays within six stickers and
        // neighbouring sets use different ones.
        Call("OnStickerButtonClicked" + std::to_string(set), set % 6);
        EXPECT_EQ(Manager().brushColorImage->sprite, Manager().stickerSets[set][set % 6]) << "set " << set;
    }
    try {
        // A bool would convert to an integer in C++, so the handler has to tell the two apart
        // itself. The message is compared in full, which is why this is a try block and not
        // EXPECT_THROW.
        Call("OnStickerButtonClicked", true);
        FAIL() << "a flag was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "handler \"OnStickerButtonClicked\" takes no argument or an integer, got a flag");
    }
}

TEST_F(PickersTest, TheStickerToolOpensThePickerAndChoosingAStickerClosesIt) {
    // Makes sure the picker starts closed, so that finding it after the tap shows that the tap
    // opened it.
    ASSERT_EQ(screen.engine->FindLiveObject("StickerPanel"), nullptr);
    TapObject("Stickers");
    // An ASSERT inside TapObject leaves only that helper, so the test checks for the panel itself
    // before it goes on.
    ASSERT_NE(screen.engine->FindLiveObject("StickerPanel"), nullptr);
    EXPECT_EQ(Manager().canvas.drawMode, DrawMode::Sticker);
    // The button's name ends in the index it passes on: Sticker4 on the first sheet selects
    // sticker 4 of set 0.
    TapObject("Sticker4");
    EXPECT_EQ(screen.engine->FindLiveObject("StickerPanel"), nullptr);
    EXPECT_EQ(Manager().selectedSticker, 4);
    EXPECT_EQ(Manager().brushColorImage->sprite, Manager().stickerSets[0][4]);
}

TEST_F(PickersTest, ThePatternToolOpensThePickerAndChoosingATileClosesIt) {
    TapObject("Patterns");
    ASSERT_NE(screen.engine->FindLiveObject("PatternPanel"), nullptr);
    // The tap does two things: it selects the tool and it opens the picker.
    EXPECT_EQ(Manager().canvas.drawMode, DrawMode::Pattern);
    TapObject("Pattern1");
    EXPECT_EQ(screen.engine->FindLiveObject("PatternPanel"), nullptr);
    EXPECT_EQ(Manager().selectedPattern, 1);
}

TEST_F(PickersTest, APickerClosesFromItsCloseButtonOrATapBesideItWithoutPainting) {
    for (const char* closer : {"Close", "Backdrop"}) {
        SCOPED_TRACE(closer);
        TapObject("Patterns");
        // Copied after the picker has opened, so a difference can come only from the closing tap.
        const Bytes before = Manager().canvas.pixels;
        // TapObject aims at an object's middle, and the backdrop's middle lies under the picker's
        // sheet. A point near the top edge of the screen falls beside the sheet instead.
        if (std::string(closer) == "Backdrop")
            screen.Tap(640, 30);
        else
            TapObject(closer);
        EXPECT_EQ(screen.engine->FindLiveObject("PatternPanel"), nullptr);
        EXPECT_EQ(Manager().canvas.pixels, before);
    }
}

TEST_F(PickersTest, APanelIndexOutsideTheListIsRefusedAndOpensNothing) {
    PanelSwitch& panels = *screen.engine->FindComponent<PanelSwitch>();
    // Valid indices run from 0 to 8, so -1 and 9 are the nearest values outside the list.
    for (int index : {-1, 9, 100}) {
        EXPECT_THROW(Call("OpenPanel", index), std::invalid_argument) << index;
        // Called directly, the same index must be ignored quietly: an exception here would fail
        // the test. The refusal by exception belongs to the call through the handler name.
        panels.OpenPanel(index);
    }
    for (const char* panel : {"StickerPanel", "PatternPanel", "StickerPanel1", "StickerPanel7"})
        EXPECT_EQ(screen.engine->FindLiveObject(panel), nullptr) << panel;
    // The last valid index still opens its panel, which shows that the limit is not one too low.
    Call("OpenPanel", 8);
    EXPECT_NE(screen.engine->FindLiveObject("StickerPanel7"), nullptr);
    Call("ClosePanels");
    EXPECT_EQ(screen.engine->FindLiveObject("StickerPanel7"), nullptr);
}

}  // namespace
}  // namespace crayvelle::test
