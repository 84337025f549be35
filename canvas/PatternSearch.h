#pragma once
// The working memory of the pattern fill, kept from one fill to the next.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/PixelRect.h"
#include "canvas/RegionSearch.h"

namespace crayvelle {

// The canvas-fixed pattern lookup with its divisions done once: the byte offset that every
// canvas column and every canvas row contributes. Worked out again only when the pattern's
// width, its length or the canvas's size changes.
class PatternTiling {
public:
    void Prepare(const Bytes& pattern, std::int32_t patternWidth, std::int32_t width, std::int32_t height);

    const std::uint8_t* At(std::int32_t x, std::int32_t y) const {
        std::size_t k = columnOffsets[static_cast<std::size_t>(x)] + rowOffsets[static_cast<std::size_t>(y)];
        if (wraps) k %= length;
        return bytes + k;
    }

private:
    const std::uint8_t* bytes = nullptr;
    std::size_t length = 0;
    std::int32_t preparedFor[3] = {0, 0, 0};
    bool wraps = false;
    std::vector<std::size_t> columnOffsets;
    std::vector<std::size_t> rowOffsets;
};

// The pattern fill's working map: one byte per pixel inside a closed border, so that the
// breadth-first search needs no bounds tests and touches one byte per test. Pixels are judged
// 64 of a row at a time (kChunk), when the search first looks at one of them: a fill reads only
// the stretches around its region, each in one go rather than pixel by pixel as the search
// wanders. The map is kept, and the next fill clears only the rectangle this one looked at.
class PatternMap {
public:
    // kOpen is kClosed - 1, so a judgement of 1 or 0 gives the state by one subtraction.
    static constexpr std::uint8_t kUnjudged = 0, kClaimed = 1, kOpen = 2, kClosed = 3;
    static constexpr std::int32_t kChunk = 64;

    void Begin(const std::uint8_t* judged, std::int32_t width, std::int32_t height, const ThresholdMatcher& matcher);

    std::size_t Stride() const { return stride; }
    std::size_t Index(std::int32_t x, std::int32_t y) const {
        return (static_cast<std::size_t>(y) + 1) * stride + static_cast<std::size_t>(x) + 1;
    }

    // Claims the pixel (x, y) at `index` if it matches and is not claimed yet.
    bool Take(std::size_t index, std::int32_t x, std::int32_t y) {
        if (states[index] == kUnjudged) JudgeChunk(x, y);
        if (states[index] != kOpen) return false;
        states[index] = kClaimed;
        return true;
    }
    bool IsClaimed(std::size_t index) const { return states[index] == kClaimed; }
    // An unclaimed pixel whose colour changed is judged again.
    void Rejudge(std::size_t index, bool matches) { states[index] = matches ? kOpen : kClosed; }
    // The search looked at no pixel outside `rect`; the chunks it judged lie in its rows.
    void Looked(PixelRect rect);

private:
    // Judges the kChunk pixels of row y that hold column x.
    void JudgeChunk(std::int32_t x, std::int32_t y);

    const std::uint8_t* judged = nullptr;
    ThresholdMatcher matcher;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::size_t stride = 0;
    std::vector<std::uint8_t> states;
    PixelRect looked;
};

struct PatternSearch {
    PatternMap map;
    PatternTiling tiling;
    // Pixels as x | y << 16, in the order the search claims them, the start first; a place for
    // every pixel of the canvas and one more.
    std::vector<std::uint32_t> queue;
};

}  // namespace crayvelle
