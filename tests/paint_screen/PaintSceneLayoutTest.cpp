// The painting screen's layout for a small child's fingers at several window shapes: the
// middle half stays free for painting, buttons are big, inside the window and apart; on a
// 10-inch tablet the toolbars leave the pages' free area and buttons meet sizes in millimetres.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "tests/paint_screen/ControlsScreen.h"
#include "tests/support/ScreenLayout.h"

namespace crayvelle::test {
namespace {

// Each test opens the real scene at the window size given by its parameter, gathers live objects
// by walking the engine's roots, and checks their screen rectangles. The first fixture works in
// pixels and in the interface's own scale, and also covers open pickers; the tablet fixture turns
// pixels into millimetres for a 10-inch diagonal. Tool states and pickers are set by calling
// handlers by name, and rectangles are read after that, because the set of live objects depends on
// it. Several checks first demand a minimum or exact number of objects, so that a scene that
// failed to load cannot pass by having nothing to measure.
class PaintSceneLayoutTest : public ::testing::TestWithParam<Window> {
protected:
    void SetUp() override { OpenBlankCanvas(screen); }
    Rect MiddleHalf() const {
        const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
        // At 1280 × 720 this is the area from (320, 180) to (960, 540).
        return {w / 4, h / 4, w / 2, h / 2};
    }
    // Every live object of the screen's UI that shows an image or takes a tap.
    template <class T>
    std::vector<SceneObject*> LiveWith() {
        std::vector<SceneObject*> found;
        for (SceneObject* root : screen.engine->Roots())
            root->VisitDepthFirst([&](SceneObject& o) {
                // An object counts only while it is live, so the contents of a closed picker are
                // left out. The pointers refer to the engine's objects and are used at once,
                // before the next change of state.
                if (o.IsLive() && o.Find<T>()) found.push_back(&o);
            });
        return found;
    }
    std::vector<std::string> ImagesInTheMiddle() {
        std::vector<std::string> inside;
        for (SceneObject* o : LiveWith<UiImage>())
            if (Overlap(*screen.engine->ScreenRectOf(*o), MiddleHalf()))
                inside.push_back(o->Path() + " " + Describe(*screen.engine->ScreenRectOf(*o)));
        return inside;
    }

