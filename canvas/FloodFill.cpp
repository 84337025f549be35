#include <algorithm>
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

constexpr std::uint32_t kRowStep = 1u << 16;

std::uint32_t QueueEntry(std::int32_t x, std::int32_t y) {
    return static_cast<std::uint32_t>(x) | static_cast<std::uint32_t>(y) << 16;
}

// The smallest rectangle holding the entries [first, end) of the queue.
PixelRect QueuedBounds(const std::uint32_t* first, const std::uint32_t* end) {
    if (first == end) return {};
    std::uint32_t left = UINT32_MAX, bottom = UINT32_MAX, right = 0, top = 0;
    for (const std::uint32_t* entry = first; entry != end; ++entry) {
        left = std::min(left, *entry & 0xFFFF);
        right = std::max(right, *entry & 0xFFFF);
        bottom = std::min(bottom, *entry >> 16);
        top = std::max(top, *entry >> 16);
    }
    return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(bottom), static_cast<std::int32_t>(right) + 1,
            static_cast<std::int32_t>(top) + 1};
}

// Which pixels receive the pattern depends on the breadth-first order (a pixel is painted
// only if it still finds an unclaimed matching neighbour when its turn comes), so this
// search keeps the queue order exactly. Every pixel is queued at most once when claimed, the
// start once more; the queue keeps them all, so it tells afterwards what the fill touched.
void FillWithPattern(ColoringBookCanvas& canvas, const Bytes& judgedArray, std::int32_t x, std::int32_t y) {
    const std::int32_t width = canvas.texWidth;
    const CanvasPixel start = ClampToCanvas(x, y, width, canvas.texHeight);
    const std::uint8_t* judged = judgedArray.data();
    const ThresholdMatcher matcher(ReadPixel(judged, static_cast<std::size_t>(start.y) * width + start.x));
    PatternSearch& search = canvas.fillScratch.Pattern();
    PatternMap& map = search.map;
    map.Begin(judged, width, canvas.texHeight, matcher);
    const bool patterned = HasPattern(canvas);
    if (patterned) search.tiling.Prepare(canvas.patternBrushBytes, canvas.customPatternWidth, width, canvas.texHeight);
    // The visited map becomes the lock mask, so only claimed pixels pass the lock gate.
    canvas.lockMaskPixels.ClearFor(width, canvas.texHeight);
    std::uint8_t* lock = canvas.lockMaskPixels.Row(0);
    std::uint8_t* pixels = canvas.pixels.data();
    const bool gated = canvas.useLockArea;
    const std::size_t stride = map.Stride();
    // Sized once for the canvas: every pixel claimed once, the start once more.
    search.queue.resize(static_cast<std::size_t>(width) * canvas.texHeight + 1);
    std::uint32_t* queue = search.queue.data();
    std::size_t tail = 0;
    queue[tail++] = QueueEntry(start.x, start.y);
    auto offer = [&](std::uint32_t entry, std::size_t index, std::size_t pixel) {
        if (!map.Take(index, static_cast<std::int32_t>(entry & 0xFFFF), static_cast<std::int32_t>(entry >> 16)))
            return false;
        queue[tail++] = entry;
        lock[4 * pixel] = 1;
        return true;
    };

    bool painted = false;
    for (std::size_t head = 0; head < tail; ++head) {
        const std::uint32_t entry = queue[head];
        const auto px = static_cast<std::int32_t>(entry & 0xFFFF), py = static_cast<std::int32_t>(entry >> 16);
        const std::size_t pixel = static_cast<std::size_t>(py) * width + px;
        const std::size_t index = map.Index(px, py);
        // Off the canvas the border is closed, so nothing is judged or written there.
        bool accepted = offer(entry - kRowStep, index - stride, pixel - width);
        accepted |= offer(entry + 1, index + 1, pixel + 1);
        accepted |= offer(entry - 1, index - 1, pixel - 1);
        accepted |= offer(entry + kRowStep, index + stride, pixel + width);
        // Painting the taken pixel never changes how its neighbours are judged, so one
        // stamp after the neighbour tests equals a stamp per accepted neighbour.
        if (!accepted || !patterned || (gated && !map.IsClaimed(index))) continue;
        std::memcpy(pixels + 4 * pixel, search.tiling.At(px, py), 4);
        painted = true;
        // Only the start can be painted before it is claimed; when the fill judges the
        // canvas itself, its neighbours judge its new colour.
        if (!map.IsClaimed(index)) map.Rejudge(index, matcher.Matches(judged + 4 * pixel));
    }
    const PixelRect claimed = QueuedBounds(queue + 1, queue + tail);
    const PixelRect reached = claimed.Including({start.x, start.y, start.x + 1, start.y + 1});
    map.Looked(PixelRect{reached.left - 1, reached.bottom - 1, reached.right + 1, reached.top + 1}.ClippedTo(
        width, canvas.texHeight));
    canvas.lockMaskPixels.WillSet(claimed);
    if (painted) canvas.MarkChanged(reached);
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
