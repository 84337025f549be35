// The pattern fill on the shipped colouring pages with the shipped patterns, decoded as the
// painting screen decodes them, against the straightforward breadth-first search.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "backends/image_codecs/PngCodec.h"
#include "canvas/ColoringBookCanvas.h"
#include "canvas/PixelBytes.h"
#include "tests/canvas/ReferenceFloodFill.h"
#include "tests/support/CanvasStrings.h"

namespace crayvelle {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> ShippedFiles(const char* folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(CRAYVELLE_SOURCE_DIR) / "assets" / folder))
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

struct Pattern {
    std::int32_t width = 0, height = 0;
    Bytes bytes;
};

// Column by column, as the pattern picker lays a tile out.
Pattern ShippedPattern(const fs::path& file) {
    const Texture tile = PngCodec().DecodeFile(file);
    Pattern pattern{tile.Width(), tile.Height(), Bytes(static_cast<std::size_t>(tile.Width()) * tile.Height() * 4)};
    for (int x = 0; x < tile.Width(); ++x)
        for (int y = 0; y < tile.Height(); ++y)
            WritePixelBytes(tile, x, y, &pattern.bytes[(static_cast<std::size_t>(x) * tile.Height() + y) * 4]);
    return pattern;
}

// A colouring page as the painting screen sets it up: the outline read, a white canvas, the lock on.
ColoringBookCanvas ShippedPage(const fs::path& file) {
    ColoringBookCanvas canvas;
    canvas.maskTex = std::make_shared<Texture>(PngCodec().DecodeFile(file));
    canvas.texWidth = canvas.maskTex->Width();
    canvas.texHeight = canvas.maskTex->Height();
    canvas.ReadMaskImage();
    canvas.pixels.assign(canvas.maskPixels.size(), 255);
    canvas.lockMaskPixels.assign(canvas.maskPixels.size(), 0);
    canvas.useLockArea = true;
    return canvas;
}

// A start in each region a child can fill (two pixels or more, around a transparent pixel of
// the outline), largest first.
std::vector<std::pair<int, int>> RegionStartsBySize(ColoringBookCanvas page) {
    const std::size_t pixels = page.maskPixels.size() / 4;
    std::vector<bool> seen(pixels, false);
    std::vector<std::pair<std::size_t, int>> regions;
    for (std::size_t i = 0; i < pixels; ++i) {
        if (seen[i] || page.maskPixels[4 * i + 3] != 0) continue;
        page.CreateAreaLockMask(static_cast<std::int32_t>(i % page.texWidth), static_cast<std::int32_t>(i / page.texWidth));
        std::size_t size = 0;
        for (std::size_t j = 0; j < pixels; ++j) {
            if (page.lockMaskPixels[4 * j] != 1) continue;
            seen[j] = true;
            ++size;
        }
        if (size >= 2) regions.push_back({size, static_cast<int>(i)});
    }
    std::sort(regions.begin(), regions.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::pair<int, int>> starts;
    for (const auto& region : regions) starts.push_back({region.second % page.texWidth, region.second / page.texWidth});
    return starts;
}

// On each page the three largest and the three smallest regions, one after another on the same
// canvas, each with the next of the shipped patterns, so that every pattern fills many regions.
TEST(ShippedPages, PatternFillsOfTheLargestAndSmallestRegionsGiveTheStraightforwardSearchsBytes) {
    std::vector<Pattern> patterns;
    for (const fs::path& file : ShippedFiles("patterns")) patterns.push_back(ShippedPattern(file));
    ASSERT_FALSE(patterns.empty());
    std::size_t turn = 0;
    for (const fs::path& file : ShippedFiles("pages")) {
        ColoringBookCanvas canvas = ShippedPage(file);
        const std::vector<std::pair<int, int>> starts = RegionStartsBySize(canvas);
        ASSERT_GE(starts.size(), 6u) << file;
        std::vector<std::pair<int, int>> chosen(starts.begin(), starts.begin() + 3);
        chosen.insert(chosen.end(), starts.end() - 3, starts.end());
        ColoringBookCanvas reference = canvas;
        for (const auto& [x, y] : chosen) {
            SCOPED_TRACE(::testing::Message() << file.filename() << " from (" << x << ", " << y << ") with pattern "
                                              << turn % patterns.size());
            const Pattern& pattern = patterns[turn++ % patterns.size()];
            for (ColoringBookCanvas* side : {&canvas, &reference}) {
                side->customPatternWidth = pattern.width;
                side->customPatternHeight = pattern.height;
                side->patternBrushBytes = pattern.bytes;
            }
            canvas.FloodFillPatternMaskOnlyWithThreshold(x, y);
            test::ReferenceFloodFill(reference, test::ReferenceSearch::PatternFill, true, x, y);
            ASSERT_TRUE(test::PixelsMatch(canvas.pixels, reference.pixels, canvas.texWidth));
            ASSERT_TRUE(canvas.lockMaskPixels == reference.lockMaskPixels);
        }
        EXPECT_NE(canvas.pixels, ShippedPage(file).pixels) << "nothing was painted on " << file.filename();
    }
}

}  // namespace
}  // namespace crayvelle
