// Pointer strokes on the real painting screen, driven frame by frame through the engine.
#include <gtest/gtest.h>

#include <algorithm>

#include "paint_screen/ColoringBookManager.h"
#include "paint_screen/PaintScreenControllers.h"
#include "engine/SceneObject.h"
#include "tests/support/CanvasStrings.h"
#include "tests/support/HeadlessScreen.h"
#include "tests/paint_screen/ControlsScreen.h"

namespace crayvelle {
namespace {


// Each test gets a new fixture, so it starts on a freshly opened blank canvas with one undo
// snapshot. Pointer calls go through the engine to the manager's canvas, while a second canvas,
// built by Expected, is painted directly with Circle or DrawLine at the positions SampleAt takes
// from the same ray cast. The two pixel buffers are then compared, so a failure points at how
// input became strokes, not at the drawing routines both sides share. Expected copies the live
// paint colour and brush size when it is called, so a change to either must come before it.
class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override { test::OpenBlankCanvas(screen); }

    ColoringBookManager& Manager() { return screen.Controller<ColoringBookManager>(); }

    // The canvas sample the engine's ray cast gives for a screen point.
    Vector2 SampleAt(Vector2 p) {
        // The ray cast returns uv as fractions of the canvas; scaling by its 1024 × 576 pixels
        // gives the sample. Screen point (400, 300) on the 1280 × 720 screen comes out near (320,
        // 240), since 1.25 screen pixels make one canvas pixel.
        auto hit = screen.engine->RaycastFromScreen(p, 1u);
        EXPECT_TRUE(hit.has_value());
        return {hit->uv.x * 1024.0f, hit->uv.y * 576.0f};
    }

    // A white blank canvas with the same paint settings, for expected results.
    ColoringBookCanvas Expected() {
        ColoringBookCanvas c;
        c.texWidth = 1024;
        c.texHeight = 576;
        c.useLockArea = false;
        c.paintColor = Manager().canvas.paintColor;
        c.brushSize = Manager().canvas.brushSize;
        // Four bytes a pixel, all 255, is opaque white, the state the real canvas opens in.
        c.pixels.assign(1024 * 576 * 4, 255);
        return c;
    }

    static void Circle(ColoringBookCanvas& c, Vector2 s) {
        // The casts drop the fraction, so a sample at 512.4 paints around 512. Rounding here
        // instead could shift the expected circle by one pixel.
        c.DrawCircle(static_cast<std::int32_t>(s.x), static_cast<std::int32_t>(s.y));
    }

