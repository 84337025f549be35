// A screen change (the painting screen to the main screen and back, one frame each) against
// the frame of the painting screen drawn whole (an idle frame draws next to nothing). Each
// iteration times both sides, so the ratio compares costs of the same moment even on a busy
// machine.
#include <benchmark/benchmark.h>

#include "app/lib/ControllerSetup.h"
#include "bench/Stopwatch.h"
#include "tests/support/HeadlessScreen.h"

namespace crayvelle {
namespace {

using bench::Clock;
using bench::SecondsSince;

void BM_ScreenChange(benchmark::State& state) {
    test::HeadlessScreen screen(AppControllers()), whole(AppControllers());
    screen.Open("PaintScene");
    screen.Idle();
    whole.fullRedraw = true;
    whole.Open("PaintScene");
    whole.Idle();
    double changing = 0, idle = 0;
    int turn = 0;
    for (auto _ : state) {
        const bool toMain = turn++ % 2 == 0;
        Clock::time_point start = Clock::now();
        screen.engine->LoadScene(toMain ? "MainScene" : "PaintScene");
        screen.engine->ApplyPendingLoad();
        screen.Idle();
        const double seconds = SecondsSince(start);
        state.SetIterationTime(seconds);
        changing += seconds;
        if (toMain) continue;
        // Two frames drawn whole, one for each change.
        start = Clock::now();
        whole.Idle();
        whole.Idle();
        idle += SecondsSince(start);
    }
    state.counters["ratio"] = changing / idle;
}
BENCHMARK(BM_ScreenChange)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crayvelle
