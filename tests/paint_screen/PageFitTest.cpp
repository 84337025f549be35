// The page on screens of every shape and after every turn: it keeps its shape, centred, its
// drawing clear of the bars; a stroke lands under the finger, and the margins take no paint.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/paint_screen/ControlsScreen.h"

namespace crayvelle::test {
namespace {

// These tests resize one open painting screen and measure where its page lands. Resize changes the
// engine's screen and the remembered size together, and the Expect helpers read the page's
// rectangle afresh and judge it against that size. Dabs and strokes are aimed at fractions of the
// page and looked up at the same fractions of the canvas, which ties screen geometry to painted
// pixels. Paint stays on the canvas from one size to the next, so a test that dabs repeatedly has
// to move to an unpainted spot.
struct Size {
    int width;
    int height;
};

std::string Named(Size s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

bool Overlap(const Rect& a, const Rect& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: with a
    // spanning x from 0 to 10 and b starting at 10, 10 < 10 is false.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Where the pages draw: their free area, as fractions of the page.
Rect DrawingOf(const Rect& page) {
    // This leaves 15% of the width at either side and 18% of the height above and below. A 1280 ×
    // 720 page gives a drawing of 896 × 460.8 at (192, 129.6).
    return {page.x + 0.15f * page.width, page.y + 0.18f * page.height, 0.7f * page.width, 0.64f * page.height};
}

class PageFitTest : public ControlsScreen {
protected:
    Rect Page() { return *screen.engine->ScreenRectOf(*Manager().board); }
    void Resize(Size s) {
        screen.engine->SetScreenSize(s.width, s.height);
        // ExpectFitted compares the page with this size, so it has to change along with the
        // engine's.
        current = s;
    }
    // The page keeps the canvas's shape within half a pixel, fills the screen one way and is centred the other.
    void ExpectFitted(const std::string& where) {
        const Rect page = Page();
        const float w = static_cast<float>(current.width), h = static_cast<float>(current.height);
        const float canvasAspect = static_cast<float>(Manager().canvas.texWidth) / static_cast<float>(Manager().canvas.texHeight);
        EXPECT_NEAR(page.width, page.height * canvasAspect, 0.5f) << where;
        // One side matches the screen, whichever is the tighter. At 800 × 1280 the page is 800 ×
        // 450 with its top at 415; at 1920 × 1080 both sides match.
        EXPECT_TRUE(std::abs(page.width - w) < 0.01f || std::abs(page.height - h) < 0.01f) << where;
        EXPECT_NEAR(page.x + page.width / 2, w / 2, 0.01f) << where;
        EXPECT_NEAR(page.y + page.height / 2, h / 2, 0.01f) << where;
    }
    void ExpectDrawingClearOfTheBars(const std::string& where) {
        const Rect drawing = DrawingOf(Page());
        for (SceneObject* root : screen.engine->Roots())
            root->VisitDepthFirst([&](SceneObject& o) {
                if (o.IsLive() && o.Find<UiImage>()) {
                    EXPECT_FALSE(Overlap(*screen.engine->ScreenRectOf(o), drawing)) << where << ": " << o.Path();
                }
            });
    }
    // A dab at a fraction of the page paints the canvas pixel at that fraction.
    void ExpectDabLandsUnderTheFinger(float u, float v, const std::string& where) {
        const Rect page = Page();
        const Vector2 at{page.x + u * page.width, page.y + v * page.height};
        screen.Press(at);
        screen.Release(at);
        const ColoringBookCanvas& m = Manager().canvas;
        const auto x = static_cast<std::size_t>(u * static_cast<float>(m.texWidth));
        const auto y = static_cast<std::size_t>(v * static_cast<float>(m.texHeight));
        // Rows follow one another, four bytes a pixel. For u = 0.3 and v = 0.5 the pixel is (307,
        // 288), at byte 4 × (288 × 1024 + 307) = 1180876.
        const std::uint8_t* pixel = &m.pixels[4 * (y * static_cast<std::size_t>(m.texWidth) + x)];
        // The green byte stands for the whole pixel, which works while the paint colour's green is
        // below 255.
        EXPECT_NE(pixel[1], 255) << where << ": no paint under the finger at " << at.x << ", " << at.y;
    }

    // Must equal the size the screen opens with, since a test may measure the page before its
    // first Resize.
    Size current{1280, 720};
};

TEST_F(PageFitTest, AtTheCanvasShapeThePageCoversTheScreenExactly) {
    const Rect page = Page();
    EXPECT_EQ(page.x, 0);
    EXPECT_EQ(page.y, 0);
    EXPECT_EQ(page.width, 1280);
    EXPECT_EQ(page.height, 720);
}

TEST_F(PageFitTest, EveryShapeAndTurnKeepsThePageWholeUnstretchedAndUnderTheFinger) {
    const std::vector<Size> sizes{{1024, 768}, {1280, 800}, {1366, 768}, {1920, 1080}, {800, 1280},
                                  {2048, 2732}, {2732, 2048}, {1920, 1200}, {2560, 1080}, {1280, 720}};
    float u = 0.3f;
    for (Size s : sizes) {
        Resize(s);
        ExpectFitted(Named(s));
        ExpectDrawingClearOfTheBars(Named(s));
        ExpectDabLandsUnderTheFinger(u, 0.5f, Named(s));
        // Moves the next dab about 41 canvas pixels to the right, clear of the last one. At a
        // fixed u, paint left by an earlier size would satisfy the check.
        u += 0.04f;
    }
}

TEST_F(PageFitTest, TheMarginsAroundThePageTakeNoPaint) {
    Resize({800, 1280});
    screen.Idle();
    const Bytes before = Manager().canvas.pixels;
    const Rect page = Page();
    // The page spans y from 415 to 865 here, so the strokes run at 375 and 905. Both lie within
    // the middle half of the screen, which the layout tests keep free of images, so no tool bar
    // button takes the press in place of the margin.
    for (float y : {page.y - 40, page.y + page.height + 40}) {
        screen.Press(400, y);
        screen.Move(420, y);
        screen.Release(420, y);
    }
    EXPECT_EQ(Manager().canvas.pixels, before);
}

TEST_F(PageFitTest, AStrokeGoingOnThroughATurnJoinsUp) {
    Resize({1024, 768});
    Rect page = Page();
    screen.Press(page.x + 0.3f * page.width, page.y + 0.5f * page.height);
    Resize({768, 1024});
    // The turn moved and resized the page, so the old rectangle no longer says where 0.6 of the
    // page is.
    page = Page();
    screen.Move(page.x + 0.6f * page.width, page.y + 0.5f * page.height);
    screen.Release(page.x + 0.6f * page.width, page.y + 0.5f * page.height);
    const ColoringBookCanvas& m = Manager().canvas;
    // Index of the first pixel in the middle row: 288 × 1024 = 294912.
    const auto row = static_cast<std::size_t>(m.texHeight / 2) * static_cast<std::size_t>(m.texWidth);
    // The ends of the stroke are near columns 307 and 614, and the columns checked are 358, 460
    // and 563. Those are too far from either end for the brush's own circles, so paint there must
    // come from the joining line.
    for (float u : {0.35f, 0.45f, 0.55f})
        EXPECT_NE(m.pixels[4 * (row + static_cast<std::size_t>(u * static_cast<float>(m.texWidth))) + 1], 255) << u;
}

}  // namespace
}  // namespace crayvelle::test