    // The size is passed at construction, so the scene is laid out for this window from its first
    // frame. The source directory macro must be a string literal, because it is joined to the path
    // by literal concatenation.
    HeadlessScreen screen{PaintScreenRegistry(), CRAYVELLE_SOURCE_DIR "/assets/scenes", GetParam().width,
                          GetParam().height};
};

TEST_P(PaintSceneLayoutTest, NoImageCoversTheMiddleHalfWhileNoPanelIsOpen) {
    // Without this, a screen with no images at all would pass the next check.
    ASSERT_GT(LiveWith<UiImage>().size(), 30u);
    std::vector<std::string> inside = ImagesInTheMiddle();
    // The text after << is evaluated only when the check fails, and then the list has at least one
    // entry, so front() is valid.
    EXPECT_TRUE(inside.empty()) << inside.front();
}

TEST_P(PaintSceneLayoutTest, EveryToolStateKeepsTheMiddleHalfFree) {
    for (const char* tool : {"OnMarkerButtonClicked", "OnStickerButtonClicked", "OnMagicButtonClicked",
                             "OnPatternButtonClicked", "OnPencilButtonClicked"}) {
        // Calling the handler selects the tool but opens no picker. A tap on the Stickers or
        // Patterns button opens one as well, and that would cover the middle half.
        screen.engine->CallHandler(tool, {});
        screen.Idle();
        std::vector<std::string> inside = ImagesInTheMiddle();
        EXPECT_TRUE(inside.empty()) << tool << ": " << inside.front();
    }
}

TEST_P(PaintSceneLayoutTest, AnOpenPickerCoversTheCanvasUntilItCloses) {
    for (int panel : {0, 1}) {
        screen.engine->CallHandler("OpenPanel", panel);
        // No frame runs between the handler and the check, so opening and closing must take effect
        // within the call.
        EXPECT_FALSE(ImagesInTheMiddle().empty()) << "panel " << panel;
        screen.engine->CallHandler("ClosePanels", {});
        EXPECT_TRUE(ImagesInTheMiddle().empty()) << "panel " << panel;
    }
}

// The button a tap at this point reaches, if any.
SceneObject* TappedButton(const Engine& engine, Vector2 point) {
    // The object hit may be a child of the button, such as its picture, so the search climbs until
    // it finds a Button. A miss, or a hit with no button above it, gives null.
    for (SceneObject* o = engine.UiHitTest(point); o; o = o->Parent())
        if (o->Find<Button>()) return o;
    return nullptr;
}

bool Below(const SceneObject& object, const SceneObject* ancestor) {
    // The search starts at the object itself, so an object counts as below itself.
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

// With a picker open only its own buttons count: it covers the rest of the screen.
TEST_P(PaintSceneLayoutTest, ButtonsAreAtLeast88ReferencePixelsInsideTheWindowApartAndReachable) {
    // The minimum grows and shrinks with the interface scale; the 0.01 pixel taken off absorbs
    // float rounding.
    const float smallest = 88 * screen.engine->UiScale() - 0.01f;
    const Rect window{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    struct Case {
        int panel;
        const char* root;
        std::size_t buttons;
    };
    // Panel -1 means no picker, so the main screen is checked. Otherwise the number is the
    // OpenPanel index: 0 for the first sticker sheet, 1 for the patterns, then the further sheets,
    // each at its own number plus one, as 8 is for StickerPanel7.
    for (const Case& c : {Case{-1, "UI", 32}, Case{0, "StickerPanel", 18}, Case{1, "PatternPanel", 12},
                          Case{2, "StickerPanel1", 11}, Case{8, "StickerPanel7", 11}}) {
        SCOPED_TRACE(c.root);
        // Closes the picker of the previous case, which would otherwise stay open over the one
        // being checked.
        screen.engine->CallHandler("ClosePanels", {});
        if (c.panel >= 0) screen.engine->CallHandler("OpenPanel", c.panel);
        screen.Idle();
        // Looked up after the panel opens, because the search finds live objects only.
        const SceneObject* root = screen.engine->FindLiveObject(c.root);
        ASSERT_NE(root, nullptr);
        std::vector<std::pair<std::string, Rect>> buttons;
        for (SceneObject* o : LiveWith<Button>()) {
            // A picker's backdrop is the tap beside its sheet, not a button to aim at.
            if (!Below(*o, root) || o->name == "Backdrop") continue;
            Rect r = *screen.engine->ScreenRectOf(*o);
            // Catches a button that is live but covered: the tap at its middle would reach
            // something else.
            EXPECT_EQ(TappedButton(*screen.engine, {r.x + r.width / 2, r.y + r.height / 2}), o)
                << o->Path() << " cannot be tapped at its middle";
            EXPECT_GE(r.width, smallest) << o->Path();
            EXPECT_GE(r.height, smallest) << o->Path();
            EXPECT_TRUE(r.x >= window.x && r.y >= window.y && r.x + r.width <= window.width &&
                        r.y + r.height <= window.height)
                << o->Path() << " " << Describe(r);
            // Comparing with the buttons already gathered covers each pair once. Buttons that
            // touch along an edge pass.
            for (const auto& [other, rect] : buttons) EXPECT_FALSE(Overlap(r, rect)) << o->Path() << " and " << other;
            buttons.emplace_back(o->Path(), r);
        }
        // The exact count catches a button that has gone missing or is not live, which the loop
        // above would pass over in silence. Adding or removing a button in the scene means
        // changing the table.
        EXPECT_EQ(buttons.size(), c.buttons);
    }
}

// On a 10-inch tablet: the toolbars leave the free area of docs/free-area.md, where the colouring
// pages are drawn, at each landscape shape; buttons are big enough for a small finger and apart.
struct Tablet {
    Window window;
    const char* shape;
    // The least allowed length of a button's shorter side.
    float smallestButtonMm;
    std::optional<float> smallestGapMm;  // checked where a gap is asked for
    bool keepsFreeArea;                  // the landscape shapes the pages are drawn for; else the middle half
};

class TabletLayoutTest : public ::testing::TestWithParam<Tablet> {
protected:
    void SetUp() override { OpenBlankCanvas(screen); }
    float PixelsPerMm() const {
        const Window w = GetParam().window;
        // The diagonal in pixels over 10 inches of 25.4 mm. At 1280 × 800 that is 1509.4 / 254,
        // about 5.94 pixels per mm, so a 15 mm button needs about 89 pixels.
        return std::hypot(static_cast<float>(w.width), static_cast<float>(w.height)) / (10 * 25.4f);
    }
    // The pages' free area at the landscape shapes, the middle half elsewhere.
    Rect FreeArea() const {
        const float w = static_cast<float>(GetParam().window.width), h = static_cast<float>(GetParam().window.height);
        if (!GetParam().keepsFreeArea) return {w / 4, h / 4, w / 2, h / 2};
        // The same fractions that PageFitTest uses for the drawing, here taken of the whole
        // window. At 1280 × 800 the area is 896 × 512 at (192, 144).
        return {0.15f * w, 0.18f * h, 0.7f * w, 0.64f * h};
    }
    std::vector<std::pair<std::string, Rect>> Live(bool buttonsOnly) {
        std::vector<std::pair<std::string, Rect>> found;
        for (SceneObject* root : screen.engine->Roots())
            root->VisitDepthFirst([&](SceneObject& o) {
                if (o.IsLive() && (buttonsOnly ? o.Find<Button>() != nullptr : o.Find<UiImage>() != nullptr))
                    found.emplace_back(o.Path(), *screen.engine->ScreenRectOf(o));
            });
        return found;
    }

    HeadlessScreen screen{PaintScreenRegistry(), CRAYVELLE_SOURCE_DIR "/assets/scenes", GetParam().window.width,
                          GetParam().window.height};
};

float Distance(const Rect& a, const Rect& b) {
    // Along each axis, the gap is whichever difference is positive, or 0 when the spans meet or
    // overlap. Two 10 × 10 squares at (0, 0) and (13, 14) have dx = 3 and dy = 4, so they are 5
    // apart. Overlapping rectangles give 0.
    const float dx = std::max({0.0f, a.x - (b.x + b.width), b.x - (a.x + a.width)});
    const float dy = std::max({0.0f, a.y - (b.y + b.height), b.y - (a.y + a.height)});
    return std::hypot(dx, dy);
}

TEST_P(TabletLayoutTest, TheToolbarsLeaveTheFreeAreaAtEveryToolState) {
    for (const char* tool : {"OnPencilButtonClicked", "OnMarkerButtonClicked", "OnSprayButtonClicked",
                             "OnMagicButtonClicked", "OnEraserButtonClicked", "OnStickerButtonClicked",
                             "OnPatternButtonClicked"}) {
        screen.engine->CallHandler(tool, {});
        screen.Idle();
        const auto images = Live(false);
        // Stops the test when the scene shows too few images for the overlap checks to mean
        // anything.
        ASSERT_GT(images.size(), 30u);
        for (const auto& [path, rect] : images)
            EXPECT_FALSE(Overlap(rect, FreeArea())) << tool << ": " << path << " " << Describe(rect);
    }
}

TEST_P(TabletLayoutTest, ButtonsAreFingerSizedAndApartInMillimetres) {
    const auto buttons = Live(true);
    // The same 32 buttons the window test counts on the main screen with no picker open.
    ASSERT_EQ(buttons.size(), 32u);
    // Both start far above any real measurement, so the first button and the first pair replace
    // them.
    float smallest = 1e9f, closest = 1e9f;
    std::string smallestPath, closestPair;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Rect& r = buttons[i].second;
        if (std::min(r.width, r.height) < smallest) {
            smallest = std::min(r.width, r.height);
            smallestPath = buttons[i].first;
        }
        // Starting at i + 1 visits each pair once and never measures a button against itself: 496
        // pairs for 32 buttons.
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
            if (Distance(r, buttons[j].second) < closest) {
                closest = Distance(r, buttons[j].second);
                closestPair = buttons[i].first + " and " + buttons[j].first;
            }
    }
    EXPECT_GE(smallest / PixelsPerMm(), GetParam().smallestButtonMm) << smallestPath;
    // Shapes given std::nullopt are checked for button size alone.
    if (GetParam().smallestGapMm) {
        EXPECT_GE(closest / PixelsPerMm(), *GetParam().smallestGapMm) << closestPair;
    }
}

INSTANTIATE_TEST_SUITE_P(TenInch, TabletLayoutTest,
                         ::testing::Values(Tablet{{1280, 800}, "16:10", 15, 3, true},
                                           Tablet{{1280, 720}, "16:9", 15, 3, true},
                                           Tablet{{1024, 768}, "4:3", 12, std::nullopt, true},
                                           Tablet{{800, 1280}, "portrait", 12, std::nullopt, false}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and requires them to be unique, so the window size is used
                             // and two entries may not share one.
                             return std::to_string(info.param.window.width) + "x" +
                                    std::to_string(info.param.window.height);
                         });

INSTANTIATE_TEST_SUITE_P(WindowSizes, PaintSceneLayoutTest,
                         ::testing::Values(Window{1280, 720}, Window{1024, 768}, Window{2560, 1080}, Window{800, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace crayvelle::test
