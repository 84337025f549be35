// The painting screen's layout for a small child's fingers at several window shapes: the
// middle half stays free for painting, buttons are big, inside the window and apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "tests/paint_screen/ControlsScreen.h"

namespace crayvelle::test {
namespace {

struct Window {
    int width;
    int height;
};

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class PaintSceneLayoutTest : public ::testing::TestWithParam<Window> {
protected:
    void SetUp() override {
        ColoringBookCanvas::maskTexIndex = -1;
        ColoringBookCanvas::ID = "0";
        screen.Open("PaintScene");
        screen.Idle();
    }
    Rect MiddleHalf() const {
        const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
        return {w / 4, h / 4, w / 2, h / 2};
    }
    // Every live object of the screen's UI that shows an image or takes a tap.
    template <class T>
    std::vector<SceneObject*> LiveWith() {
        std::vector<SceneObject*> found;
        for (SceneObject* root : screen.engine->Roots())
            root->VisitDepthFirst([&](SceneObject& o) {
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

    HeadlessScreen screen{PaintScreenRegistry(), CRAYVELLE_SOURCE_DIR "/assets/scenes", GetParam().width,
                          GetParam().height};
};

TEST_P(PaintSceneLayoutTest, NoImageCoversTheMiddleHalfWhileNoPanelIsOpen) {
    ASSERT_GT(LiveWith<UiImage>().size(), 30u);
    std::vector<std::string> inside = ImagesInTheMiddle();
    EXPECT_TRUE(inside.empty()) << inside.front();
}

TEST_P(PaintSceneLayoutTest, EveryToolStateKeepsTheMiddleHalfFree) {
    for (const char* tool : {"OnMarkerButtonClicked", "OnStickerButtonClicked", "OnMagicButtonClicked",
                             "OnPatternButtonClicked", "OnPencilButtonClicked"}) {
        screen.engine->CallHandler(tool, {});
        screen.Idle();
        std::vector<std::string> inside = ImagesInTheMiddle();
        EXPECT_TRUE(inside.empty()) << tool << ": " << inside.front();
    }
}

TEST_P(PaintSceneLayoutTest, AnOpenPickerCoversTheCanvasUntilItCloses) {
    for (int panel : {0, 1}) {
        screen.engine->CallHandler("OpenPanel", panel);
        EXPECT_FALSE(ImagesInTheMiddle().empty()) << "panel " << panel;
        screen.engine->CallHandler("ClosePanels", {});
        EXPECT_TRUE(ImagesInTheMiddle().empty()) << "panel " << panel;
    }
}

// The button a tap at this point reaches, if any.
SceneObject* TappedButton(const Engine& engine, Vector2 point) {
    for (SceneObject* o = engine.UiHitTest(point); o; o = o->Parent())
        if (o->Find<Button>()) return o;
    return nullptr;
}

bool Below(const SceneObject& object, const SceneObject* ancestor) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

// With a picker open only its own buttons count: it covers the rest of the screen.
TEST_P(PaintSceneLayoutTest, ButtonsAreAtLeast88ReferencePixelsInsideTheWindowApartAndReachable) {
    const float smallest = 88 * screen.engine->UiScale() - 0.01f;
    const Rect window{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    struct Case {
        int panel;
        const char* root;
        std::size_t buttons;
    };
    for (const Case& c : {Case{-1, "UI", 31}, Case{0, "StickerPanel", 18}, Case{1, "PatternPanel", 12},
                          Case{2, "StickerPanel1", 11}, Case{8, "StickerPanel7", 11}}) {
        SCOPED_TRACE(c.root);
        screen.engine->CallHandler("ClosePanels", {});
        if (c.panel >= 0) screen.engine->CallHandler("OpenPanel", c.panel);
        screen.Idle();
        const SceneObject* root = screen.engine->FindLiveObject(c.root);
        ASSERT_NE(root, nullptr);
        std::vector<std::pair<std::string, Rect>> buttons;
        for (SceneObject* o : LiveWith<Button>()) {
            // A picker's backdrop is the tap beside its sheet, not a button to aim at.
            if (!Below(*o, root) || o->name == "Backdrop") continue;
            Rect r = *screen.engine->ScreenRectOf(*o);
            EXPECT_EQ(TappedButton(*screen.engine, {r.x + r.width / 2, r.y + r.height / 2}), o)
                << o->Path() << " cannot be tapped at its middle";
            EXPECT_GE(r.width, smallest) << o->Path();
            EXPECT_GE(r.height, smallest) << o->Path();
            EXPECT_TRUE(r.x >= window.x && r.y >= window.y && r.x + r.width <= window.width &&
                        r.y + r.height <= window.height)
                << o->Path() << " " << Describe(r);
            for (const auto& [other, rect] : buttons) EXPECT_FALSE(Overlap(r, rect)) << o->Path() << " and " << other;
            buttons.emplace_back(o->Path(), r);
        }
        EXPECT_EQ(buttons.size(), c.buttons);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, PaintSceneLayoutTest,
                         ::testing::Values(Window{1280, 720}, Window{1024, 768}, Window{2560, 1080}, Window{800, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace crayvelle::test
