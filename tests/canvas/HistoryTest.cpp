#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "canvas/ColoringBookCanvas.h"
#include "engine/Button.h"
#include "tests/canvas/RegionTestSupport.h"

namespace crayvelle::test {
namespace {

// A 2 × 1 canvas opened white; a "stroke" paints both pixels one colour and is recorded.
class History : public ::testing::Test {
protected:
    History() {
        canvas.texWidth = 2;
        canvas.texHeight = 1;
        canvas.pixels.assign(8, 255);
        canvas.undoButton = &undoButton;
        canvas.redoButton = &redoButton;
        canvas.ResetHistory();
        canvas.undoPixels[0] = canvas.pixels;
    }

    void Stroke(char color) {
        canvas.pixels = CanvasFromRows({std::string(2, color)}).bytes;
        canvas.PushHistory();
    }

    void Clear() {
        canvas.pixels.assign(canvas.pixels.size(), 255);
        canvas.DropRedoTail();
    }

    ::testing::AssertionResult Shows(char color) const {
        return PixelsMatchRows(canvas.pixels, 2, {std::string(2, color)});
    }

    std::vector<Bytes> Snapshots(const std::string& colors) const {
        std::vector<Bytes> snapshots;
        for (char c : colors) snapshots.push_back(CanvasFromRows({std::string(2, c)}).bytes);
        return snapshots;
    }

    Button undoButton;
    Button redoButton;
    ColoringBookCanvas canvas;
};

TEST_F(History, ResetHoldsOneZeroedCanvasAndDisablesBothButtons) {
    ColoringBookCanvas fresh;
    fresh.texWidth = 3;
    fresh.texHeight = 2;
    fresh.undoPixels.resize(4);
    Button undo;
    Button redo;
    fresh.undoButton = &undo;
    fresh.redoButton = &redo;
    fresh.ResetHistory();
    ASSERT_EQ(fresh.undoPixels.size(), 1u);
    EXPECT_EQ(fresh.undoPixels[0], Bytes(24, 0));
    EXPECT_EQ(fresh.RedoIndex(), 0);
    EXPECT_FALSE(undo.interactable);
    EXPECT_FALSE(redo.interactable);
}

TEST_F(History, RightAfterOpeningNeitherHandlerChangesAnything) {
    canvas.OnUndoButtonClicked();
    canvas.OnRedoButtonClicked();
    EXPECT_TRUE(Shows('W'));
    EXPECT_EQ(canvas.undoPixels, Snapshots("W"));
    EXPECT_EQ(canvas.RedoIndex(), 0);
    EXPECT_FALSE(undoButton.interactable);
    EXPECT_FALSE(redoButton.interactable);
}

TEST_F(History, ButtonsFollowTheSnapshotOnShow) {
    struct Case {
        int snapshots;
        std::int32_t redoIndex;
        bool undo, redo;
    };
    const Case cases[] = {{1, 0, false, false}, {2, 0, true, false}, {2, 1, false, true},
                          {3, 1, true, true},   {3, 2, false, true}, {0, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.snapshots << " snapshots, redo index " << c.redoIndex);
        canvas.undoPixels.assign(static_cast<std::size_t>(c.snapshots), canvas.pixels);
        canvas.RedoIndex(c.redoIndex);
        EXPECT_EQ(canvas.RedoIndex(), c.redoIndex);
        EXPECT_EQ(undoButton.interactable, c.undo);
        EXPECT_EQ(redoButton.interactable, c.redo);
    }
}

TEST_F(History, UndoAndRedoOneStroke) {
    Stroke('R');
    EXPECT_TRUE(undoButton.interactable);
    EXPECT_FALSE(redoButton.interactable);

    canvas.OnUndoButtonClicked();
    EXPECT_TRUE(Shows('W'));
    EXPECT_FALSE(undoButton.interactable);
    EXPECT_TRUE(redoButton.interactable);

    canvas.OnRedoButtonClicked();
    EXPECT_TRUE(Shows('R'));
    EXPECT_TRUE(undoButton.interactable);
    EXPECT_FALSE(redoButton.interactable);
}

TEST_F(History, ANewStrokeAfterTwoUndosDropsTheUndoneStrokes) {
    Stroke('R');
    Stroke('G');
    Stroke('B');
    canvas.OnUndoButtonClicked();
    canvas.OnUndoButtonClicked();
    EXPECT_TRUE(Shows('R'));

    Stroke('Y');
    EXPECT_EQ(canvas.undoPixels, Snapshots("WRY"));
    EXPECT_FALSE(redoButton.interactable);
    canvas.OnUndoButtonClicked();
    EXPECT_TRUE(Shows('R'));
}

TEST_F(History, UndoAfterAClearSkipsTheClearedCanvas) {
    Stroke('R');
    Stroke('G');
    Clear();
    EXPECT_EQ(canvas.undoPixels, Snapshots("WRG"));

    canvas.OnUndoButtonClicked();
    EXPECT_TRUE(Shows('R'));
    canvas.OnRedoButtonClicked();
    EXPECT_TRUE(Shows('G'));
}

TEST_F(History, AClearAfterTwoUndosDropsTheUndoneSnapshots) {
    Stroke('R');
    Stroke('G');
    Stroke('B');
    canvas.OnUndoButtonClicked();
    canvas.OnUndoButtonClicked();
    Clear();
    EXPECT_EQ(canvas.undoPixels, Snapshots("WR"));
    EXPECT_EQ(canvas.RedoIndex(), 0);
    EXPECT_FALSE(redoButton.interactable);
    EXPECT_TRUE(undoButton.interactable);

    Stroke('Y');
    canvas.OnUndoButtonClicked();
    EXPECT_TRUE(Shows('R'));
}

TEST_F(History, ClearsWithoutAHistoryOrAnUndoneStrokeKeepIt) {
    Stroke('R');
    Clear();
    EXPECT_EQ(canvas.undoPixels, Snapshots("WR"));

    canvas.undoPixels.clear();
    canvas.RedoIndex(1);
    Clear();
    EXPECT_TRUE(canvas.undoPixels.empty());
    EXPECT_EQ(canvas.RedoIndex(), 1);
}

TEST_F(History, BucketTapOnARegionOfItsOwnColourStillRecordsAStroke) {
    Stroke('B');
    canvas.paintColor = {0, 0, 255, 255};
    canvas.FloodFillWithTreshold(0, 0);
    canvas.PushHistory();
    EXPECT_EQ(canvas.undoPixels, Snapshots("WBB"));
    canvas.OnUndoButtonClicked();
    EXPECT_TRUE(Shows('B'));
}

TEST(HistoryWithoutButtons, KeepsItsStateWhenNoButtonsAreAttached) {
    ColoringBookCanvas canvas;
    canvas.texWidth = 1;
    canvas.texHeight = 1;
    canvas.pixels = {255, 255, 255, 255};
    canvas.ResetHistory();
    canvas.pixels = {1, 2, 3, 4};
    canvas.PushHistory();
    canvas.OnUndoButtonClicked();
    EXPECT_EQ(canvas.pixels, Bytes(4, 0));
    EXPECT_EQ(canvas.RedoIndex(), 1);
    canvas.OnRedoButtonClicked();
    EXPECT_EQ(canvas.pixels, (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(canvas.RedoIndex(), 0);
}

}  // namespace
}  // namespace crayvelle::test
