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

// The pointer crosses 48 screen pixels a frame: a circle and a line each frame. Each drag
// across the canvas ends in a release, whose frame records the stroke in the history, and the
// next frame presses again: every frame of a stroke is timed, the last included.
void BM_FrameFastDrag(benchmark::State& state) {
    test::HeadlessScreen screen(AppControllers());
    screen.Open("PaintScene");
    screen.Press(300, 360);
    float x = 300;
    bool released = false;
    for (auto _ : state) {
        if (released) {
            screen.Press(x = 300, 360);
            released = false;
        } else if (x > 1000) {
            screen.Release(x, 360);
            released = true;
        } else {
            screen.Move(x += 48, 360);
        }
    }
}
BENCHMARK(BM_FrameFastDrag)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crayvelle
