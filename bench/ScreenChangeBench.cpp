// A screen change (the painting screen to the main screen and back, one frame each) against
// the idle frame of the painting screen, in the same run.
#include <benchmark/benchmark.h>

#include "app/lib/ControllerSetup.h"
#include "bench/RatioReport.h"
#include "tests/support/HeadlessScreen.h"

namespace crayvelle {
namespace {

void BM_ScreenChange(benchmark::State& state) {
    test::HeadlessScreen screen(AppControllers());
    screen.Open("PaintScene");
    screen.Idle();
    int turn = 0;
    for (auto _ : state) {
        screen.engine->LoadScene(turn++ % 2 == 0 ? "MainScene" : "PaintScene");
        screen.engine->ApplyPendingLoad();
        screen.Idle();
    }
}
BENCHMARK(BM_ScreenChange)->Unit(benchmark::kMillisecond);

const bool kScreenChangeRatio = bench::AddRatio("BM_ScreenChange", "BM_FrameIdle");

}  // namespace
}  // namespace crayvelle
