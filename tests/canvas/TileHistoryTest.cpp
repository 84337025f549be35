#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "canvas/ColoringBookCanvas.h"
#include "tests/canvas/StampTestSupport.h"

namespace crayvelle::test {
namespace {

// The history as whole copies: a new copy of the canvas at every recorded stroke.
struct CopyHistory {
    std::vector<Bytes> snapshots;
    std::int32_t redoIndex = 0;

    void Drop() {
        snapshots.resize(snapshots.size() - static_cast<std::size_t>(redoIndex));
        redoIndex = 0;
    }
    void Push(const Bytes& pixels) {
        Drop();
        snapshots.push_back(pixels);
    }
    void Undo(Bytes& pixels) {
        const auto n = static_cast<std::int64_t>(snapshots.size());
        if (n - 1 - redoIndex < 1) return;
        pixels = snapshots[static_cast<std::size_t>(n - redoIndex - 2)];
        ++redoIndex;
    }
    void Redo(Bytes& pixels) {
        if (redoIndex <= 0) return;
        pixels = snapshots[snapshots.size() - static_cast<std::size_t>(redoIndex)];
        --redoIndex;
    }
};

// A canvas whose edges cut the last column and row of tiles, painted with the stamps, lines,
// sticker, fills and clears; every step is checked against whole copies.
TEST(TileHistory, ARandomSessionMatchesWholeCopiesAtEveryStep) {
    ColoringBookCanvas canvas = MakeCanvas(150, 70, {255, 255, 255, 255});
    canvas.ResetHistory();
    canvas.undoPixels.ReplaceFirst(canvas.pixels);
    canvas.stickerBytes.assign(20 * 20 * 4, 200);
    canvas.stickerWidth = canvas.stickerHeight = 20;
    canvas.stickerWidthHalf = 10;
    canvas.texWidthMinusStickerWidth = 130;
    canvas.texHeightMinusStickerHeight = 50;
    canvas.customPatternWidth = canvas.customPatternHeight = 2;
    canvas.patternBrushBytes = {250, 0, 0, 255, 0, 250, 0, 255, 0, 0, 250, 255, 90, 90, 90, 255};
    CopyHistory copies;
    copies.Push(canvas.pixels);

    std::mt19937 random(6);
    auto pick = [&](int count) { return static_cast<std::int32_t>(random() % static_cast<unsigned>(count)); };
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        canvas.paintColor = {static_cast<std::uint8_t>(pick(256)), static_cast<std::uint8_t>(pick(256)), 40, 255};
        canvas.brushSize = 1 + pick(12);
        const std::int32_t x = pick(170) - 10, y = pick(90) - 10;
        switch (pick(9)) {
        case 0: canvas.DrawCircle(x, y); break;
        case 1: canvas.DrawAdditiveCircle(x, y); break;
        case 2: canvas.DrawLine({float(x), float(y)}, {float(pick(150)), float(pick(70))}); break;
        case 3: canvas.DrawSticker(x, y); break;
        case 4: canvas.FloodFillWithTreshold(pick(150), pick(70)); break;
        case 5: canvas.FloodFillPatternWithTreshold(pick(150), pick(70)); break;
        case 6: canvas.DrawPatternCircle(x, y); break;
        case 7: canvas.DrawPatternPaintBucketCircle(x, y); break;
        case 8:
            if (pick(8) == 0) {
                canvas.ClearCanvas();
                copies.Drop();
            }
            break;
        }
        // Mostly the stroke ends recorded; sometimes it is undone over, redone over, or left unrecorded.
        Bytes expected = canvas.pixels;
        switch (pick(8)) {
        case 0:
            canvas.Undo();
            copies.Undo(expected);
            break;
        case 1:
            canvas.Redo();
            copies.Redo(expected);
            break;
        case 2: break;
        default:
            canvas.PushHistory();
            copies.Push(expected);
            break;
        }
        ASSERT_EQ(canvas.pixels, expected);
        ASSERT_EQ(canvas.RedoIndex(), copies.redoIndex);
        ASSERT_EQ(canvas.undoPixels.Count(), copies.snapshots.size());
        for (std::size_t k = 0; k < copies.snapshots.size(); ++k)
            ASSERT_EQ(canvas.undoPixels.Snapshot(k), copies.snapshots[k]) << "snapshot " << k;
    }
}

TEST(TileHistory, AStrokeKeepsOnlyTheTilesItChanged) {
    ColoringBookCanvas canvas = MakeCanvas(256, 128, {255, 255, 255, 255});
    canvas.ResetHistory();
    canvas.undoPixels.ReplaceFirst(canvas.pixels);
    const std::size_t opened = canvas.undoPixels.HeldBytes();
    constexpr std::size_t kTileBytes = 64 * 64 * 4;
    // The eight white tiles of the page are one.
    ASSERT_EQ(opened, kTileBytes);

    // A dot inside one tile adds that tile; a stroke that changes nothing adds none.
    canvas.brushSize = 3;
    canvas.DrawCircle(100, 30);
    canvas.PushHistory();
    EXPECT_EQ(canvas.undoPixels.HeldBytes(), opened + kTileBytes);
    canvas.DrawCircle(100, 30);
    canvas.PushHistory();
    EXPECT_EQ(canvas.undoPixels.HeldBytes(), opened + kTileBytes);

    // Twelve discs, each inside one tile of the bottom row: twelve new tiles. Those that later
    // discs replaced long enough ago are packed; their bytes stay the same.
    const Bytes withDot = canvas.pixels;
    canvas.brushSize = 20;
    constexpr std::size_t kDiscs = 12;
    for (std::size_t k = 0; k < kDiscs; ++k) {
        canvas.paintColor = {static_cast<std::uint8_t>(20 * k), 0, 255, 255};
        canvas.DrawCircle(static_cast<std::int32_t>(32 + 64 * (k % 4)), 32);
        canvas.PushHistory();
    }
#ifdef CRAYVELLE_PACK_TILES
    EXPECT_LT(canvas.undoPixels.HeldBytes(), (TileHistory::kRawDepth + 3) * kTileBytes);
#else
    EXPECT_EQ(canvas.undoPixels.HeldBytes(), opened + (kDiscs + 1) * kTileBytes) << "without LZ4 tiles stay raw";
#endif
    EXPECT_EQ(canvas.undoPixels.Snapshot(1), withDot);
    canvas.undoPixels.DropLast(kDiscs);
    canvas.RedoIndex(0);
    canvas.Undo();
    EXPECT_EQ(canvas.pixels, withDot);
}

TEST(TileHistory, ACanvasOfAnotherSizeIsRefusedWithBothSizes) {
    TileHistory history;
    history.Reset(2, 1);
    try {
        history.Push(Bytes(12, 0), PixelRect::Whole(3, 1));
        FAIL() << "a 3-pixel canvas was recorded in a 2-pixel history";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "history: the canvas has 12 bytes, the history's snapshots 8");
    }
    EXPECT_EQ(history.Count(), 1u);
}

}  // namespace
}  // namespace crayvelle::test
