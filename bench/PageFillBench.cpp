// Bucket fills on the shipped colouring pages, judged on the outline as the app does, against
// OpenCV in the same run: the colour fill against cv::floodFill, the pattern fill against an
// OpenCV-composed pattern fill (cv::floodFill into a mask, then the tiled pattern copied
// through it). On each page the three largest and the three smallest regions, filled in turn,
// one iteration each. A page's outline is one colour whose alpha draws the lines, so OpenCV
// fills the alpha in three channels, which gives the same regions (checked before timing);
// both sides clear only what the fill before touched.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "backends/image_codecs/PngCodec.h"
#include "bench/RatioReport.h"
#include "canvas/ColoringBookCanvas.h"

namespace crayvelle {
namespace {

constexpr std::uint8_t kLines = 128;

struct PageRegions {
    ColoringBookCanvas canvas;
    cv::Mat alpha;
    // Start pixels of the three largest and the three smallest regions.
    std::vector<cv::Point> largest, smallest;
};

std::vector<std::filesystem::path> PageFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(CRAYVELLE_SOURCE_DIR "/assets/pages"))
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The regions a child can fill: connected pixels within the threshold of a transparent one,
// two pixels at least (a lone pixel is claimed by neither fill), as {size, first pixel}.
std::vector<std::pair<int, cv::Point>> Regions(cv::Mat& alpha) {
    cv::Mat labels = cv::Mat::zeros(alpha.rows + 2, alpha.cols + 2, CV_8U);
    std::vector<std::pair<int, cv::Point>> regions;
    for (int y = 0; y < alpha.rows; ++y)
        for (int x = 0; x < alpha.cols; ++x) {
            if (alpha.at<cv::Vec3b>(y, x)[0] != 0 || labels.at<std::uint8_t>(y + 1, x + 1)) continue;
            const int size = cv::floodFill(alpha, labels, {x, y}, cv::Scalar::all(0), nullptr, cv::Scalar::all(kLines),
                                           cv::Scalar::all(kLines), 4 | cv::FLOODFILL_FIXED_RANGE | cv::FLOODFILL_MASK_ONLY | (1 << 8));
            if (size >= 2) regions.push_back({size, {x, y}});
        }
    std::sort(regions.begin(), regions.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    return regions;
}

PageRegions LoadPage(const std::filesystem::path& file) {
    PageRegions page;
    ColoringBookCanvas& canvas = page.canvas;
    canvas.maskTex = std::make_shared<Texture>(PngCodec().DecodeFile(file));
    canvas.texWidth = canvas.maskTex->Width();
    canvas.texHeight = canvas.maskTex->Height();
    canvas.ReadMaskImage();
    canvas.pixels.assign(canvas.maskPixels.size(), 255);
    canvas.useLockArea = true;
    canvas.customPatternWidth = canvas.customPatternHeight = 2;
    canvas.patternBrushBytes = {250, 200, 200, 255, 200, 250, 200, 255, 200, 200, 250, 255, 230, 230, 230, 255};
    page.alpha = cv::Mat(canvas.texHeight, canvas.texWidth, CV_8UC3);
    for (int y = 0; y < canvas.texHeight; ++y)
        for (int x = 0; x < canvas.texWidth; ++x)
            page.alpha.at<cv::Vec3b>(y, x) = cv::Vec3b::all(canvas.maskPixels[4 * (static_cast<std::size_t>(y) * canvas.texWidth + x) + 3]);
    const auto regions = Regions(page.alpha);
    for (std::size_t k = 0; k < 3 && k < regions.size(); ++k) {
        page.largest.push_back(regions[k].second);
        page.smallest.push_back(regions[regions.size() - 1 - k].second);
    }
    return page;
}

PageRegions& Page(const std::filesystem::path& file) {
    static std::map<std::filesystem::path, std::unique_ptr<PageRegions>> pages;
    auto& page = pages[file];
    if (!page) page = std::make_unique<PageRegions>(LoadPage(file));
    return *page;
}

const std::vector<cv::Point>& Starts(PageRegions& page, bool largest) { return largest ? page.largest : page.smallest; }

// Our fill and cv::floodFill claim the same pixels from every start.
bool SameRegions(PageRegions& page, const std::vector<cv::Point>& starts) {
    for (const cv::Point& start : starts) {
        page.canvas.CreateAreaLockMask(start.x, start.y);
        const Bytes& lock = page.canvas.lockMaskPixels;
        std::size_t claimed = 0;
        for (std::size_t i = 0; i < lock.size(); i += 4) claimed += lock[i];
        cv::Mat probe = page.alpha.clone();
        if (static_cast<std::size_t>(cv::floodFill(probe, start, cv::Scalar::all(0), nullptr, cv::Scalar::all(kLines),
                                                   cv::Scalar::all(kLines), 4 | cv::FLOODFILL_FIXED_RANGE)) != claimed)
            return false;
    }
    return true;
}

const PixelColor kPaints[2] = {{250, 200, 200, 255}, {200, 250, 200, 255}};

void BM_PageColorFill(benchmark::State& state, std::filesystem::path file, bool largest) {
    PageRegions& page = Page(file);
    const auto& starts = Starts(page, largest);
    if (!SameRegions(page, starts)) state.SkipWithError("the regions differ from OpenCV's");
    std::size_t turn = 0;
    for (auto _ : state) {
        const cv::Point start = starts[turn % starts.size()];
        page.canvas.paintColor = kPaints[turn++ / starts.size() % 2];
        page.canvas.FloodFillMaskOnlyWithThreshold(start.x, start.y);
        benchmark::DoNotOptimize(page.canvas.pixels.data());
    }
}

void BM_OpenCvPageFill(benchmark::State& state, std::filesystem::path file, bool largest) {
    PageRegions& page = Page(file);
    const auto& starts = Starts(page, largest);
    cv::Mat image = page.alpha.clone();
    std::size_t turn = 0;
    for (auto _ : state) {
        // Filled with the transparent value itself, so every repeat finds the same region.
        cv::floodFill(image, starts[turn++ % starts.size()], cv::Scalar::all(0), nullptr, cv::Scalar::all(kLines),
                      cv::Scalar::all(kLines), 4 | cv::FLOODFILL_FIXED_RANGE);
        benchmark::DoNotOptimize(image.data);
    }
}

void BM_PagePatternFill(benchmark::State& state, std::filesystem::path file, bool largest) {
    PageRegions& page = Page(file);
    const auto& starts = Starts(page, largest);
    std::size_t turn = 0;
    for (auto _ : state) {
        const cv::Point start = starts[turn++ % starts.size()];
        page.canvas.FloodFillPatternMaskOnlyWithThreshold(start.x, start.y);
        benchmark::DoNotOptimize(page.canvas.pixels.data());
    }
}

// The region into a mask kept between fills (only the rectangle of the fill before is cleared),
// then the canvas-sized tiled pattern copied into the canvas through the mask.
void BM_OpenCvPagePatternFill(benchmark::State& state, std::filesystem::path file, bool largest) {
    PageRegions& page = Page(file);
    const auto& starts = Starts(page, largest);
    const ColoringBookCanvas& canvas = page.canvas;
    cv::Mat pattern(canvas.texHeight, canvas.texWidth, CV_8UC4);
    for (int y = 0; y < pattern.rows; ++y)
        for (int x = 0; x < pattern.cols; ++x) {
            const std::uint8_t* p = &canvas.patternBrushBytes[4 * ((y % 2) + (x % 2) * 2)];
            pattern.at<cv::Vec4b>(y, x) = {p[0], p[1], p[2], p[3]};
        }
    cv::Mat image(canvas.texHeight, canvas.texWidth, CV_8UC4, cv::Scalar::all(255));
    cv::Mat mask = cv::Mat::zeros(canvas.texHeight + 2, canvas.texWidth + 2, CV_8U);
    cv::Rect last;
    std::size_t turn = 0;
    for (auto _ : state) {
        mask(last + cv::Point(1, 1)).setTo(0);
        cv::floodFill(page.alpha, mask, starts[turn++ % starts.size()], cv::Scalar::all(0), &last,
                      cv::Scalar::all(kLines), cv::Scalar::all(kLines),
                      4 | cv::FLOODFILL_FIXED_RANGE | cv::FLOODFILL_MASK_ONLY | (1 << 8));
        pattern(last).copyTo(image(last), mask(last + cv::Point(1, 1)));
        benchmark::DoNotOptimize(image.data);
    }
}

const bool kRegistered = [] {
    for (const std::filesystem::path& file : PageFiles()) {
        for (const bool largest : {true, false}) {
            const std::string suffix = "/" + file.stem().string() + (largest ? "/largest" : "/smallest");
            const std::pair<const char*, void (*)(benchmark::State&, std::filesystem::path, bool)> sides[] = {
                {"BM_PageColorFill", BM_PageColorFill},
                {"BM_OpenCvPageFill", BM_OpenCvPageFill},
                {"BM_PagePatternFill", BM_PagePatternFill},
                {"BM_OpenCvPagePatternFill", BM_OpenCvPagePatternFill}};
            for (const auto& [name, run] : sides)
                benchmark::RegisterBenchmark((name + suffix).c_str(), run, file, largest)->Unit(benchmark::kMicrosecond);
            bench::AddRatio("BM_PageColorFill" + suffix, "BM_OpenCvPageFill" + suffix);
            bench::AddRatio("BM_PagePatternFill" + suffix, "BM_OpenCvPagePatternFill" + suffix);
        }
    }
    return true;
}();

}  // namespace
}  // namespace crayvelle
