/*
 * Checks undo and redo on a canvas that keeps whole snapshots of its pixels, oldest first, plus a
 * redo index counting how many snapshots the shown one lies behind the newest. Recording a stroke
 * appends a snapshot, Undo and Redo move the index and copy a snapshot back into the pixels, and a
 * new stroke or a clear first discards the undone snapshots. The fixture's canvas and its snapshot
 * list are the state that the helpers and tests share.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "canvas/ColoringBookCanvas.h"
#include "tests/canvas/RegionTestSupport.h"

namespace crayvelle::test {
namespace {

// A 2 × 1 canvas opened white; a "stroke" paints both pixels one colour and is recorded.
class History : public ::testing::Test {
protected:
    // The size must be set before ResetHistory, which sizes its snapshot from it. That snapshot is
    // zeroed, so it is replaced with the white pixels; otherwise undoing back to the start would
    // show zero bytes instead of 'W'.
    History() {
        canvas.texWidth = 2;
        canvas.texHeight = 1;
        canvas.pixels.assign(8, 255);
        canvas.ResetHistory();
        canvas.undoPixels[0] = canvas.pixels;
    }

    void Stroke(char color) {
        canvas.pixels = CanvasFromRows({std::string(2, color)}).bytes;
        canvas.PushHistory();
    }

    // Whitens the pixels without pushing a snapshot, so the cleared canvas itself can't be reached
    // by undo or redo.
    void Clear() {
        canvas.pixels.assign(canvas.pixels.size(), 255);
        canvas.DropRedoTail();
    }

    ::testing::AssertionResult Shows(char color) const {
        return PixelsMatchRows(canvas.pixels, 2, {std::string(2, color)});
    }

    // Takes the colours in the order of undoPixels, oldest first: "WRY" is white, then red, then
    // the newest stroke.
    std::vector<Bytes> Snapshots(const std::string& colors) const {
        std::vector<Bytes> snapshots;
        for (char c : colors) snapshots.push_back(CanvasFromRows({std::string(2, c)}).bytes);
        return snapshots;
    }

    ColoringBookCanvas canvas;
};

TEST_F(History, ResetHoldsOneZeroedCanvasAndNothingToUndoOrRedo) {
    ColoringBookCanvas fresh;
    fresh.texWidth = 3;
    fresh.texHeight = 2;
    // Four stale entries make sure the reset discards old snapshots; the one left holds 3 × 2 × 4
    // = 24 bytes.
    fresh.undoPixels.resize(4);
    fresh.ResetHistory();
    ASSERT_EQ(fresh.undoPixels.size(), 1u);
    EXPECT_EQ(fresh.undoPixels[0], Bytes(24, 0));
    EXPECT_EQ(fresh.RedoIndex(), 0);
    EXPECT_FALSE(fresh.CanUndo());
    EXPECT_FALSE(fresh.CanRedo());
}

TEST_F(History, RightAfterOpeningNeitherHandlerChangesAnything) {
    canvas.Undo();
    canvas.Redo();
    EXPECT_TRUE(Shows('W'));
    EXPECT_EQ(canvas.undoPixels, Snapshots("W"));
    EXPECT_EQ(canvas.RedoIndex(), 0);
    EXPECT_FALSE(canvas.CanUndo());
    EXPECT_FALSE(canvas.CanRedo());
}

TEST_F(History, CanUndoAndCanRedoFollowTheSnapshotOnShow) {
    struct Case {
        int snapshots;
        std::int32_t redoIndex;
        bool undo, redo;
    };
    // The shown snapshot is number size - 1 - redoIndex. With 3 snapshots and index 1 that is the
    // middle one, so both moves are possible; with index 2 it is the oldest, so only redo is. An
    // empty list allows neither.
    const Case cases[] = {{1, 0, false, false}, {2, 0, true, false}, {2, 1, false, true},
                          {3, 1, true, true},   {3, 2, false, true}, {0, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.snapshots << " snapshots, redo index " << c.redoIndex);
        canvas.undoPixels.assign(static_cast<std::size_t>(c.snapshots), canvas.pixels);
        canvas.RedoIndex(c.redoIndex);
        EXPECT_EQ(canvas.RedoIndex(), c.redoIndex);
        EXPECT_EQ(canvas.CanUndo(), c.undo);
        EXPECT_EQ(canvas.CanRedo(), c.redo);
    }
}

TEST_F(History, UndoAndRedoOneStroke) {
    Stroke('R');
    EXPECT_TRUE(canvas.CanUndo());
    EXPECT_FALSE(canvas.CanRedo());

    canvas.Undo();
    EXPECT_TRUE(Shows('W'));
    EXPECT_FALSE(canvas.CanUndo());
    EXPECT_TRUE(canvas.CanRedo());

    canvas.Redo();
    EXPECT_TRUE(Shows('R'));
    EXPECT_TRUE(canvas.CanUndo());
    EXPECT_FALSE(canvas.CanRedo());
}

TEST_F(History, ANewStrokeAfterTwoUndosDropsTheUndoneStrokes) {
    Stroke('R');
    Stroke('G');
    Stroke('B');
    canvas.Undo();
    canvas.Undo();
    EXPECT_TRUE(Shows('R'));

    // The list is W R G B with redo index 2, so G and B go before Y is appended.
    Stroke('Y');
    EXPECT_EQ(canvas.undoPixels, Snapshots("WRY"));
    EXPECT_FALSE(canvas.CanRedo());
    canvas.Undo();
    EXPECT_TRUE(Shows('R'));
}

TEST_F(History, UndoAfterAClearSkipsTheClearedCanvas) {
    Stroke('R');
    Stroke('G');
    Clear();
    EXPECT_EQ(canvas.undoPixels, Snapshots("WRG"));

    // The clear left W R G with index 0, so undo steps from G to R even though the pixels were
    // white, and redo then brings back G rather than the cleared canvas.
    canvas.Undo();
    EXPECT_TRUE(Shows('R'));
    canvas.Redo();
    EXPECT_TRUE(Shows('G'));
}

TEST_F(History, AClearAfterTwoUndosDropsTheUndoneSnapshots) {
    Stroke('R');
    Stroke('G');
    Stroke('B');
    canvas.Undo();
    canvas.Undo();
    Clear();
    EXPECT_EQ(canvas.undoPixels, Snapshots("WR"));
    // Dropping G and B makes R the newest snapshot, so the index has to return to 0 with them.
    EXPECT_EQ(canvas.RedoIndex(), 0);
    EXPECT_FALSE(canvas.CanRedo());
    EXPECT_TRUE(canvas.CanUndo());

    Stroke('Y');
    canvas.Undo();
    EXPECT_TRUE(Shows('R'));
}

TEST_F(History, ClearsWithoutAHistoryOrAnUndoneStrokeKeepIt) {
    Stroke('R');
    Clear();
    EXPECT_EQ(canvas.undoPixels, Snapshots("WR"));

    // With no snapshots there is nothing to drop, and the index must stay at 1 as it was.
    canvas.undoPixels.clear();
    canvas.RedoIndex(1);
    Clear();
    EXPECT_TRUE(canvas.undoPixels.empty());
    EXPECT_EQ(canvas.RedoIndex(), 1);
}

TEST_F(History, BucketTapOnARegionOfItsOwnColourStillRecordsAStroke) {
    Stroke('B');
    canvas.paintColor = {0, 0, 255, 255};
    // The fill has nothing to change here, yet PushHistory doesn't compare with the last snapshot,
    // so the list gains a second equal B and one undo appears to do nothing.
    canvas.FloodFillWithTreshold(0, 0);
    canvas.PushHistory();
    EXPECT_EQ(canvas.undoPixels, Snapshots("WBB"));
    canvas.Undo();
    EXPECT_TRUE(Shows('B'));
}

// Unlike the fixture, this keeps the zeroed snapshot from ResetHistory, so undo gives four zero
// bytes and not the white that was in the pixels at the reset.
TEST(HistoryFromReset, UndoToTheResetSnapshotShowsItsZeroedBytes) {
    ColoringBookCanvas canvas;
    canvas.texWidth = 1;
    canvas.texHeight = 1;
    canvas.pixels = {255, 255, 255, 255};
    canvas.ResetHistory();
    canvas.pixels = {1, 2, 3, 4};
    canvas.PushHistory();
    canvas.Undo();
    EXPECT_EQ(canvas.pixels, Bytes(4, 0));
    EXPECT_EQ(canvas.RedoIndex(), 1);
    canvas.Redo();
    EXPECT_EQ(canvas.pixels, (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(canvas.RedoIndex(), 0);
}

}  // namespace
}  // namespace crayvelle::test
