#pragma once
// The working memory of the pattern fill, kept from one fill to the next.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "canvas/Bytes.h"
#include "platform/PixelRect.h"
#include "canvas/RegionSearch.h"

namespace crayvelle {

// The canvas-fixed pattern laid out as canvas rows: the lookup repeats every pattern width in
// both directions, so that many rows of the canvas's width hold it, and a fill copies row by
// row instead of dividing per pixel. Made again only when the pattern or the canvas's width
// changes.
class PatternTiling {
public:
    void Prepare(const Bytes& pattern, std::int32_t patternWidth, std::int32_t width, std::int32_t height);

    // The pattern's pixels for canvas row y, from column 0 on.
    const std::uint8_t* Row(std::int32_t y) const {
        return rows.data() + 4 * static_cast<std::size_t>(y % period) * static_cast<std::size_t>(width);
    }

private:
    Bytes preparedPattern;
    std::int32_t period = 1;
    std::int32_t width = 0;
    Bytes rows;
};

// Which pixels of a claimed region are parents in the breadth-first tree of the bucket search:
// those that, when their turn comes, still find an unclaimed neighbour of the region. The
// search visits neighbours below, right, left, above, so the tree is the one of the first
// shortest paths in that order, and who wins a pixel that two pixels of a wavefront reach
// depends on their order in the queue, which a local rule cannot tell. So this walks the
// queue, but only that: the region is already known (judged 64 pixels at a time by the span
// search), and the walk tests one byte per neighbour and writes only the ones it claims.
//
//   tree.Search(claims, start);
//   tree.Row(y)[x - claims.Bounds().left]  // 1: (x, y) is a parent
class ParentTree {
public:
    // Walks the region of `claims` from `start`, which must belong to it. The start is walked
    // before it is claimed; after that turn it can be claimed only if `startReopens` (its
    // colour still matches).
    void Search(const ClaimMap& claims, CanvasPixel start, bool startReopens);

    // Row y of the claims' bounds from their left column on, one byte a pixel: kParent where
    // the pixel claimed a neighbour when its turn came, else 0.
    const std::uint8_t* Row(std::int32_t y) const { return &states[Index(bounds.left, y)]; }
    // With the lock on, the start paints nothing: it is not claimed at its turn.
    void Unmark(CanvasPixel pixel) { states[Index(pixel.x, pixel.y)] = 0; }

    // A pixel's byte: kOpen until claimed, then 0, then kParent if its turn claims a neighbour.
    static constexpr std::uint8_t kOpen = 1;
    static constexpr std::uint8_t kParent = 2;

private:
    std::size_t Index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y - bounds.bottom + 1) * stride + static_cast<std::size_t>(x - bounds.left + 1);
    }
    // One byte per pixel of the bounds, kOpen where claimed, inside a closed border.
    void Spread(const ClaimMap& claims);
    void Walk(std::uint32_t start, bool startReopens);

    PixelRect bounds;
    std::size_t stride = 0;
    // One array for all three, so no second map of the bounds is cleared for each fill.
    std::vector<std::uint8_t> states;
    // Indices of the maps in the order the search claims them, the start first.
    std::vector<std::uint32_t> queue;
};

struct PatternSearch {
    ParentTree tree;
    PatternTiling tiling;
};

}  // namespace crayvelle
