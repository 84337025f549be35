#pragma once
// The region search behind the colour fills and the area lock: the pixels connected to a
// start pixel through side neighbours whose four channels each lie within the threshold of
// the start colour. Which pixels it claims does not depend on the visiting order, so it
// walks whole row spans instead of single pixels.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "canvas/LockMask.h"
#include "platform/PixelRect.h"

namespace crayvelle {

struct CanvasPixel {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// A start on the right or top edge (texture coordinate exactly 1) lands one past the last
// column or row; the search starts from the nearest pixel on the canvas instead.
inline CanvasPixel ClampToCanvas(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    return {std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1)};
}

using PixelBytes = std::array<std::uint8_t, 4>;

inline PixelBytes ReadPixel(const std::uint8_t* bytes, std::size_t pixel) {
    const std::uint8_t* p = bytes + 4 * pixel;
    return {p[0], p[1], p[2], p[3]};
}

inline bool WithinThreshold(std::uint8_t a, std::uint8_t b) { return std::abs(int{a} - int{b}) <= 128; }

// The threshold test against one colour on all four channels of a pixel at once. For a
// channel s of the colour, |a - s| <= 128 is one-sided: a >= s - 128 when s >= 128, and
// a <= s + 128 (that is, 255 - a >= 127 - s) when s < 128. Flipping the second kind of
// channel leaves four tests "byte >= t" with t <= 127, done in one word without carries.
class ThresholdMatcher {
public:
    ThresholdMatcher() = default;
    explicit ThresholdMatcher(const PixelBytes& color) {
        for (int c = 0; c < 4; ++c) {
            const std::uint32_t flip = color[c] < 128 ? 0xFFu : 0u;
            const std::uint32_t least = color[c] < 128 ? 127u - color[c] : color[c] - 128u;
            flips |= flip << (8 * c);
            leasts |= least << (8 * c);
        }
    }

    bool Matches(const std::uint8_t* pixel) const {
        std::uint32_t word;
        std::memcpy(&word, pixel, 4);
        word ^= flips;
        // Per byte: a high bit already set, or set again after taking t from (byte | 0x80).
        return ((((word | highBits) - leasts) | word) & highBits) == highBits;
    }

private:
    static constexpr std::uint32_t highBits = 0x80808080u;
    std::uint32_t flips = 0;
    std::uint32_t leasts = 0;
};

// The state of a search as two bitmaps, a bit per pixel, so that a whole run of pixels is
// found, tested or claimed with a few word operations instead of a branch per pixel, and both
// stay in cache: `open` (matches the start colour, not claimed yet) and `claimed`. Each row is
// framed by a closed word on either side and the rows by a closed row above and below, so runs
// end at the canvas edges without bounds tests: column x of row y is bit x + 64 of row y + 1.
// A word of 64 pixels is judged the first time the search looks at it, so a small region reads
// only the words it touches; every judgement happens before any pixel of its word is claimed.
// The map is kept from one search to the next, which clears only the rows the one before it
// judged in.
class ClaimMap {
public:
    // Row y, words [first, last] of it: where runs were claimed, to be searched from.
    struct Stretch {
        std::int32_t y, first, last;
    };

    // Starts a search of `judged`, width × height pixels, for pixels matching `matcher`.
    void Begin(const std::uint8_t* judged, std::int32_t width, std::int32_t height, const ThresholdMatcher& matcher);

    // Word w of row y's open bits (-1 and height are the closed frame rows), judged if not yet.
    std::uint64_t OpenWord(std::int32_t y, std::int32_t w) {
        const auto r = static_cast<std::size_t>(y + 1);
        std::uint64_t& judgedHere = wordJudged[r * judgedStride + static_cast<std::size_t>(w >> 6)];
        if (!((judgedHere >> (w & 63)) & 1)) JudgeWord(y, w, judgedHere);
        return open[r * stride + static_cast<std::size_t>(w)];
    }

    bool IsOpen(std::int32_t y, std::int32_t bit) { return (OpenWord(y, bit >> 6) >> (bit & 63)) & 1; }

    // Last open bit of the run of row y holding the open bit `bit`; the closed frame words end
    // every run.
    std::int32_t RunEnd(std::int32_t y, std::int32_t bit) {
        std::int32_t w = bit >> 6;
        std::uint64_t closed = ~OpenWord(y, w) >> (bit & 63);
        if (closed != 0) return bit + std::countr_zero(closed) - 1;
        while ((closed = ~OpenWord(y, ++w)) == 0) {
        }
        return w * 64 + std::countr_zero(closed) - 1;
    }

    // First open bit of the run of row y holding the open bit `bit`.
    std::int32_t RunStart(std::int32_t y, std::int32_t bit) {
        std::int32_t w = bit >> 6;
        std::uint64_t closed = ~OpenWord(y, w) << (63 - (bit & 63));
        if (closed != 0) return bit - std::countl_zero(closed) + 1;
        while ((closed = ~OpenWord(y, --w)) == 0) {
        }
        return w * 64 + 64 - std::countl_zero(closed);
    }

    // The claimed bits of row y.
    const std::uint64_t* ClaimedRow(std::int32_t y) const { return &claimed[static_cast<std::size_t>(y + 1) * stride]; }