    test::HeadlessScreen screen{test::PaintScreenRegistry()};
};

TEST_F(FrameLoopTest, OpensWhiteBlankCanvasWithOneSnapshot) {
    ColoringBookManager& m = Manager();
    EXPECT_EQ(m.canvas.texWidth, 1024);
    EXPECT_EQ(m.canvas.texHeight, 576);
    EXPECT_FALSE(m.canvas.useLockArea);
    EXPECT_TRUE(m.canvas.maskPixels.empty());
    EXPECT_TRUE(m.canvas.lockMaskPixels.empty());
    EXPECT_TRUE(std::all_of(m.canvas.pixels.begin(), m.canvas.pixels.end(), [](std::uint8_t b) { return b == 255; }));
    // An ASSERT, because the next line reads snapshot 0 and must not run when the history is
    // empty.
    ASSERT_EQ(m.canvas.undoPixels.Count(), 1u);
    EXPECT_EQ(m.canvas.undoPixels.Snapshot(0), m.canvas.pixels);
    // The single snapshot is the blank page itself, so there is no step back and no step forward
    // yet.
    EXPECT_FALSE(m.undoButton->interactable);
    EXPECT_FALSE(m.redoButton->interactable);
}

TEST_F(FrameLoopTest, TapPaintsOneCircleAndAddsOneSnapshot) {
    Vector2 p{640.5f, 360.5f};
    ColoringBookCanvas expected = Expected();
    Circle(expected, SampleAt(p));
    screen.Tap(p.x, p.y);
    EXPECT_TRUE(test::PixelsMatch(Manager().canvas.pixels, expected.pixels, 1024));
    // Snapshot 0 is the blank page and snapshot 1 the page after the stroke, so the newest one
    // must equal the live pixels.
    EXPECT_EQ(Manager().canvas.undoPixels.Count(), 2u);
    EXPECT_EQ(Manager().canvas.undoPixels.Snapshot(1), Manager().canvas.pixels);
    EXPECT_TRUE(Manager().undoButton->interactable);
    // The texture shows the stroke after the frame's single upload.
    EXPECT_TRUE(std::equal(Manager().canvas.pixels.begin(), Manager().canvas.pixels.end(),
                           Manager().canvas.tex->Bytes().begin()));
}

TEST_F(FrameLoopTest, SlowDragStampsCirclesOnlyAndAJumpDrawsALine) {
    // 3.75 screen pixels are 3 canvas pixels: within brushSize 8, so no line.
    std::vector<Vector2> slow{{400, 300}, {403.75f, 300}, {407.5f, 300}, {411.25f, 300}};
    ColoringBookCanvas expectedSlow = Expected();
    for (Vector2 p : slow) Circle(expectedSlow, SampleAt(p));
    screen.Press(slow[0].x, slow[0].y);
    // The canvas samples fall near x = 320, 323, 326 and 329. The release repeats the last point,
    // so it adds no new place to the expected circles.
    for (std::size_t i = 1; i < slow.size(); ++i) screen.Move(slow[i].x, slow[i].y);
    screen.Release(slow.back().x, slow.back().y);
    EXPECT_TRUE(test::PixelsMatch(Manager().canvas.pixels, expectedSlow.pixels, 1024));

    // A 25-screen-pixel jump is 20 canvas pixels: circles at both samples and a line between.
    Manager().OnClearButtonClicked();
    Vector2 a{400, 500}, b{425, 500};
    // Expected starts from white again, which matches the real canvas only because it was cleared
    // just before.
    ColoringBookCanvas circlesOnly = Expected();
    Circle(circlesOnly, SampleAt(a));
    Circle(circlesOnly, SampleAt(b));
    ColoringBookCanvas withLine = circlesOnly;
    withLine.DrawLine(SampleAt(a), SampleAt(b));
    // Proves that the line reaches pixels the two circles leave white; otherwise the last
    // comparison would also pass with no line drawn.
    ASSERT_NE(withLine.pixels, circlesOnly.pixels);
    screen.Press(a.x, a.y);
    screen.Move(b.x, b.y);
    screen.Release(b.x, b.y);
    EXPECT_TRUE(test::PixelsMatch(Manager().canvas.pixels, withLine.pixels, 1024));
}

TEST_F(FrameLoopTest, LeavingTheCanvasStartsANewSegmentOnReturn) {
    // On the canvas a and b lie near (240, 240) and (240, 336). That gap of 96 pixels is far
    // beyond the brush size, so a line joining them would show as a mismatch. The middle point has
    // a negative x and so lies off the screen.
    Vector2 a{300, 300}, outside{-40, 300}, b{300, 420};
    ColoringBookCanvas expected = Expected();
    Circle(expected, SampleAt(a));
    Circle(expected, SampleAt(b));
    screen.Press(a.x, a.y);
    screen.Move(outside.x, outside.y);
    screen.Move(b.x, b.y);
    screen.Release(b.x, b.y);
    EXPECT_TRUE(test::PixelsMatch(Manager().canvas.pixels, expected.pixels, 1024));
}

TEST_F(FrameLoopTest, PressOnAUiElementPaintsNothing) {
    auto rect = screen.engine->ScreenRectOf(*screen.engine->FindLiveObject("Clear"));
    ASSERT_TRUE(rect.has_value());
    Bytes before = Manager().canvas.pixels;
    // The middle of the Clear button is tapped on a page that is already white, so the button's
    // own action leaves the pixels equal to the copy taken before.
    screen.Tap(rect->x + rect->width / 2, rect->y + rect->height / 2);
    EXPECT_EQ(Manager().canvas.pixels, before);
    EXPECT_EQ(Manager().canvas.undoPixels.Count(), 1u);
}

TEST_F(FrameLoopTest, ANewPressNeverJoinsThePreviousStroke) {
    Vector2 a{300, 200}, b{900, 500};
    ColoringBookCanvas expected = Expected();
    Circle(expected, SampleAt(a));
    Circle(expected, SampleAt(b));
    screen.Tap(a.x, a.y);
    screen.Tap(b.x, b.y);
    EXPECT_TRUE(test::PixelsMatch(Manager().canvas.pixels, expected.pixels, 1024));
    // The blank page plus one snapshot for each of the two taps.
    EXPECT_EQ(Manager().canvas.undoPixels.Count(), 3u);
}

TEST_F(FrameLoopTest, UndoAndRedoShowTheirSnapshotOnScreenAtOnce) {
    screen.Tap(500, 300);
    // A copy, not a reference: the undo below changes the canvas pixels, and the redo is checked
    // against this.
    Bytes painted = Manager().canvas.pixels;
    screen.engine->CallHandler("OnUndoButtonClicked", {});
    Bytes white(1024 * 576 * 4, 255);
    // No frame runs between the handler and this check, so the handler itself must have brought
    // the texture up to date. The texture's bytes are copied into a Bytes so that PixelsMatch can
    // compare them.
    EXPECT_TRUE(test::PixelsMatch(Bytes(Manager().canvas.tex->Bytes().begin(), Manager().canvas.tex->Bytes().end()),
                                  white, 1024));
    EXPECT_FALSE(Manager().undoButton->interactable);
    EXPECT_TRUE(Manager().redoButton->interactable);
    screen.engine->CallHandler("OnRedoButtonClicked", {});
    EXPECT_TRUE(test::PixelsMatch(Bytes(Manager().canvas.tex->Bytes().begin(), Manager().canvas.tex->Bytes().end()),
                                  painted, 1024));
}

}  // namespace
}  // namespace crayvelle
