#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "canvas/ColoringBookCanvas.h"
#include "platform/Log.h"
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

class LinesLog : public Log {
public:
    void Write(std::string_view line) override { lines.emplace_back(line); }
    const std::vector<std::string>& Lines() const override { return lines; }

private:
    std::vector<std::string> lines;
};

// How packed tiles past the cap are kept: the app's way, all in the file at once, or in memory
// because the file cannot be made or written.
struct SpillCase {
    const char* name;
    TileSpill::Opener open;
    std::size_t cap;
    bool spills;
};

const SpillCase kSpillCases[] = {
    {"as the app keeps them", std::tmpfile, TileHistory::kPackedMemoryCap, false},
    {"every packed tile in the file", std::tmpfile, 0, true},
    {"no file can be made", [] { return static_cast<std::FILE*>(nullptr); }, 0, false},
    {"the disk is full", [] { return std::fopen("/dev/full", "w+"); }, 0, false},
};

// A canvas whose edges cut the last column and row of tiles, painted with the stamps, lines,
// sticker, fills and clears; every step is checked against whole copies.
void PlayRandomSession(const SpillCase& spill) {
    ColoringBookCanvas canvas = MakeCanvas(150, 70, {255, 255, 255, 255});
    LinesLog log;
    canvas.log = &log;
    canvas.undoPixels = TileHistory(spill.open, spill.cap);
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
    EXPECT_EQ(canvas.undoPixels.SpilledBytes() > 0, spill.spills);
    // A file that cannot be used is said once, in the log, and the history goes on in memory.
    const bool fails = spill.cap == 0 && !spill.spills;
    ASSERT_EQ(log.Lines().size(), fails ? 1u : 0u);
    if (fails) {
        EXPECT_TRUE(log.Lines()[0].starts_with("Undo steps stay in memory: the temporary file for them cannot be "))
            << log.Lines()[0];
    }
}

// Whichever way the history keeps its packed tiles.
TEST(TileHistory, ARandomSessionMatchesWholeCopiesAtEveryStep) {
    for (const SpillCase& spill : kSpillCases) {
        SCOPED_TRACE(spill.name);
        PlayRandomSession(spill);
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
    EXPECT_LT(canvas.undoPixels.HeldBytes(), (TileHistory::kRawDepth + 3) * kTileBytes);
    EXPECT_EQ(canvas.undoPixels.Snapshot(1), withDot);
    canvas.undoPixels.DropLast(kDiscs);
    canvas.RedoIndex(0);
    canvas.Undo();
    EXPECT_EQ(canvas.pixels, withDot);
}

// Discs in every tile of a page, with no memory for packed tiles: what old snapshots hold goes
// to the file, and every snapshot still reads back as it was.
TEST(TileHistory, PackedTilesPastTheCapLeaveMemoryAndReadBackExactly) {
    ColoringBookCanvas canvas = MakeCanvas(256, 128, {255, 255, 255, 255});
    canvas.undoPixels = TileHistory(std::tmpfile, 0);
    canvas.ResetHistory();
    canvas.undoPixels.ReplaceFirst(canvas.pixels);
    std::vector<Bytes> copies{canvas.pixels};
    canvas.brushSize = 20;
    for (int k = 0; k < 64; ++k) {
        canvas.paintColor = {static_cast<std::uint8_t>(4 * k), static_cast<std::uint8_t>(255 - 3 * k), 90, 255};
        canvas.DrawCircle(32 + 64 * (k % 4), 32 + 64 * (k / 4 % 2));
        canvas.PushHistory();
        copies.push_back(canvas.pixels);
    }
    constexpr std::size_t kTileBytes = 64 * 64 * 4;
    // The tiles on show and those of the last few steps; nothing of the older ones.
    EXPECT_LE(canvas.undoPixels.HeldBytes(), (8 + TileHistory::kRawDepth + 1) * kTileBytes);
    EXPECT_GT(canvas.undoPixels.SpilledBytes(), 0u);
    for (std::size_t k = copies.size(); k-- > 0;) ASSERT_EQ(canvas.undoPixels.Snapshot(k), copies[k]) << k;
    while (canvas.CanUndo()) canvas.Undo();
    EXPECT_EQ(canvas.pixels, copies.front());
    while (canvas.CanRedo()) canvas.Redo();
    EXPECT_EQ(canvas.pixels, copies.back());
}

// The file is the history's own and unnamed, so only a fault of the system can take it away;
// then reading an old snapshot stops with a message rather than showing wrong pixels.
TEST(TileHistory, AFileThatLostItsBytesIsReportedNotRead) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "crayvelle-history-test-spill";
    TileHistory history([&] { return std::fopen(path.string().c_str(), "w+"); }, 0);
    history.Reset(64, 64);
    for (std::uint8_t shade = 1; shade <= TileHistory::kRawDepth + 2; ++shade)
        history.Push(Bytes(64 * 64 * 4, shade), PixelRect::Whole(64, 64));
    ASSERT_GT(history.SpilledBytes(), 0u);
    std::filesystem::resize_file(path, 0);
    std::filesystem::remove(path);
    try {
        history.Snapshot(1);
        FAIL() << "a snapshot was read from an emptied file";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "history: the temporary file no longer holds the undo steps written to it");
    }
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
