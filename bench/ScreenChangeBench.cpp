// A screen change (the painting screen to the main screen and back, one frame each) against
// the idle frame of the painting screen. Each iteration times both sides, so the ratio
// compares costs of the same moment even on a busy machine.
#include <benchmark/benchmark.h>


#include "app/lib/ControllerSetup.h"
#include "bench/Stopwatch.h"
#include "tests/support/HeadlessScreen.h"

namespace crayvelle {
namespace {

using bench::Clock;
using bench::SecondsSince;

void BM_ScreenChange(benchmark::State& state) {
    test::HeadlessScreen screen(AppControllers());
    screen.Open("PaintScene");
    screen.Idle();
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
        // Back on the painting screen: two of its idle frames, one for each change.
        start = Clock::now();
        screen.Idle();
        screen.Idle();
        idle += SecondsSince(start);
    }
    state.counters["ratio"] = changing / idle;
}
BENCHMARK(BM_ScreenChange)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crayvelle
