// What the child sees of the current choice, read from the finished frame: the ring on the chosen
// tool and colour, the eraser in the indicator, the bucket greyed in place, undo and redo faded
// while they cannot act. None of it changes a handler's effect.
#include <gtest/gtest.h>

#include <string>

#include "tests/paint_screen/ControlsScreen.h"

namespace crayvelle::test {
namespace {

bool IsRingColour(PixelColor c) { return c.r > 230 && c.g > 150 && c.g < 210 && c.b < 60; }

// A pixel darker than the plate behind the bars: part of an icon's outline or colour.
bool IsInk(PixelColor c) { return c.r + c.g + c.b < 3 * 150; }

class ChoiceMarksTest : public ControlsScreen {
protected:
    Rect RectOf(const std::string& name) {
        SceneObject* object = screen.engine->FindLiveObject(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? *screen.engine->ScreenRectOf(*object) : Rect{};
    }
    // Pixels of the frame with the ring's colour on the horizontal line through the object's middle,
    // from just outside its left edge to a fifth of its width inside.
    int RingPixels(const std::string& name) {
        const Rect r = RectOf(name);
        const int y = static_cast<int>(r.y + r.height / 2);
        int count = 0;
        for (int x = static_cast<int>(r.x) - 6; x < static_cast<int>(r.x + r.width / 5); ++x)
            count += IsRingColour(screen.engine->LastFrame().ReadPixel(x, y));
        return count;
    }
    int InkPixels(const std::string& name) {
        const Rect r = RectOf(name);
        int count = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                count += IsInk(screen.engine->LastFrame().ReadPixel(x, y));
        return count;
    }
    void TapAndShow(const std::string& name) {
        TapObject(name);
        screen.Idle();
    }
};

TEST_F(ChoiceMarksTest, TheChosenToolAndColourCarryTheRingAndNothingElseDoes) {
    const char* tools[] = {"Pencil", "Marker", "Spray", "Magic", "Eraser", "Stickers", "Patterns", "Mirror"};
    struct Case {
        const char* tap;
        const char* ringedTool;
        const char* ringedColour;  // none while the tool does not paint with the palette
    };
    for (const Case& c : {Case{"Color4", "Pencil", "Color4"}, Case{"Marker", "Marker", "Color4"},
                          Case{"Color9", "Marker", "Color9"}, Case{"Spray", "Spray", "Color9"},
                          Case{"Magic", "Magic", nullptr}, Case{"Eraser", "Eraser", nullptr},
                          Case{"Patterns", "Patterns", nullptr}, Case{"Mirror", "Mirror", "Color9"},
                          Case{"Pencil", "Pencil", "Color9"}}) {
        SCOPED_TRACE(c.tap);
        Call("ClosePanels");
        TapAndShow(c.tap);
        Call("ClosePanels");
        screen.Idle();
        for (const char* tool : tools) EXPECT_EQ(RingPixels(tool) > 4, std::string(tool) == c.ringedTool) << tool;
        for (int i = 0; i < 12; ++i) {
            const std::string colour = "Color" + std::to_string(i);
            EXPECT_EQ(RingPixels(colour) > 4, c.ringedColour && colour == c.ringedColour) << colour;
        }
    }
}

// Exactly one of the sizes and the bucket is marked: the size, or the bucket while it fills.
TEST_F(ChoiceMarksTest, TheChosenSizeCarriesTheRingAndTheBucketInsteadWhileItFills) {
    struct Case {
        const char* tap;
        const char* ringed;
    };
    for (const Case& c : {Case{"Size0", "Size0"}, Case{"Bucket", "Bucket"}, Case{"Size3", "Size3"},
                          Case{"Bucket", "Bucket"}, Case{"Marker", "Size3"}, Case{"Size1", "Size1"}}) {
        SCOPED_TRACE(c.tap);
        TapAndShow(c.tap);
        for (const char* control : {"Size0", "Size1", "Size2", "Size3", "Bucket"})
            EXPECT_EQ(RingPixels(control) > 4, std::string(control) == c.ringed) << control;
    }
    EXPECT_EQ(ImageOfButton(Manager().buttonBrushesSize[1]).color, kBlack) << "the chosen size keeps its black tint";
}

TEST_F(ChoiceMarksTest, TheEraserShowsAsAnEraserInTheIndicator) {
    TapAndShow("Color2");
    const int whitePaint = InkPixels("BrushColor");
    TapAndShow("Color0");
    TapAndShow("Eraser");
    EXPECT_EQ(Manager().canvas.paintColor, Manager().canvas.paintColors[2])
        << "the eraser paints with entry 2, as before";
    EXPECT_GT(InkPixels("BrushColor"), whitePaint + 200) << "the eraser's picture, not a white square";
}

TEST_F(ChoiceMarksTest, TheBucketStaysInPlaceGreyedWhereItCannotFill) {
    const Rect usable = RectOf("Bucket");
    const int usableInk = InkPixels("Bucket");
    ASSERT_GT(usableInk, 300);
    for (const char* tool : {"Marker", "Spray", "Magic", "Mirror"}) {
        SCOPED_TRACE(tool);
        TapAndShow(tool);
        const Rect greyed = RectOf("Bucket");
        EXPECT_EQ(greyed.x, usable.x);
        EXPECT_EQ(greyed.y, usable.y);
        EXPECT_LT(InkPixels("Bucket"), usableInk / 4) << "drawn faded";
        TapAndShow("Bucket");
        EXPECT_FALSE(Manager().canvas.paintBucketMode);
    }
    TapAndShow("Pencil");
    EXPECT_EQ(InkPixels("Bucket"), usableInk);
}

TEST_F(ChoiceMarksTest, UndoAndRedoAreDrawnFadedWhileTheyCannotAct) {
    const int fadedUndo = InkPixels("Undo"), fadedRedo = InkPixels("Redo");
    screen.Tap(640, 360);
    screen.Idle();
    ASSERT_TRUE(Manager().undoButton->interactable);
    const int activeUndo = InkPixels("Undo");
    EXPECT_GT(activeUndo, 4 * fadedUndo + 100);
    EXPECT_EQ(InkPixels("Redo"), fadedRedo);
    Call("OnUndoButtonClicked");
    screen.Idle();
    EXPECT_EQ(InkPixels("Undo"), fadedUndo);
    EXPECT_GT(InkPixels("Redo"), 4 * fadedRedo + 100);
}

}  // namespace
}  // namespace crayvelle::test
