// One frame of a fast pencil drag on the real painting screen, against the cost of the
// frame without painting (drawing and the upload), in the same run.
#include <benchmark/benchmark.h>

#include "app/lib/ControllerSetup.h"
#include "paint_screen/ColoringBookManager.h"
#include "tests/support/HeadlessScreen.h"

namespace crayvelle {
namespace {

void BM_FrameIdle(benchmark::State& state) {
    test::HeadlessScreen screen(AppControllers());
    screen.Open("PaintScene");
    screen.Idle();
    for (auto _ : state) screen.Idle();
}
BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMillisecond);

// The pointer crosses 48 screen pixels a frame: a circle and a line each frame.
void BM_FrameFastDrag(benchmark::State& state) {
    test::HeadlessScreen screen(AppControllers());
    screen.Open("PaintScene");
    screen.Press(300, 360);
    float x = 300;
    for (auto _ : state) {
        x = x > 1000 ? 300 : x + 48;
        screen.Move(x, 360);
    }
}
BENCHMARK(BM_FrameFastDrag)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crayvelle
