// Frames of the real painting screen drawn only where they changed, against the same frames
// drawn whole (--full-redraw), at a laptop's and two tablets' sizes. Each iteration times one
// frame of each side, one after the other, so the `ratio` column compares costs of the same
// moment even on a busy machine.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "app/lib/ControllerSetup.h"
#include "bench/Stopwatch.h"
#include "canvas/ColoringBookCanvas.h"
#include "tests/support/HeadlessScreen.h"

namespace crayvelle {
namespace {

using bench::Clock;
using bench::SecondsSince;

std::unique_ptr<test::HeadlessScreen> PaintingScreen(const benchmark::State& state, bool fullRedraw) {
    auto screen = std::make_unique<test::HeadlessScreen>(AppControllers(), CRAYVELLE_SOURCE_DIR "/assets/scenes",
                                                         static_cast<int>(state.range(0)),
                                                         static_cast<int>(state.range(1)));
    screen->fullRedraw = fullRedraw;
    screen->Open("PaintScene");
    screen->Idle(2);
    return screen;
}

double Timed(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return SecondsSince(start);
}

// Both sides take the same frames; the measured side's time is the benchmark's.
void AgainstWhole(benchmark::State& state, const std::function<void(test::HeadlessScreen&, int)>& frame) {
    auto inPart = PaintingScreen(state, false), whole = PaintingScreen(state, true);
    double measured = 0, reference = 0;
    int turn = 0;
    for (auto _ : state) {
        const double seconds = Timed([&] { frame(*inPart, turn); });
        state.SetIterationTime(seconds);
        measured += seconds;
        reference += Timed([&] { frame(*whole, turn); });
        ++turn;
    }
    state.counters["ratio"] = measured / reference;
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({1280, 720})->Args({2048, 1536})->Args({2732, 2048})->UseManualTime()->Unit(benchmark::kMillisecond);
}

// Nothing changes: the ratio is against an idle frame drawn whole.
void BM_FrameIdle(benchmark::State& state) {
    AgainstWhole(state, [](test::HeadlessScreen& screen, int) { screen.Idle(); });
}
BENCHMARK(BM_FrameIdle)->Apply(Sizes);

// The pointer crosses 48 pixels of a 1280-pixel width a frame (a circle and a line each frame), back and
// forth across the canvas, lifted and put down again at each end; the ratio is against the
// same frames drawn whole.
void BM_FrameFastDrag(benchmark::State& state) {
    const float across = static_cast<float>(state.range(0)) / 1280, up = static_cast<float>(state.range(1)) / 720;
    AgainstWhole(state, [across, up](test::HeadlessScreen& screen, int turn) {
        const int step = turn % 32;
        const Vector2 at{across * (step < 16 ? 300 + 48 * step : 1020 - 48 * (step - 16)), 360 * up};
        if (step == 0)
            screen.Press(at);
        else if (step == 31)
            screen.Release(at);
        else
            screen.Move(at);
    });
}
BENCHMARK(BM_FrameFastDrag)->Apply(Sizes);

// Opening a colouring page from the painting screen, to its first frame, against one frame of
// the painting screen drawn whole. Each iteration opens another of the first pages, with no
// picture stored for it.
void BM_OpenColoringPage(benchmark::State& state) {
    auto opening = PaintingScreen(state, false), whole = PaintingScreen(state, true);
    double measured = 0, reference = 0;
    int turn = 0;
    for (auto _ : state) {
        ColoringBookCanvas::maskTexIndex = turn % 8;
        ColoringBookCanvas::ID = "ColoringList" + std::to_string(turn++);
        const double seconds = Timed([&] {
            opening->Load("PaintScene");
            opening->Idle();
        });
        state.SetIterationTime(seconds);
        measured += seconds;
        // The opening leaves the caches cold; the frame drawn whole is timed warm.
        whole->Idle();
        reference += Timed([&] { whole->Idle(); });
    }
    state.counters["ratio"] = measured / reference;
}
BENCHMARK(BM_OpenColoringPage)->Apply(Sizes);

}  // namespace
}  // namespace crayvelle
