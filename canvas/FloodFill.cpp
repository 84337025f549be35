#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "canvas/ColoringBookCanvas.h"
#include "canvas/PixelRules.h"
#include "canvas/RegionSearch.h"

namespace crayvelle {

namespace {

std::size_t PixelCount(const ColoringBookCanvas& canvas) {
    return static_cast<std::size_t>(canvas.texWidth) * canvas.texHeight;
}

bool SameColor(const PixelBytes& a, PixelColor b) { return a[0] == b.r && a[1] == b.g && a[2] == b.b && a[3] == b.a; }

// Paints the start pixel's region with paintColor; the region is judged on `judged`.
void FillWithColor(ColoringBookCanvas& canvas, const Bytes& judged, std::int32_t x, std::int32_t y) {
    const CanvasPixel start = ClampToCanvas(x, y, canvas.texWidth, canvas.texHeight);
    const std::size_t startPixel = static_cast<std::size_t>(start.y) * canvas.texWidth + start.x;
    if (SameColor(ReadPixel(judged.data(), startPixel), canvas.paintColor)) return;

    // A row of paint, copied over each long claimed span; short ones take the paint word by word.
    constexpr std::size_t kShortSpan = 8;
    Bytes paintRow(4 * static_cast<std::size_t>(canvas.texWidth));
    for (std::size_t i = 0; i < paintRow.size(); i += 4) CopyColor(&paintRow[i], canvas.paintColor);
    std::uint32_t paintWord;
    std::memcpy(&paintWord, paintRow.data(), 4);
    std::uint8_t* pixels = canvas.pixels.data();
    const ClaimMap claims = ClaimMatchingRegion(judged.data(), canvas.texWidth, canvas.texHeight, start,
                                                [&](std::size_t first, std::size_t count) {
                                                    std::uint8_t* out = pixels + 4 * first;
                                                    if (count <= kShortSpan)
                                                        for (std::size_t i = 0; i < count; ++i)
                                                            std::memcpy(out + 4 * i, &paintWord, 4);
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

// The canvas-fixed pattern lookup with its divisions done once per fill: the byte offset
// that every canvas column and every canvas row contributes.
class PatternTiling {
public:
    explicit PatternTiling(const ColoringBookCanvas& canvas)
        : bytes(canvas.patternBrushBytes.data()), length(canvas.patternBrushBytes.size()) {
        const std::size_t w = static_cast<std::size_t>(canvas.customPatternWidth);
        for (std::size_t x = 0; x < static_cast<std::size_t>(canvas.texWidth); ++x)
            columnOffsets.push_back(4 * (x % w) * w);
        for (std::size_t y = 0; y < static_cast<std::size_t>(canvas.texHeight); ++y) rowOffsets.push_back(4 * (y % w));
        wraps = 4 * w * w > length;
    }

    const std::uint8_t* At(std::int32_t x, std::int32_t y) const {
        std::size_t k = columnOffsets[static_cast<std::size_t>(x)] + rowOffsets[static_cast<std::size_t>(y)];
        if (wraps) k %= length;
        return bytes + k;
    }

private:
    const std::uint8_t* bytes;
    std::size_t length;
    bool wraps = false;
    std::vector<std::size_t> columnOffsets;
    std::vector<std::size_t> rowOffsets;
};

// The pattern fill's working map: one byte per pixel, judged once, inside a closed border,
// so that the breadth-first search needs no bounds tests and touches one byte per test:
// 2 = open (matches the start colour, not claimed), 1 = claimed, 0 = closed.
class OpenMap {
public:
    OpenMap(const std::uint8_t* judged, std::int32_t width, std::int32_t height, const ThresholdMatcher& matcher)
        : width(width), height(height), stride(static_cast<std::size_t>(width) + 2),
          states(stride * (static_cast<std::size_t>(height) + 2), 0) {
        for (std::int32_t y = 0; y < height; ++y) {
            const std::uint8_t* row = judged + 4 * static_cast<std::size_t>(y) * width;
            std::uint8_t* out = &states[Index(0, y)];
            for (std::int32_t x = 0; x < width; ++x) out[x] = matcher.Matches(row + 4 * x) ? 2 : 0;
        }
    }

    std::size_t Stride() const { return stride; }
    std::size_t Index(std::int32_t x, std::int32_t y) const {
        return (static_cast<std::size_t>(y) + 1) * stride + static_cast<std::size_t>(x) + 1;
    }

    // Claims the pixel if it is open.
    bool Take(std::size_t index) {
        if (states[index] != 2) return false;
        states[index] = 1;
        return true;
    }
    bool IsClaimed(std::size_t index) const { return states[index] == 1; }
    // An unclaimed pixel whose colour changed is judged again.
    void Rejudge(std::size_t index, bool matches) { states[index] = matches ? 2 : 0; }

    Bytes VisitedMap() const {
        Bytes map(4 * static_cast<std::size_t>(width) * height);
        for (std::int32_t y = 0; y < height; ++y) {
            const std::uint8_t* row = &states[Index(0, y)];
            std::uint8_t* out = map.data() + 4 * static_cast<std::size_t>(y) * width;
            for (std::int32_t x = 0; x < width; ++x) out[4 * x] = row[x] == 1;
        }
        return map;
    }

private:
    std::int32_t width;
    std::int32_t height;
    std::size_t stride;
    std::vector<std::uint8_t> states;
};

// Which pixels receive the pattern depends on the breadth-first order (a pixel is painted
// only if it still finds an unclaimed matching neighbour when its turn comes), so this
// search keeps the queue order exactly.
void FillWithPattern(ColoringBookCanvas& canvas, const Bytes& judgedArray, std::int32_t x, std::int32_t y) {
    const std::int32_t width = canvas.texWidth;
    const CanvasPixel start = ClampToCanvas(x, y, width, canvas.texHeight);
    const std::uint8_t* judged = judgedArray.data();
    const ThresholdMatcher matcher(ReadPixel(judged, static_cast<std::size_t>(start.y) * width + start.x));
    OpenMap map(judged, width, canvas.texHeight, matcher);
    const std::size_t stride = map.Stride();
    const std::optional<PatternTiling> tiling =
        HasPattern(canvas) ? std::optional<PatternTiling>(canvas) : std::nullopt;
    std::uint8_t* pixels = canvas.pixels.data();
    // The visited map becomes the lock mask, so only claimed pixels pass the lock gate.
    const bool gated = canvas.useLockArea;

    // Every pixel is queued at most once when claimed, the start once more.
    const std::size_t capacity = PixelCount(canvas) + 1;
    // Left uninitialised: filling them would cost as much as the fill itself.
    std::unique_ptr<std::int32_t[]> queueX(new std::int32_t[capacity]);
    std::unique_ptr<std::int32_t[]> queueY(new std::int32_t[capacity]);
    PixelRect painted;
    std::size_t head = 0;
    std::size_t tail = 0;
    queueX[tail] = start.x;
    queueY[tail++] = start.y;
    auto offer = [&](std::int32_t nx, std::int32_t ny, std::size_t index) {
        if (!map.Take(index)) return false;
        queueX[tail] = nx;
        queueY[tail++] = ny;
        return true;
    };

    while (head < tail) {
        const std::int32_t px = queueX[head];
        const std::int32_t py = queueY[head++];
        const std::size_t index = map.Index(px, py);
        bool accepted = offer(px, py - 1, index - stride);
        accepted |= offer(px + 1, py, index + 1);
        accepted |= offer(px - 1, py, index - 1);
        accepted |= offer(px, py + 1, index + stride);
        // Painting the taken pixel never changes how its neighbours are judged, so one
        // stamp after the neighbour tests equals a stamp per accepted neighbour.
        if (!accepted || !tiling || (gated && !map.IsClaimed(index))) continue;
        const std::size_t offset = 4 * (static_cast<std::size_t>(py) * width + px);
        std::memcpy(pixels + offset, tiling->At(px, py), 4);
        painted = painted.Including({px, py, px + 1, py + 1});
        // Only the start can be painted before it is claimed; when the fill judges the
        // canvas itself, its neighbours judge its new colour.
        if (!map.IsClaimed(index)) map.Rejudge(index, matcher.Matches(judged + offset));
    }
    canvas.MarkChanged(painted);
    canvas.lockMaskPixels = map.VisitedMap();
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
