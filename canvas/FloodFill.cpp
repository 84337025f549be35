#include <algorithm>
#include <bit>
#include <cstring>

#include "canvas/ColoringBookCanvas.h"
#include "canvas/PatternSearch.h"
#include "canvas/PixelRules.h"
#include "canvas/RegionSearch.h"

namespace crayvelle {

namespace {

bool SameColor(const PixelBytes& a, PixelColor b) { return a[0] == b.r && a[1] == b.g && a[2] == b.b && a[3] == b.a; }

// A row of the paint colour, kept between fills and remade when the colour or width changes.
const Bytes& PaintRow(ColoringBookCanvas& canvas) {
    Bytes& row = canvas.fillScratch.PaintRow();
    const std::size_t size = 4 * static_cast<std::size_t>(canvas.texWidth);
    if (row.size() == size && SameColor({row[0], row[1], row[2], row[3]}, canvas.paintColor)) return row;
    row.resize(size);
    for (std::size_t i = 0; i < size; i += 4) CopyColor(&row[i], canvas.paintColor);
    return row;
}

// Paints the start pixel's region with paintColor; the region is judged on `judged`.
void FillWithColor(ColoringBookCanvas& canvas, const Bytes& judged, std::int32_t x, std::int32_t y) {
    const CanvasPixel start = ClampToCanvas(x, y, canvas.texWidth, canvas.texHeight);
    const std::size_t startPixel = static_cast<std::size_t>(start.y) * canvas.texWidth + start.x;
    if (SameColor(ReadPixel(judged.data(), startPixel), canvas.paintColor)) return;

    // Long claimed spans take a copy of the paint row; short ones the paint word by word.
    constexpr std::size_t kShortSpan = 8;
    const Bytes& paintRow = PaintRow(canvas);
    std::uint32_t paintWord;
    std::memcpy(&paintWord, paintRow.data(), 4);
    std::uint8_t* pixels = canvas.pixels.data();
    ClaimMap& claims = canvas.fillScratch.Claims();
    ClaimMatchingRegion(claims, judged.data(), canvas.texWidth, canvas.texHeight, start,
                        [&](std::size_t first, std::size_t count) {
                            std::uint8_t* out = pixels + 4 * first;
                            if (count <= kShortSpan)
                                for (std::size_t i = 0; i < count; ++i) std::memcpy(out + 4 * i, &paintWord, 4);
                            else
                                std::memcpy(out, paintRow.data(), 4 * count);
                        });
    canvas.MarkChanged(claims.Bounds());
    claims.WriteVisitedMap(canvas.lockMaskPixels);
}

// A pattern made of whole pixels, as the picker supplies; anything else paints nothing.
bool HasPattern(const ColoringBookCanvas& canvas) {
    return canvas.customPatternWidth > 0 && !canvas.patternBrushBytes.empty() &&
           canvas.patternBrushBytes.size() % 4 == 0;
}

// The first index from i on, below end, whose byte is not `value`; eight bytes at a time, so
// up to 7 bytes past end are read.
std::size_t SkipRun(const std::uint8_t* bytes, std::size_t i, std::size_t end, std::uint8_t value) {
    const std::uint64_t same = 0x0101010101010101ull * value;
    for (; i < end; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        const std::uint64_t differs = word ^ same;
        if (differs == 0) continue;
        const int bit = std::endian::native == std::endian::little ? std::countr_zero(differs) : std::countl_zero(differs);
        return std::min(end, i + static_cast<std::size_t>(bit / 8));
    }
    return end;
}

// Paints the tree's parents inside `rect`, and tells whether it painted any. Parents come in
// long runs (only pixels at the region's edges and where wavefronts meet are not), each
// copied whole from the tiled pattern.
bool PaintParents(ColoringBookCanvas& canvas, const PatternSearch& search, PixelRect rect) {
    bool painted = false;
    const auto count = static_cast<std::size_t>(rect.right - rect.left);
    for (std::int32_t y = rect.bottom; y < rect.top; ++y) {
        const std::uint8_t* parents = search.tree.Row(y);
        const std::uint8_t* pattern = search.tiling.Row(y) + 4 * static_cast<std::size_t>(rect.left);
        std::uint8_t* out = canvas.pixels.data() + 4 * (static_cast<std::size_t>(y) * canvas.texWidth + rect.left);
        for (std::size_t i = SkipRun(parents, 0, count, 0); i < count;) {
            const std::size_t first = i;
            i = SkipRun(parents, i, count, ParentTree::kParent);
            std::memcpy(out + 4 * first, pattern + 4 * first, 4 * (i - first));
            painted = true;
            i = SkipRun(parents, i, count, 0);
        }
    }
    return painted;
}

// The bucket search paints a pixel when, at its turn, it claims a neighbour: a parent of the
// breadth-first tree (ParentTree), and with the lock on only once claimed itself. The region is
// found first by the span search, as the colour fill's is: painting a claimed pixel never
// changes how another is judged. Only the start is walked before it is claimed; painted then,
// when the fill judges the canvas itself, it is claimed later only if its new colour matches.
void FillWithPattern(ColoringBookCanvas& canvas, const Bytes& judged, std::int32_t x, std::int32_t y) {
    const CanvasPixel start = ClampToCanvas(x, y, canvas.texWidth, canvas.texHeight);
    ClaimMap& claims = canvas.fillScratch.Claims();
    ClaimMatchingRegion(claims, judged.data(), canvas.texWidth, canvas.texHeight, start,
                        [](std::size_t, std::size_t) {});
    claims.WriteVisitedMap(canvas.lockMaskPixels);
    const PixelRect region = claims.Bounds();
    if (region.Empty() || !HasPattern(canvas)) return;
    PatternSearch& search = canvas.fillScratch.Pattern();
    search.tiling.Prepare(canvas.patternBrushBytes, canvas.customPatternWidth, canvas.texWidth, canvas.texHeight);
    const std::size_t startPixel = static_cast<std::size_t>(start.y) * canvas.texWidth + start.x;
    const ThresholdMatcher matcher(ReadPixel(judged.data(), startPixel));
    // Unclaimed at its turn, the start is painted only with the lock off.
    const bool startPainted = !canvas.useLockArea;
    const bool judgesItself = judged.data() == canvas.pixels.data();
    const bool startReopens = !startPainted || !judgesItself || matcher.Matches(search.tiling.Row(start.y) + 4 * static_cast<std::size_t>(start.x));
    search.tree.Search(claims, start, startReopens);
    if (!startPainted) search.tree.Unmark(start);
    if (PaintParents(canvas, search, region)) canvas.MarkChanged(region);
    if (!startReopens) canvas.lockMaskPixels.Row(start.y)[4 * start.x] = 0;
}

}  // namespace

bool ColoringBookCanvas::CompareThreshold(std::uint8_t a, std::uint8_t b) { return WithinThreshold(a, b); }

void ColoringBookCanvas::DrawPoint(std::int32_t pixel) {
    CopyColor(pixels.data() + pixel, paintColor);
    const std::int32_t x = pixel / 4 % texWidth;
    const std::int32_t y = pixel / 4 / texWidth;
    MarkChanged({x, y, x + 1, y + 1});
}

// The pattern circle of radius 1: its footprint is the one pixel (x, y).
void ColoringBookCanvas::DrawPatternPaintBucketCircle(std::int32_t x, std::int32_t y) {
    if (x < 0 || y < 0 || x >= texWidth || y >= texHeight) return;
    if (!HasPattern(*this)) return;
    const std::size_t byteIndex = 4 * (static_cast<std::size_t>(y) * texWidth + x);
    if (!PassesLockGate(*this, byteIndex)) return;
    std::copy_n(PatternPixel(*this, x, y), 4, pixels.data() + byteIndex);
    MarkChanged({x, y, x + 1, y + 1});
}

void ColoringBookCanvas::FloodFillMaskOnlyWithThreshold(std::int32_t x, std::int32_t y) {
    FillWithColor(*this, maskPixels, x, y);
}

void ColoringBookCanvas::FloodFillWithTreshold(std::int32_t x, std::int32_t y) { FillWithColor(*this, pixels, x, y); }

void ColoringBookCanvas::FloodFillPatternMaskOnlyWithThreshold(std::int32_t x, std::int32_t y) {
    FillWithPattern(*this, maskPixels, x, y);
}

void ColoringBookCanvas::FloodFillPatternWithTreshold(std::int32_t x, std::int32_t y) {
    FillWithPattern(*this, pixels, x, y);
}

}  // namespace crayvelle