    // Claims columns [left, right] of row y, given as bits.
    void ClaimBits(std::int32_t y, std::int32_t left, std::int32_t right) {
        const std::size_t row = static_cast<std::size_t>(y + 1) * stride;
        const auto first = static_cast<std::size_t>(left) >> 6;
        const auto last = static_cast<std::size_t>(right) >> 6;
        const std::uint64_t firstMask = ~std::uint64_t{0} << (left & 63);
        const std::uint64_t lastMask = ~std::uint64_t{0} >> (63 - (right & 63));
        if (first == last) {
            Claim(row + first, firstMask & lastMask);
        } else {
            Claim(row + first, firstMask);
            for (std::size_t w = first + 1; w < last; ++w) Claim(row + w, ~std::uint64_t{0});
            Claim(row + last, lastMask);
        }
        bounds.left = std::min(bounds.left, left - 64);
        bounds.right = std::max(bounds.right, right - 63);
        bounds.bottom = std::min(bounds.bottom, y);
        bounds.top = std::max(bounds.top, y + 1);
    }

    // The smallest rectangle holding every claim; empty when nothing is claimed.
    PixelRect Bounds() const { return bounds; }

    // Makes `map` the visited map: lock byte 1 for each claimed pixel, every other byte 0,
    // writing only the rows and words of the claims and clearing only what the map had set.
    void WriteVisitedMap(LockMask& map) const;

    // The search's work list, kept with the map so that its memory is too.
    std::vector<Stretch>& Pending() { return pending; }

private:
    void Claim(std::size_t word, std::uint64_t mask) {
        open[word] &= ~mask;
        claimed[word] |= mask;
    }

    // Kept out of line, so that the test in OpenWord stays small enough to inline.
    void JudgeWord(std::int32_t y, std::int32_t w, std::uint64_t& judgedHere);
    // Clears what the search before left: the rows it judged in, or everything for a new size.
    void Forget(std::int32_t width, std::int32_t height);
    // Marks only the frame words of row r (of the bitmaps, the frame rows included) as judged.
    void MarkFrameJudged(std::size_t r);

    const std::uint8_t* judged = nullptr;
    ThresholdMatcher matcher;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::size_t stride = 0;
    std::vector<std::uint64_t> open;
    std::vector<std::uint64_t> claimed;
    // A bit per word of `open`: judged, or a frame word.
    std::size_t judgedStride = 0;
    std::vector<std::uint64_t> wordJudged;
    std::vector<std::uint8_t> rowJudged;
    std::vector<std::int32_t> judgedRows;
    std::vector<Stretch> pending;
    PixelRect bounds;
};

// Claims the region of `start` into `claims` and hands every claimed row span to
// onSpan(firstPixel, count). `judged` is read only where nothing is claimed yet, so onSpan may
// repaint claimed pixels even when they belong to the judged array. The start pixel joins the
// region only through a matching side neighbour; alone it claims nothing. Each run is claimed as
// soon as it is found, so no pixel is found twice.
//
// The work list holds stretches of rows, as words, where runs were claimed. A stretch is
// searched in the rows above and below for open pixels that touch a claimed pixel of its
// row; the runs found there, however many, make one new stretch. So a region broken into
// many short runs (a grid, noise) costs a few word operations per 64 pixels, not a list
// entry per run.
template <class OnSpan>
void ClaimMatchingRegion(ClaimMap& claims, const std::uint8_t* judged, std::int32_t width, std::int32_t height,
                         CanvasPixel start, OnSpan onSpan) {
    const std::size_t startPixel = static_cast<std::size_t>(start.y) * width + start.x;
    claims.Begin(judged, width, height, ThresholdMatcher(ReadPixel(judged, startPixel)));
    const std::int32_t startBit = start.x + 64;
    const bool hasMatchingNeighbour = claims.IsOpen(start.y - 1, startBit) || claims.IsOpen(start.y, startBit + 1) ||
                                      claims.IsOpen(start.y, startBit - 1) || claims.IsOpen(start.y + 1, startBit);
    if (!hasMatchingNeighbour) return;

    std::vector<ClaimMap::Stretch>& pending = claims.Pending();
    pending.clear();
    // Claims the run holding the open bit and returns it as {first bit, last bit}.
    auto claimRun = [&](std::int32_t y, std::int32_t bit) {
        const std::int32_t left = claims.RunStart(y, bit);
        const std::int32_t right = claims.RunEnd(y, bit);
        claims.ClaimBits(y, left, right);
        onSpan(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(left - 64),
               static_cast<std::size_t>(right - left + 1));
        return std::array<std::int32_t, 2>{left, right};
    };

    const auto [startLeft, startRight] = claimRun(start.y, startBit);
    pending.push_back({start.y, startLeft >> 6, startRight >> 6});
    while (!pending.empty()) {
        const ClaimMap::Stretch stretch = pending.back();
        pending.pop_back();
        const std::uint64_t* from = claims.ClaimedRow(stretch.y);
        for (std::int32_t y : {stretch.y - 1, stretch.y + 1}) {
            // The frame rows hold no open bit, so the edges need no test.
            std::int32_t first = std::numeric_limits<std::int32_t>::max();
            std::int32_t last = -1;
            for (std::int32_t w = stretch.first; w <= stretch.last; ++w) {
                // Claiming a run clears its open bits, so each pass finds a new run.
                if (from[w] == 0) continue;
                for (std::uint64_t touching; (touching = claims.OpenWord(y, w) & from[w]) != 0;) {
                    const auto [left, right] = claimRun(y, w * 64 + std::countr_zero(touching));
                    first = std::min(first, left >> 6);
                    last = std::max(last, right >> 6);
                }
            }
            if (last >= 0) pending.push_back({y, first, last});
        }
    }
}

}  // namespace crayvelle
