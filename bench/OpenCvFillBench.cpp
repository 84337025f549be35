// The colour bucket fill against cv::floodFill (4-connected, fixed range of 128 on each
// channel, the same rule) and against a memcpy of the canvas, the floor of touching every
// pixel once, on the same regions in the same run. cv::floodFill takes no four-channel image,
// so it fills the region's three colour channels; the alpha is opaque throughout.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <opencv2/imgproc.hpp>
#include <random>

#include "bench/RatioReport.h"
#include "canvas/ColoringBookCanvas.h"

namespace crayvelle {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 576;
constexpr int kStartX = 513;
constexpr int kStartY = 289;

enum class Region { Blank, Page, Grid, Noise, Square32 };

// White where the fill may go, black elsewhere; the fill starts at kStart, always white.
bool White(Region region, int x, int y, std::mt19937& random) {
    switch (region) {
    case Region::Blank: return true;
    // A colouring page's region: a ring and two bars split the page, the fill takes the big part.
    case Region::Page: {
        const int dx = x - 300, dy = y - 350;
        const bool ring = dx * dx + dy * dy >= 60 * 60 && dx * dx + dy * dy < 64 * 64;
        return !ring && !(y >= 100 && y < 104 && x < 700) && !(x >= 800 && x < 804 && y < 400);
    }
    // White lines one pixel wide on every other row and column: spans of one pixel between rows.
    case Region::Grid: return x % 2 == 1 || y % 2 == 1;
    case Region::Noise: return (x == kStartX && y == kStartY) || random() % 100 < 65;
    // A small region, where only what a fill costs beyond its pixels shows.
    case Region::Square32: return std::abs(x - kStartX) < 16 && std::abs(y - kStartY) < 16;
    }
    return true;
}

struct Page {
    Bytes rgba;
    cv::Mat bgr;
};

Page MakePage(Region region) {
    std::mt19937 random(65);
    Page page{Bytes(static_cast<std::size_t>(kWidth) * kHeight * 4), cv::Mat(kHeight, kWidth, CV_8UC3)};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t v = White(region, x, y, random) ? 255 : 0;
            std::uint8_t* p = &page.rgba[4 * (static_cast<std::size_t>(y) * kWidth + x)];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
            page.bgr.at<cv::Vec3b>(y, x) = {v, v, v};
        }
    return page;
}

// The region's page on a canvas with the area lock off, as both fills start from it.
ColoringBookCanvas PageCanvas(Region region) {
    ColoringBookCanvas canvas;
    canvas.texWidth = kWidth;
    canvas.texHeight = kHeight;
    canvas.useLockArea = false;
    canvas.pixels = MakePage(region).rgba;
    return canvas;
}

// Two light paints, both within the range of white, so every repeat fills the same region.
const PixelColor kPaints[2] = {{250, 200, 200, 255}, {200, 250, 200, 255}};

void BM_BucketFill(benchmark::State& state, Region region) {
    ColoringBookCanvas canvas = PageCanvas(region);
    int turn = 0;
    for (auto _ : state) {
        canvas.paintColor = kPaints[turn++ % 2];
        canvas.FloodFillWithTreshold(kStartX, kStartY);
        benchmark::DoNotOptimize(canvas.pixels.data());
    }
}

// The pattern fill on the same region, with a light pattern that keeps every repeat's region.
void BM_PatternFill(benchmark::State& state, Region region) {
    ColoringBookCanvas canvas = PageCanvas(region);
    canvas.customPatternWidth = canvas.customPatternHeight = 2;
    canvas.patternBrushBytes = {250, 200, 200, 255, 200, 250, 200, 255, 200, 200, 250, 255, 230, 230, 230, 255};
    for (auto _ : state) {
        canvas.FloodFillPatternWithTreshold(kStartX, kStartY);
        benchmark::DoNotOptimize(canvas.pixels.data());
    }
}

void BM_OpenCvFloodFill(benchmark::State& state, Region region) {
    cv::Mat image = MakePage(region).bgr;
    int turn = 0;
    for (auto _ : state) {
        const PixelColor paint = kPaints[turn++ % 2];
        cv::floodFill(image, cv::Point(kStartX, kStartY), cv::Scalar(paint.b, paint.g, paint.r), nullptr,
                      cv::Scalar::all(128), cv::Scalar::all(128), 4 | cv::FLOODFILL_FIXED_RANGE);
        benchmark::DoNotOptimize(image.data);
    }
}

void BM_CopyFloor(benchmark::State& state) {
    const Bytes from(static_cast<std::size_t>(kWidth) * kHeight * 4, 255);
    Bytes to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_CopyFloor)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_BucketFill, Blank, Region::Blank)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenCvFloodFill, Blank, Region::Blank)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BucketFill, Page, Region::Page)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenCvFloodFill, Page, Region::Page)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BucketFill, Grid, Region::Grid)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenCvFloodFill, Grid, Region::Grid)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BucketFill, Noise, Region::Noise)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenCvFloodFill, Noise, Region::Noise)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BucketFill, Square32, Region::Square32)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PatternFill, Square32, Region::Square32)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenCvFloodFill, Square32, Region::Square32)->Unit(benchmark::kMicrosecond);

const bool kRatios = [] {
    for (const char* region : {"Blank", "Page", "Grid", "Noise"}) {
        const std::string fill = std::string("BM_BucketFill/") + region;
        bench::AddRatio(fill, std::string("BM_OpenCvFloodFill/") + region);
        bench::AddRatio(fill, "BM_CopyFloor");
    }
    bench::AddRatio("BM_BucketFill/Square32", "BM_OpenCvFloodFill/Square32");
    bench::AddRatio("BM_PatternFill/Square32", "BM_OpenCvFloodFill/Square32");
    return true;
}();

}  // namespace
}  // namespace crayvelle
