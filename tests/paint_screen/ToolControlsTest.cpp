// The tool bar on the real painting screen: start-up, tools, colours, the eraser, brush sizes,
// the bucket and the one highlighted control.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/paint_screen/ControlsScreen.h"

namespace crayvelle::test {
namespace {

// Drives the tool bar through the manager's handlers and through taps on the screen's buttons,
// then checks the canvas's tool state, the tints and pictures of the controls, and real pixels.
// Call runs one handler by name, while TapObject goes through a button, and the two can differ:
// the pencil handler keeps bucket mode, but the pencil button ends it. Steps within a test build
// on the state left by the ones before, so their order counts.
class ToolControlsTest : public ControlsScreen {
protected:
    // The canvas pixel under the middle of the screen after a tap there.
    PixelColor TapAndReadCentre() {
        screen.Tap(640, 360);
        // The ray goes through the same screen point as the tap, so the pixel read is the one that
        // was painted, wherever the layout places the canvas.
        auto hit = screen.engine->RaycastFromScreen({640, 360}, 1u);
        // The hit's uv runs from 0 to 1 and is scaled to the 1024 by 576 canvas: 0.5, 0.5 gives
        // pixel 512, 288.
        const auto x = static_cast<int>(hit->uv.x * 1024.0f);
        const auto y = static_cast<int>(hit->uv.y * 576.0f);
        // Pixels lie row by row with four bytes each, so pixel 512, 288 starts at byte 4 * (288 *
        // 1024 + 512) = 1181696.
        const std::uint8_t* p = &Manager().canvas.pixels[4 * (static_cast<std::size_t>(y) * 1024 + x)];
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(ToolControlsTest, StartUpTintsThePaletteAndChoosesColourZeroAndTheThirdSize) {
    ColoringBookManager& m = Manager();
    // The loop below indexes both lists with one counter, so unequal lengths have to stop the test
    // here.
    ASSERT_EQ(m.buttonColors.size(), m.canvas.paintColors.size());
    for (std::size_t i = 0; i < m.canvas.paintColors.size(); ++i)
        EXPECT_EQ(m.buttonColors[i]->color, Color::FromPixel(m.canvas.paintColors[i])) << "palette button " << i;
    EXPECT_EQ(m.selectedColorNumber, 0);
    EXPECT_EQ(m.canvas.paintColor, m.canvas.paintColors[0]);
    // Without a sprite the indicator is a plain patch in its tint; the sticker and pattern tools
    // put a picture there instead.
    EXPECT_EQ(m.brushColorImage->sprite, nullptr);
    EXPECT_EQ(m.brushColorImage->color, Color::FromPixel(m.canvas.paintColors[0]));
    EXPECT_EQ(m.canvas.drawMode, DrawMode::Pencil);
    EXPECT_EQ(m.canvas.brushSize, m.brushesSize[2]);
    // Black marks the chosen size, while gray marks a bucket that is usable but not switched on.
    EXPECT_EQ(ImageOfButton(m.buttonBrushesSize[2]).color, kBlack);
    EXPECT_EQ(ImageOfButton(m.paintBucketButton).color, kGray);
    EXPECT_TRUE(BucketShown());
    EXPECT_FALSE(m.canvas.paintBucketMode);
    EXPECT_EQ(HighlightedControls(), 1);
}

TEST_F(ToolControlsTest, StartUpGivesTheFirstSetAndThePatternsTheirPicturesButChoosesNoBrush) {
    ColoringBookManager& m = Manager();
    // An empty set would let the loop pass without comparing anything; the same goes for the
    // patterns below.
    ASSERT_FALSE(m.stickerSets[0].empty());
    for (std::size_t i = 0; i < m.stickerSets[0].size(); ++i)
        EXPECT_EQ(m.buttonStickerSets[0][i]->sprite, m.stickerSets[0][i]) << "sticker button " << i;
    ASSERT_FALSE(m.customPatterns.empty());
    for (std::size_t i = 0; i < m.customPatterns.size(); ++i)
        EXPECT_EQ(m.buttonPatterns[i]->sprite, m.customPatterns[i]) << "pattern button " << i;
    // Giving the buttons their pictures must not build a stamp: the bytes stay empty until a
    // sticker or pattern is really chosen.
    EXPECT_TRUE(m.canvas.stickerBytes.empty());
    EXPECT_TRUE(m.canvas.patternBrushBytes.empty());
}

// The colour tools come back to the child's colour, not to the eraser's white.
TEST_F(ToolControlsTest, EraserThenAColourToolPaintsWithTheChosenColourAgain) {
    const std::vector<std::string> tools{"OnPencilButtonClicked", "OnMarkerButtonClicked", "OnSprayButtonClicked"};
    for (const std::string& tool : tools) {
        SCOPED_TRACE(tool);
        Call("OnChangeColorButtonClicked", 4);
        // The eraser changes only the paint colour, to entry 2, and leaves selectedColorNumber at
        // 4. That number is what lets the next tool bring the child's colour back.
        Call("OnEraserButtonClicked");
        EXPECT_EQ(Manager().canvas.drawMode, DrawMode::Pencil);
        EXPECT_EQ(Manager().canvas.paintColor, Manager().canvas.paintColors[2]);
        EXPECT_EQ(Manager().selectedColorNumber, 4);
        EXPECT_EQ(Manager().brushColorImage->color, Color::FromPixel(Manager().canvas.paintColors[2]));
        Call(tool);
        EXPECT_EQ(Manager().canvas.paintColor, Manager().canvas.paintColors[4]);
        EXPECT_EQ(Manager().brushColorImage->color, Color::FromPixel(Manager().canvas.paintColors[4]));
    }
    // The loop ends on the spray, so the pencil is chosen again and the canvas cleared before one
    // tap proves that the restored colour reaches the pixels.
    Call("OnPencilButtonClicked");
    Manager().OnClearButtonClicked();
    EXPECT_EQ(TapAndReadCentre(), Manager().canvas.paintColors[4]);
}

TEST_F(ToolControlsTest, TheEraserPaintsPaletteEntryTwo) {
    // Entry 9 is painted first and read back, so the eraser has something to cover and its result
    // is not just the untouched canvas.
    Call("OnChangeColorButtonClicked", 9);
    Call("OnPencilButtonClicked");
    ASSERT_EQ(TapAndReadCentre(), Manager().canvas.paintColors[9]);
    Call("OnEraserButtonClicked");
    EXPECT_EQ(TapAndReadCentre(), Manager().canvas.paintColors[2]);
}

TEST_F(ToolControlsTest, AColourChosenWithTheStickerOrPatternToolKeepsTheTool) {
    struct Case {
        const char* tool;
        DrawMode mode;
    };
    for (const Case& c :
         {Case{"OnStickerButtonClicked", DrawMode::Sticker}, Case{"OnPatternButtonClicked", DrawMode::Pattern}}) {
        SCOPED_TRACE(c.tool);
        Call(c.tool);
        // The tool shows its picture in the indicator at this point; picking a colour must replace
        // that picture with plain colour while the draw mode stays as it is.
        ASSERT_NE(Manager().brushColorImage->sprite, nullptr);
        // Taken before the colour is picked, since the point is that picking one leaves the number
        // of highlighted controls alone.
        const int highlighted = HighlightedControls();
        Call("OnChangeColorButtonClicked", 5);
        EXPECT_EQ(Manager().canvas.drawMode, c.mode);
        EXPECT_EQ(Manager().canvas.paintColor, Manager().canvas.paintColors[5]);
        EXPECT_EQ(Manager().selectedColorNumber, 5);
        EXPECT_EQ(Manager().brushColorImage->sprite, nullptr);
        EXPECT_EQ(Manager().brushColorImage->color, Color::FromPixel(Manager().canvas.paintColors[5]));
        EXPECT_EQ(HighlightedControls(), highlighted);
    }
}

TEST_F(ToolControlsTest, ABrushSizeAlwaysEndsBucketMode) {
    // The pencil and the pattern both allow filling, so bucket mode can really be on when the size
    // is picked.
    for (const char* tool : {"OnPencilButtonClicked", "OnPatternButtonClicked"})
        for (int size = 0; size < static_cast<int>(Manager().brushesSize.size()); ++size) {
            SCOPED_TRACE(std::string(tool) + " size " + std::to_string(size));
            Call(tool);
            Call("SetPaintBucketMode", true);
            // Opening the size menu must not end bucket mode by itself; the assertion below makes
            // sure that only the size picked after it does.
            Call("OnChangeBrushSizeMenuButtonClicked");
            ASSERT_TRUE(Manager().canvas.paintBucketMode);
            Call("OnChangeBrushSizeButtonClicked", size);
            EXPECT_FALSE(Manager().canvas.paintBucketMode);
            EXPECT_EQ(Manager().canvas.brushSize, Manager().brushesSize[size]);
            EXPECT_EQ(ImageOfButton(Manager().buttonBrushesSize[size]).color, kBlack);
        }
}

// Each tool starts in bucket mode with the bucket deaf to taps, so both effects show. Where it
// cannot fill, the bucket stays in its place, greyed, and a tap on it does nothing.
TEST_F(ToolControlsTest, ToolsWithoutAFillGreyTheBucketInPlaceAndEndBucketMode) {
    // bucketUsable is whether the button should accept taps after the tool is chosen, and
    // bucketModeAfter is whether the mode switched on beforehand should survive that choice.
    struct Case {
        const char* tool;
        bool bucketUsable;
        bool bucketModeAfter;
    };
    const Case cases[] = {
        {"OnMarkerButtonClicked", false, false},  {"OnSprayButtonClicked", false, false},
        {"OnStickerButtonClicked", false, false}, {"OnMagicButtonClicked", false, false},
        {"OnPencilButtonClicked", true, true},    {"OnPatternButtonClicked", true, true},
        {"OnEraserButtonClicked", true, true},
    };
    // Fainter as well as grey, through its alpha of 0.3, so an unusable bucket looks different
    // from one that is merely off.
    const Color greyed{0.5f, 0.5f, 0.5f, 0.3f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        Call("ClosePanels");
        // Set by hand against the expected result for tools that can fill: they have to make the
        // button usable again, not just leave it alone.
        Manager().paintBucketButton->interactable = false;
        Call("SetPaintBucketMode", true);
        Call(c.tool);
        Call("ClosePanels");
        EXPECT_TRUE(BucketShown());
        EXPECT_EQ(Manager().paintBucketButton->interactable, c.bucketUsable);
        EXPECT_EQ(Manager().canvas.paintBucketMode, c.bucketModeAfter);
        EXPECT_EQ(ImageOfButton(Manager().paintBucketButton).color,
                  c.bucketModeAfter ? kWhite : (c.bucketUsable ? kGray : greyed));
        // A frame runs between the changes and the tap, so the tap meets the screen as it now
        // stands.
        screen.Idle();
        TapObject("Bucket");
        // For the pencil the mode is already on and must still be on after the tap, so the bucket
        // button sets the mode and does not toggle it. For the marker the mode was ended and the
        // tap must not bring it back.
        EXPECT_EQ(Manager().canvas.paintBucketMode, c.bucketUsable) << "a tap on the bucket";
    }
}

TEST_F(ToolControlsTest, SetPaintBucketModeChangesOnlyTheMode) {
    const Color sizeTint = ImageOfButton(Manager().buttonBrushesSize[2]).color;
    Call("SetPaintBucketMode", true);
    EXPECT_TRUE(Manager().canvas.paintBucketMode);
    // The mode is on, yet the bucket keeps its gray tint: this handler repaints nothing. In the
    // test above the white tint is seen once a tool handler has run after it.
    EXPECT_EQ(ImageOfButton(Manager().paintBucketButton).color, kGray);
    EXPECT_EQ(ImageOfButton(Manager().buttonBrushesSize[2]).color, sizeTint);
    Call("SetPaintBucketMode", false);
    EXPECT_FALSE(Manager().canvas.paintBucketMode);
}

TEST_F(ToolControlsTest, ExactlyOneControlIsHighlightedAfterEveryHandler) {
    // An empty argument calls the handler without an index. The same name can do both:
    // OnPatternButtonClicked opens the tool, and with 3 it picks a pattern.
    struct Step {
        const char* handler;
        HandlerArgument argument;
    };
    const Step steps[] = {
        {"OnPencilButtonClicked", {}},
        {"SetPaintBucketMode", true},
        {"OnChangeBrushSizeMenuButtonClicked", {}},
        {"OnChangeColorButtonClicked", 3},
        {"OnEraserButtonClicked", {}},
        {"OnChangeBrushSizeButtonClicked", 0},
        {"OnMarkerButtonClicked", {}},
        {"OnChangeBrushSizeButtonClicked", 3},
        {"OnSprayButtonClicked", {}},
        {"OnChangeBrushSizeButtonClicked", 1},
        {"OnMagicButtonClicked", {}},
        {"OnStickerButtonClicked", {}},
        {"OnStickerButtonClicked4", 2},
        {"OnChangeBrushSizeButtonClicked", 2},
        {"OnPatternButtonClicked", {}},
        {"SetPaintBucketMode", true},
        {"OnChangeBrushSizeMenuButtonClicked", {}},
        {"OnPatternButtonClicked", 3},
        {"OnMarkerButtonClicked", {}},
        {"OnPencilButtonClicked", {}},
        {"OnChangeThemeButtonClicked", false},
        {"OnMusicControllerButtonClicked", {}},
    };
    // All steps run on one screen, so each starts from the highlight the previous one left. A
    // handler that lights its own control without clearing the old one gives a count of 2 and is
    // named in the message.
    for (const Step& step : steps) {
        Call(step.handler, step.argument);
        EXPECT_EQ(HighlightedControls(), 1) << "after " << step.handler << " " << DescribeArgument(step.argument);
    }
}

// Each size rebuilds the stamp from the sheet the sticker was chosen in, never from the first
// sheet at the same index; reopening the sticker tool keeps it too.
TEST_F(ToolControlsTest, AStickerChosenOnSheetFourSurvivesSizeChangesByteForByte) {
    ColoringBookManager& m = Manager();
    Call("OnStickerButtonClicked");
    Call("OnStickerButtonClicked4", 3);
    for (int size : {3, 0, 1}) {
        SCOPED_TRACE("size " + std::to_string(size));
        Call("OnChangeBrushSizeButtonClicked", size);
        // A sticker is five times as wide and high as the brush size: a size of 10 would give a
        // stamp of 50 by 50 pixels, or 10000 bytes.
        const std::int32_t side = 5 * m.brushesSize[size];
        TexturePtr expected = ColoringBookCanvas::ResizeTexture(*m.stickerSets[4][3], side, side);
        TexturePtr firstSheet = ColoringBookCanvas::ResizeTexture(*m.stickerSets[0][3], side, side);
        // Were the two sheets alike at index 3, the comparison below could not tell which one the
        // stamp came from, so they have to differ first.
        ASSERT_FALSE(std::equal(expected->Bytes().begin(), expected->Bytes().end(), firstSheet->Bytes().begin()));
        EXPECT_EQ(m.canvas.drawMode, DrawMode::Sticker);
        EXPECT_EQ(m.selectedSticker, 3);
        EXPECT_EQ(m.canvas.stickerWidth, side);
        EXPECT_EQ(m.canvas.stickerHeight, side);
        EXPECT_EQ(m.canvas.stickerBytes, Bytes(expected->Bytes().begin(), expected->Bytes().end()));
        EXPECT_EQ(m.brushColorImage->sprite, m.stickerSets[4][3]);
    }
    // A copy, because the handler called next may rebuild the stamp in place.
    const Bytes stamp = m.canvas.stickerBytes;
    Call("OnStickerButtonClicked");
    EXPECT_EQ(m.canvas.stickerBytes, stamp) << "reopening the sticker tool";
}

TEST_F(ToolControlsTest, ABrushSizeRebuildsTheSprayOnlyInSprayModeAndNeverThePattern) {
    ColoringBookManager& m = Manager();
    Call("OnChangeBrushSizeButtonClicked", 1);
    EXPECT_TRUE(m.canvas.sprayModeBrushBytes.empty()) << "the pencil needs no spray stamp";

    Call("OnPatternButtonClicked");
    // Kept as a copy to show that a new size leaves the pattern bytes exactly as they were, unlike
    // the sticker's stamp, which is rebuilt for each size.
    const Bytes pattern = m.canvas.patternBrushBytes;
    Call("OnChangeBrushSizeButtonClicked", 3);
    EXPECT_EQ(m.canvas.patternBrushBytes, pattern);
    EXPECT_TRUE(m.canvas.sprayModeBrushBytes.empty());

    Call("OnSprayButtonClicked");
    // Size 3 was picked while the pattern was active and built no spray stamp then, so choosing
    // the spray has to build one from the current size.
    EXPECT_EQ(m.canvas.sprayModeWidth, 2 * m.brushesSize[3]);
    for (int size : {0, 2}) {
        Call("OnChangeBrushSizeButtonClicked", size);
        EXPECT_EQ(m.canvas.sprayModeWidth, 2 * m.brushesSize[size]);
        EXPECT_EQ(m.canvas.sprayModeHeight, 2 * m.brushesSize[size]);
        // The stamp is a square of twice the brush size with four bytes per pixel: a size of 10
        // gives 20 by 20 pixels, 1600 bytes and a half width of 10.
        EXPECT_EQ(m.canvas.sprayModeBrushBytes.size(), 4u * m.canvas.sprayModeWidth * m.canvas.sprayModeHeight);
        EXPECT_EQ(m.canvas.sprayModeWidthHalf, m.brushesSize[size]);
    }
}

TEST_F(ToolControlsTest, TheBucketButtonMarksItselfAndTheSizeButtonsEndIt) {
    TapObject("Bucket");
    EXPECT_TRUE(Manager().canvas.paintBucketMode);
    // White appears after a tap on the button, whereas SetPaintBucketMode called alone leaves the
    // tint gray.
    EXPECT_EQ(ImageOfButton(Manager().paintBucketButton).color, kWhite);
    EXPECT_EQ(HighlightedControls(), 1);
    TapObject("Size0");
    EXPECT_FALSE(Manager().canvas.paintBucketMode);
    EXPECT_EQ(Manager().canvas.brushSize, Manager().brushesSize[0]);
    EXPECT_EQ(HighlightedControls(), 1);
}

// On this screen the pencil and eraser buttons also leave bucket mode, so they draw lines again.
TEST_F(ToolControlsTest, ThePencilAndEraserButtonsOfTheScreenDrawLinesAgain) {
    for (const char* tool : {"Pencil", "Eraser"}) {
        SCOPED_TRACE(tool);
        // Bucket mode is switched on again for each tool, because the previous round ended it.
        TapObject("Bucket");
        ASSERT_TRUE(Manager().canvas.paintBucketMode);
        TapObject(tool);
        EXPECT_FALSE(Manager().canvas.paintBucketMode);
        EXPECT_EQ(Manager().canvas.drawMode, DrawMode::Pencil);
    }
}

// What the child sees: the drawn frame's pixel at the middle of the brush indicator.
TEST_F(ToolControlsTest, TheIndicatorOnScreenShowsTheColourOrThePicture) {
    auto indicatorPixel = [&] {
        // A frame has to be drawn first, or LastFrame would still show the indicator as it was
        // before the latest change.
        screen.Idle();
        Rect r = *screen.engine->ScreenRectOf(*Manager().brushColorImage->owner);
        return screen.engine->LastFrame().ReadPixel(static_cast<int>(r.x + r.width / 2),
                                                     static_cast<int>(r.y + r.height / 2));
    };
    TapObject("Color6");
    EXPECT_EQ(indicatorPixel(), Manager().canvas.paintColors[6]);
    // The eraser shows as an eraser, not as the white square of white paint.
    TapObject("Eraser");
    // The indicator's picture and the paint colour part ways here: the picture is the eraser's,
    // while the colour used on the canvas is still entry 2.
    EXPECT_EQ(Manager().brushColorImage->sprite, Manager().eraserPicture);
    EXPECT_NE(indicatorPixel(), Manager().canvas.paintColors[2]);
    EXPECT_EQ(Manager().canvas.paintColor, Manager().canvas.paintColors[2]) << "the eraser still paints with entry 2";
    Call("OnStickerButtonClicked");
    // The middle of the indicator is compared with the middle of the sticker's texture, a point
    // that stays in place when the picture is scaled to fit.
    const TexturePtr& sticker = Manager().stickerSets[0][0];
    EXPECT_EQ(indicatorPixel(), sticker->ReadPixel(sticker->Width() / 2, sticker->Height() / 2));
}

TEST_F(ToolControlsTest, EveryButtonPlaysTheClick) {
    // One button of each kind: a tool, a size and a colour. The state checks at the end prove that
    // each tap reached its button as well as playing a sound.
    TapObject("Marker");
    TapObject("Size1");
    TapObject("Color3");
    ASSERT_EQ(screen.audio.Played().size(), 4u);  // the music loop, then three clicks
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(screen.audio.Played()[i].clip, "click");
    EXPECT_EQ(Manager().canvas.drawMode, DrawMode::Marker);
    EXPECT_EQ(Manager().canvas.brushSize, Manager().brushesSize[1]);
    EXPECT_EQ(Manager().canvas.paintColor, Manager().canvas.paintColors[3]);
}

}  // namespace
}  // namespace crayvelle::test

namespace crayvelle::test {
namespace {

// Handlers reached with an index outside their lists (from code, past the start-up check of the
// bindings and the script's) change nothing at all.
TEST_F(ToolControlsTest, HandlersGivenAnIndexOutsideTheirListsChangeNothing) {
    using M = ColoringBookManager;
    struct Case {
        const char* name;
        void (M::*handler)(std::int32_t);
        // The size of the list, which is the first index that is no longer valid: a list of 12
        // accepts 0 to 11, so 12 is tried.
        std::int32_t pastTheEnd;
    };
    ColoringBookManager& m = Manager();
    // A sticker from sheet 4 is chosen first, so a handler that fell back to some default sticker
    // would visibly change the stamp.
    Call("OnStickerButtonClicked4", 2);
    const Case cases[] = {
        {"colour", &M::OnChangeColorButtonClicked, static_cast<std::int32_t>(m.canvas.paintColors.size())},
        {"brush size", &M::OnChangeBrushSizeButtonClicked, static_cast<std::int32_t>(m.brushesSize.size())},
        {"sticker", &M::OnStickerButtonClicked, static_cast<std::int32_t>(m.stickerSets[0].size())},
        {"sticker of set 7", &M::OnStickerButtonClicked7, static_cast<std::int32_t>(m.stickerSets[7].size())},
        {"pattern", &M::OnPatternButtonClicked, static_cast<std::int32_t>(m.customPatterns.size())},
    };
    // Taken once and never refreshed, so the state after each of the calls is held against the
    // same starting point.
    nlohmann::json before;
    m.WriteState(before);
    const Bytes sticker = m.canvas.stickerBytes;
    for (const Case& c : cases)
        for (std::int32_t index : {-1, c.pastTheEnd, std::numeric_limits<std::int32_t>::max()}) {
            (m.*c.handler)(index);
            nlohmann::json after;
            m.WriteState(after);
            EXPECT_EQ(after, before) << c.name << " " << index;
            EXPECT_EQ(m.canvas.stickerBytes, sticker) << c.name << " " << index;
        }
}

}  // namespace
}  // namespace crayvelle::test
