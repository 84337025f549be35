// Bucket fills and the area lock on a 1024 × 576 canvas, each beside the straightforward
// breadth-first search (two queues of int, a new visited map per call) in the same run.
#include <benchmark/benchmark.h>

#include <cmath>

#include "canvas/ColoringBookCanvas.h"
#include "canvas/Base64.h"
#include "tests/canvas/ReferenceFloodFill.h"

namespace crayvelle {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 576;

// Opaque white with an empty lock mask and the lock off. The sizes are set first because both
// buffers are measured from them, at four bytes a pixel.
ColoringBookCanvas BlankCanvas() {
    ColoringBookCanvas canvas;
    canvas.texWidth = kWidth;
    canvas.texHeight = kHeight;
    canvas.pixels.assign(static_cast<std::size_t>(kWidth) * kHeight * 4, 255);
    canvas.lockMaskPixels.assign(canvas.pixels.size(), 0);
    canvas.useLockArea = false;
    return canvas;
}

// Light colours only, all within the threshold of one another, so every repeat of the fill
// covers the whole canvas again.
void UseLightPattern(ColoringBookCanvas& canvas) {
    canvas.customPatternWidth = 2;
    canvas.customPatternHeight = 2;
    // Four RGBA pixels, 2 x 2. Any two differ by at most 50 in a channel, and the white of a blank
    // canvas is at most 55 away, so the first fill spreads as the later ones do.
    canvas.patternBrushBytes = {250, 200, 200, 255, 200, 250, 200, 255, 200, 200, 250, 255, 230, 230, 230, 255};
}

// A colouring page: transparent inside, black lines (a bar, a post and a ring) that leave
// one region covering most of the page.
ColoringBookCanvas OutlinedPage() {
    ColoringBookCanvas page = BlankCanvas();
    page.useLockArea = true;
    page.maskPixels.assign(page.pixels.size(), 0);
    // Only alpha is written; the colour bytes stay 0, which makes the ink black. Pixel (2, 1) has
    // its alpha at 4 * (1024 + 2) + 3 = 4107.
    auto ink = [&](int x, int y) { page.maskPixels[4 * (static_cast<std::size_t>(y) * kWidth + x) + 3] = 255; };
    // The bar ends at column 699 and the post starts at 800, so the areas above and below the bar
    // join through the gap.
    for (int x = 0; x < 700; ++x)
        for (int y = 100; y < 104; ++y) ink(x, y);
    // The post stops at row 399, which leaves the rows below it open and joins the right side of
    // the page to the rest.
    for (int y = 0; y < 400; ++y)
        for (int x = 800; x < 804; ++x) ink(x, y);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float d = std::hypot(static_cast<float>(x - 300), static_cast<float>(y - 350));
            // A closed ring 4 pixels thick around (300, 350): its inside is the one part cut off
            // from the large region.
            if (d >= 60.0f && d < 64.0f) ink(x, y);
        }
    return page;
}

// Taking turns means each fill meets a canvas of another colour: red over white, blue over red,
// then red over blue. With a single paint, later passes would find their own colour already there.
const PixelColor kAlternatingPaints[2] = {{255, 0, 0, 255}, {0, 0, 255, 255}};

void BM_ColorFillWholeCanvas(benchmark::State& state) {
    ColoringBookCanvas canvas = BlankCanvas();
    int turn = 0;
    for (auto _ : state) {
        canvas.paintColor = kAlternatingPaints[turn++ % 2];
        canvas.FloodFillWithTreshold(512, 288);
        // Counts the buffer as used, so the fill cannot be optimised away.
        benchmark::DoNotOptimize(canvas.pixels.data());
    }
}
BENCHMARK(BM_ColorFillWholeCanvas)->Unit(benchmark::kMillisecond);

void BM_ReferenceColorFillWholeCanvas(benchmark::State& state) {
    ColoringBookCanvas canvas = BlankCanvas();
    int turn = 0;
    for (auto _ : state) {
        canvas.paintColor = kAlternatingPaints[turn++ % 2];
        // Same canvas, paints and starting point as BM_ColorFillWholeCanvas, so the two times
        // differ by the search alone.
        test::ReferenceFloodFill(canvas, test::ReferenceSearch::ColorFill, false, 512, 288);
        benchmark::DoNotOptimize(canvas.pixels.data());
    }
}
BENCHMARK(BM_ReferenceColorFillWholeCanvas)->Unit(benchmark::kMillisecond);

void BM_PatternFillWholeCanvas(benchmark::State& state) {
    ColoringBookCanvas canvas = BlankCanvas();
    UseLightPattern(canvas);
    for (auto _ : state) {
        // One pattern serves every pass without alternating, because its colours are close enough
        // for the fill to spread over its own result.
        canvas.FloodFillPatternWithTreshold(512, 288);
        benchmark::DoNotOptimize(canvas.pixels.data());
    }
}
BENCHMARK(BM_PatternFillWholeCanvas)->Unit(benchmark::kMillisecond);

void BM_ReferencePatternFillWholeCanvas(benchmark::State& state) {
    ColoringBookCanvas canvas = BlankCanvas();
    UseLightPattern(canvas);
    for (auto _ : state) {
        // Starts from its own blank canvas with the same pattern, so neither side works on pixels
        // the other has painted.
        test::ReferenceFloodFill(canvas, test::ReferenceSearch::PatternFill, false, 512, 288);
        benchmark::DoNotOptimize(canvas.pixels.data());
    }
}
BENCHMARK(BM_ReferencePatternFillWholeCanvas)->Unit(benchmark::kMillisecond);

void BM_AreaLockLargeRegion(benchmark::State& state) {
    ColoringBookCanvas page = OutlinedPage();
    for (auto _ : state) {
        // (512, 300) lies below the bar, left of the post and about 218 pixels from the ring's
        // centre, so it is in the large region. The page's lines do not change, so each pass
        // covers the same area.
        page.CreateAreaLockMask(512, 300);
        benchmark::DoNotOptimize(page.lockMaskPixels.data());
    }
}
BENCHMARK(BM_AreaLockLargeRegion)->Unit(benchmark::kMillisecond);

void BM_ReferenceAreaLockLargeRegion(benchmark::State& state) {
    ColoringBookCanvas page = OutlinedPage();
    for (auto _ : state) {
        // Uses the same page and starting point as BM_AreaLockLargeRegion; moving one without the
        // other would compare different regions.
        test::ReferenceFloodFill(page, test::ReferenceSearch::AreaLock, true, 512, 300);
        benchmark::DoNotOptimize(page.lockMaskPixels.data());
    }
}
BENCHMARK(BM_ReferenceAreaLockLargeRegion)->Unit(benchmark::kMillisecond);

void BM_EncodeCanvasBase64(benchmark::State& state) {
    const ColoringBookCanvas canvas = BlankCanvas();
    // The canvas is 1024 * 576 * 4 = 2359296 bytes, a multiple of 3, so the text is 3145728
    // characters with no padding.
    for (auto _ : state) benchmark::DoNotOptimize(EncodeBase64(canvas.pixels));
}
BENCHMARK(BM_EncodeCanvasBase64)->Unit(benchmark::kMillisecond);

void BM_DecodeCanvasBase64(benchmark::State& state) {
    // Encoded once before the loop, so only the decoding is timed.
    const std::string text = EncodeBase64(BlankCanvas().pixels);
    for (auto _ : state) benchmark::DoNotOptimize(DecodeBase64(text));
}
BENCHMARK(BM_DecodeCanvasBase64)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crayvelle
