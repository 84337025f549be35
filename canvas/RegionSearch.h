#pragma once
// The region search behind the colour fills and the area lock: the pixels connected to a
// start pixel through side neighbours whose four channels each lie within the threshold of
// the start colour. Which pixels it claims does not depend on the visiting order, so it
// walks whole row spans instead of single pixels.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "canvas/ColoringBookCanvas.h"
#include "canvas/PixelRect.h"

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

// The claims of one search: a compact byte per pixel, so that the many claim tests stay in
// cache; the canvas-sized visited map receives them as lock bytes once the search is done.
class ClaimMap {
public:
    ClaimMap(std::int32_t width, std::int32_t height)
        : width(width), claims(static_cast<std::size_t>(width) * height, 0), bounds{width, height, 0, 0} {}

    const std::uint8_t* Data() const { return claims.data(); }
    // Claims columns [left, right] of row y.
    void ClaimSpan(std::int32_t y, std::int32_t left, std::int32_t right) {
        std::uint8_t* first = claims.data() + static_cast<std::size_t>(y) * width + left;
        const auto count = static_cast<std::size_t>(right - left + 1);
        // Broken-up regions claim many short spans, cheaper written in place than by a call.
        if (count <= kShortSpan)
            for (std::size_t i = 0; i < count; ++i) first[i] = 1;
        else
            std::memset(first, 1, count);
        // Rows arrive in any order, so each edge is widened on its own.
        bounds.left = std::min(bounds.left, left);
        bounds.right = std::max(bounds.right, right + 1);
        bounds.bottom = std::min(bounds.bottom, y);
        bounds.top = std::max(bounds.top, y + 1);
    }
    // The smallest rectangle holding every claim; empty when nothing is claimed.
    PixelRect Bounds() const { return bounds; }

    // A new visited map: lock byte 1 for each claimed pixel, every other byte 0. One pass
    // over the claims costs the same for one long run and for a region broken into single pixels.
    Bytes VisitedMap() const {
        Bytes map(4 * claims.size());
        std::uint8_t* out = map.data();
        const std::uint8_t* in = claims.data();
        for (std::size_t i = 0; i < claims.size(); ++i) out[4 * i] = in[i];
        return map;
    }

private:
    static constexpr std::size_t kShortSpan = 16;

    std::int32_t width;
    std::vector<std::uint8_t> claims;
    PixelRect bounds;
};

// One row of a search: its claim bytes and its judged pixels. The scans keep everything in
// locals, since stores to the claim bytes could otherwise alias what they read.
struct RowView {
    const std::uint8_t* claims;
    const std::uint8_t* judged;

    bool Open(std::int32_t x, const ThresholdMatcher& matcher) const {
        return claims[x] == 0 && matcher.Matches(judged + 4 * static_cast<std::size_t>(x));
    }

    // First open column in [from, last], or last + 1.
    std::int32_t FirstOpen(std::int32_t from, std::int32_t last, ThresholdMatcher matcher) const {
        std::int32_t x = from;
        while (x <= last) {
            x = FirstUnclaimed(x, last);
            if (x > last) return last + 1;
            if (matcher.Matches(judged + 4 * static_cast<std::size_t>(x))) return x;
            ++x;
        }
        return x;
    }

    // First unclaimed column in [from, last], or last + 1. Short stretches, as broken-up
    // regions have, are looked at byte by byte; long ones, the parent span above all, a block
    // at a time.
    std::int32_t FirstUnclaimed(std::int32_t from, std::int32_t last) const {
        const std::int32_t shortEnd = std::min(last, from + 15);
        for (std::int32_t x = from; x <= shortEnd; ++x)
            if (claims[x] == 0) return x;
        if (shortEnd == last) return last + 1;
        const void* unclaimed = std::memchr(claims + shortEnd + 1, 0, static_cast<std::size_t>(last - shortEnd));
        return unclaimed ? static_cast<std::int32_t>(static_cast<const std::uint8_t*>(unclaimed) - claims) : last + 1;
    }

    std::int32_t RunLeft(std::int32_t x, ThresholdMatcher matcher) const {
        while (x > 0 && Open(x - 1, matcher)) --x;
        return x;
    }

    std::int32_t RunRight(std::int32_t x, std::int32_t width, ThresholdMatcher matcher) const {
        while (x + 1 < width && Open(x + 1, matcher)) ++x;
        return x;
    }
};

// Claims the region of `start` and hands every claimed row span to onSpan(firstPixel, count).
// `judged` is read only where nothing is claimed yet, so onSpan may repaint claimed pixels
// even when they belong to the judged array. The start pixel joins the region only through
// a matching side neighbour; alone it claims nothing. Each run is claimed as soon as it is
// found, so no pixel is found twice.
template <class OnSpan>
ClaimMap ClaimMatchingRegion(const std::uint8_t* judged, std::int32_t width, std::int32_t height, CanvasPixel start,
                             OnSpan onSpan) {
    const std::size_t startPixel = static_cast<std::size_t>(start.y) * width + start.x;
    const ThresholdMatcher matcher(ReadPixel(judged, startPixel));
    ClaimMap claims(width, height);
    auto row = [&](std::int32_t y) {
        const std::size_t first = static_cast<std::size_t>(y) * width;
        return RowView{claims.Data() + first, judged + 4 * first};
    };

    const bool hasMatchingNeighbour = (start.y > 0 && row(start.y - 1).Open(start.x, matcher)) ||
                                      (start.x + 1 < width && row(start.y).Open(start.x + 1, matcher)) ||
                                      (start.x > 0 && row(start.y).Open(start.x - 1, matcher)) ||
                                      (start.y + 1 < height && row(start.y + 1).Open(start.x, matcher));
    if (!hasMatchingNeighbour) return claims;

    struct Span {
        std::int32_t y, left, right;
    };
    std::vector<Span> pending;
    // A run can reach left of x only when nothing left of it was looked at: the scans below
    // find x as the first open column after columns already found closed or claimed.
    auto claimRun = [&](std::int32_t x, std::int32_t y, bool mayReachLeft) {
        const RowView view = row(y);
        const Span span{y, mayReachLeft ? view.RunLeft(x, matcher) : x, view.RunRight(x, width, matcher)};
        const std::size_t first = static_cast<std::size_t>(y) * width + span.left;
        const auto count = static_cast<std::size_t>(span.right - span.left + 1);
        claims.ClaimSpan(y, span.left, span.right);
        onSpan(first, count);
        pending.push_back(span);
        return span.right;
    };

    claimRun(start.x, start.y, true);
    while (!pending.empty()) {
        const Span span = pending.back();
        pending.pop_back();
        for (std::int32_t y : {span.y - 1, span.y + 1}) {
            if (y < 0 || y >= height) continue;
            for (std::int32_t x = row(y).FirstOpen(span.left, span.right, matcher); x <= span.right;
                 x = row(y).FirstOpen(x, span.right, matcher))
                x = claimRun(x, y, x == span.left) + 2;
        }
    }
    return claims;
}

}  // namespace crayvelle
