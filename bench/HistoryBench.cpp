// Recording a typical stroke in the history, against keeping a whole copy of the canvas as
// every snapshot once did, in the same run; each also reports the memory a stroke adds. Then
// undo and redo of steps far behind, whose tiles are packed in memory or in the temporary
// file, against copying a whole snapshot back; `frameShare` is the part of a 60 Hz frame one
// takes.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/RatioReport.h"
#include "bench/Stopwatch.h"
#include "canvas/ColoringBookCanvas.h"

namespace crayvelle {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 576;
// Snapshots kept before the benchmark starts over, so that memory stays bounded.
constexpr int kStrokesPerSession = 200;

ColoringBookCanvas OpenedCanvas() {
    ColoringBookCanvas canvas;
    canvas.texWidth = kWidth;
    canvas.texHeight = kHeight;
    canvas.useLockArea = false;
    canvas.pixels.assign(static_cast<std::size_t>(kWidth) * kHeight * 4, 255);
    canvas.ResetHistory();
    canvas.undoPixels.ReplaceFirst(canvas.pixels);
    return canvas;
}

// A pencil stroke of 150 pixels at brush size 8, somewhere new each time: about 3 tiles.
void PaintTypicalStroke(ColoringBookCanvas& canvas, int turn) {
    canvas.brushSize = 8;
    canvas.paintColor = {static_cast<std::uint8_t>(turn * 37), 90, static_cast<std::uint8_t>(turn * 11), 255};
    const float x = static_cast<float>(40 + (turn * 97) % 800);
    const float y = static_cast<float>(40 + (turn * 61) % 480);
    canvas.DrawLine({x, y}, {x + 150, y + 20});
}

void BM_HistoryPushTypicalStroke(benchmark::State& state) {
    ColoringBookCanvas canvas = OpenedCanvas();
    int turn = 0;
    std::size_t grown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (canvas.undoPixels.Count() > kStrokesPerSession) canvas = OpenedCanvas();
        PaintTypicalStroke(canvas, ++turn);
        const std::size_t before = canvas.undoPixels.HeldBytes();
        state.ResumeTiming();
        canvas.PushHistory();
        state.PauseTiming();
        grown += canvas.undoPixels.HeldBytes() - before;
        state.ResumeTiming();
    }
    state.counters["bytesPerStroke"] = static_cast<double>(grown) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HistoryPushTypicalStroke)->Unit(benchmark::kMicrosecond);

void BM_FullCopyPushTypicalStroke(benchmark::State& state) {
    ColoringBookCanvas canvas = OpenedCanvas();
    std::vector<Bytes> copies;
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (copies.size() > kStrokesPerSession) copies.clear();
        PaintTypicalStroke(canvas, ++turn);
        state.ResumeTiming();
        copies.push_back(canvas.pixels);
        benchmark::DoNotOptimize(copies.back().data());
    }
    state.counters["bytesPerStroke"] = static_cast<double>(canvas.pixels.size());
}
BENCHMARK(BM_FullCopyPushTypicalStroke)->Unit(benchmark::kMicrosecond);

const bool kPushRatio = bench::AddRatio("BM_HistoryPushTypicalStroke", "BM_FullCopyPushTypicalStroke");

constexpr int kLongHistory = 600;

// A history of kLongHistory strokes, every tenth a fill of the whole canvas, shown halfway back.
ColoringBookCanvas CanvasHalfwayBack(TileHistory history) {
    ColoringBookCanvas canvas = OpenedCanvas();
    canvas.undoPixels = std::move(history);
    canvas.ResetHistory();
    canvas.undoPixels.ReplaceFirst(canvas.pixels);
    for (int turn = 1; turn <= kLongHistory; ++turn) {
        PaintTypicalStroke(canvas, turn);
        if (turn % 10 == 0) canvas.FloodFillWithTreshold(2, 2);
        canvas.PushHistory();
    }
    for (int k = 0; k < kLongHistory / 2; ++k) canvas.Undo();
    return canvas;
}

// One undo or redo an iteration, by turns, so the snapshots shown stay halfway back.
void UndoAndRedoFarBack(benchmark::State& state, TileHistory history) {
    ColoringBookCanvas canvas = CanvasHalfwayBack(std::move(history));
    bool undo = true;
    double seconds = 0;
    for (auto _ : state) {
        const bench::Clock::time_point start = bench::Clock::now();
        undo ? canvas.Undo() : canvas.Redo();
        seconds += bench::SecondsSince(start);
        undo = !undo;
        benchmark::DoNotOptimize(canvas.pixels.data());
    }
    state.counters["frameShare"] = benchmark::Counter(60 * seconds, benchmark::Counter::kAvgIterations);
    state.counters["spilledMiB"] = static_cast<double>(canvas.undoPixels.SpilledBytes()) / (1 << 20);
}

void BM_HistoryUndoPackedStep(benchmark::State& state) { UndoAndRedoFarBack(state, TileHistory()); }
BENCHMARK(BM_HistoryUndoPackedStep)->Unit(benchmark::kMicrosecond);

// Every packed tile in the temporary file: each undo reads all it shows from there.
void BM_HistoryUndoSpilledStep(benchmark::State& state) { UndoAndRedoFarBack(state, TileHistory(std::tmpfile, 0)); }
BENCHMARK(BM_HistoryUndoSpilledStep)->Unit(benchmark::kMicrosecond);

void BM_FullCopyUndo(benchmark::State& state) {
    ColoringBookCanvas canvas = OpenedCanvas();
    const Bytes snapshot = canvas.pixels;
    for (auto _ : state) {
        canvas.pixels = snapshot;
        benchmark::DoNotOptimize(canvas.pixels.data());
    }
}
BENCHMARK(BM_FullCopyUndo)->Unit(benchmark::kMicrosecond);

const bool kUndoRatios = bench::AddRatio("BM_HistoryUndoPackedStep", "BM_FullCopyUndo") &&
                         bench::AddRatio("BM_HistoryUndoSpilledStep", "BM_FullCopyUndo");

}  // namespace
}  // namespace crayvelle
