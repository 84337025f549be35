// Cost of the stamps on a blank 1024 x 576 canvas: circles, stroke lines and the spray with its
// per-stamp rebuild.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "canvas/ColoringBookCanvas.h"
#include "platform/RandomSource.h"
#include "platform/Texture.h"

namespace crayvelle {
namespace {

// A small generator with a fixed seed, so each BlankCanvas starts from the same sequence and runs
// stay comparable.
class XorShiftRandom : public RandomSource {
public:
    int Range(int minInclusive, int maxExclusive) override {
        // The seed must not be 0: these shifts and xors turn 0 into 0 for good, while a nonzero
        // state never reaches it.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Range(3, 10) with state 100 gives 3 + 100 % 7 = 5. The range must not be empty, or this
        // divides by zero.
        return minInclusive + static_cast<int>(state % static_cast<std::uint32_t>(maxExclusive - minInclusive));
    }

private:
    std::uint32_t state = 2463534242u;
};

// A speckled round spray image of 128 x 128 pixels, about the size of a brush picture.
TexturePtr SprayImage() {
    auto image = std::make_shared<Texture>(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const int dx = x - 64;
            const int dy = y - 64;
            // Inside a radius of 60 around (64, 64), every fifth pixel of a row is a dot: at (64,
            // 64) the sum is 1280, which 5 divides, while at (65, 64) it is 1287. The corners and
            // a thin margin stay transparent.
            const bool dot = dx * dx + dy * dy < 60 * 60 && (x * 7 + y * 13) % 5 == 0;
            image->WritePixel(x, y, dot ? PixelColor{0, 0, 0, 255} : PixelColor{0, 0, 0, 0});
        }
    return image;
}

// The canvas points at the `random` beside it, so a copy of this struct would still use the
// original's generator. Each benchmark builds its own before the timed loop, which leaves the
// setup out of the measurement.
struct BlankCanvas {
    XorShiftRandom random;
    ColoringBookCanvas canvas;

    explicit BlankCanvas(int brushSize) {
        canvas.pixels.assign(static_cast<std::size_t>(canvas.texWidth) * canvas.texHeight * 4, 255);
        // No lock mask is filled here, so painting must not depend on one.
        canvas.useLockArea = false;
        canvas.brushSize = brushSize;
        canvas.paintColor = {200, 40, 0, 255};
        canvas.random = &random;
        canvas.sprayModeBrush = SprayImage();
    }
};

void BM_DrawCircle(benchmark::State& state) {
    // The benchmark's argument is the brush size.
    BlankCanvas blank(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        blank.canvas.DrawCircle(512, 288);
        // Makes the compiler treat the painted pixels as read, so it cannot drop the writes of a
        // pass.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawCircle)->Arg(1)->Arg(8)->Arg(32);

void BM_DrawAdditiveCircle(benchmark::State& state) {
    BlankCanvas blank(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The canvas is not reset between passes, so each stamp meets what the earlier ones left.
        blank.canvas.DrawAdditiveCircle(512, 288);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawAdditiveCircle)->Arg(8)->Arg(32);

void BM_DrawMagicCircle(benchmark::State& state) {
    BlankCanvas blank(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        blank.canvas.DrawMagicCircle(512, 288);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawMagicCircle)->Arg(8)->Arg(32);

// Centre 28 pixels left of the canvas: only a sliver of about 60 of the 3209 pixels is visible.
void BM_DrawCircleMostlyOffCanvas(benchmark::State& state) {
    BlankCanvas blank(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        blank.canvas.DrawCircle(-28, 288);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawCircleMostlyOffCanvas)->Arg(32);

void BM_DrawCircleFullyOffCanvas(benchmark::State& state) {
    BlankCanvas blank(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A brush of 32 around this point touches no pixel, so what is timed is the cost of
        // finding that out.
        blank.canvas.DrawCircle(-100, -100);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawCircleFullyOffCanvas)->Arg(32);

void BM_DrawLineAcrossCanvas(benchmark::State& state) {
    BlankCanvas blank(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Spans the full width but climbs only 12 rows, about one row for every 85 columns.
        blank.canvas.DrawLine({0, 288}, {1023, 300});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawLineAcrossCanvas)->Arg(8);

void BM_DrawSprayBrush(benchmark::State& state) {
    BlankCanvas blank(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        blank.canvas.DrawSprayBrush(512, 288);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawSprayBrush)->Arg(8)->Arg(32);

void BM_ReadSprayModeTexture(benchmark::State& state) {
    BlankCanvas blank(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The rebuild alone, at the same sizes as BM_DrawSprayBrush, so the two show how much of a
        // spray stamp it takes.
        blank.canvas.ReadSprayModeTexture();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReadSprayModeTexture)->Arg(8)->Arg(32);

}  // namespace
}  // namespace crayvelle
