// A screen change (the painting screen to the main screen and back, one frame each) against
// the idle frame of the painting screen, in the same run.
#include <benchmark/benchmark.h>

#include "bench/RatioReport.h"
#include "chooser/ChooserControllers.h"
#include "paint_screen/PaintScreenControllers.h"
#include "tests/support/HeadlessScreen.h"

namespace crayvelle {
namespace {

ControllerRegistry Controllers() {
    ControllerRegistry registry;
    RegisterPaintScreenControllers(registry);
    RegisterChooserControllers(registry);
    return registry;
}

void BM_ScreenChange(benchmark::State& state) {
    test::HeadlessScreen screen(Controllers());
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
