#include "canvas/PatternSearch.h"

#include <algorithm>

namespace crayvelle {

void PatternTiling::Prepare(const Bytes& pattern, std::int32_t patternWidth, std::int32_t width, std::int32_t height) {
    bytes = pattern.data();
    length = pattern.size();
    const std::size_t w = static_cast<std::size_t>(patternWidth);
    wraps = 4 * w * w > length;
    if (preparedFor[0] == patternWidth && preparedFor[1] == width && preparedFor[2] == height) return;
    preparedFor[0] = patternWidth;
    preparedFor[1] = width;
    preparedFor[2] = height;
    columnOffsets.clear();
    rowOffsets.clear();
    for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) columnOffsets.push_back(4 * (x % w) * w);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) rowOffsets.push_back(4 * (y % w));
}

void PatternMap::Begin(const std::uint8_t* judged_, std::int32_t width_, std::int32_t height_,
                       const ThresholdMatcher& matcher_) {
    judged = judged_;
    matcher = matcher_;
    if (width_ != width || height_ != height) {
        width = width_;
        height = height_;
        stride = static_cast<std::size_t>(width) + 2;
        // The border is closed for good; only the inside is ever judged.
        states.assign(stride * (static_cast<std::size_t>(height) + 2), kClosed);
        for (std::int32_t y = 0; y < height; ++y) std::fill_n(&states[Index(0, y)], width, kUnjudged);
    } else if (!looked.Empty()) {
        for (std::int32_t y = looked.bottom; y < looked.top; ++y)
            std::fill_n(&states[Index(looked.left, y)], looked.right - looked.left, kUnjudged);
    }
    looked = {};
}

// Judged into bytes by a loop of fixed length first, which the compiler turns into vector code.
void PatternMap::JudgeChunk(std::int32_t x, std::int32_t y) {
    const std::int32_t first = x / kChunk * kChunk;
    const std::uint8_t* pixels = judged + 4 * (static_cast<std::size_t>(y) * width + first);
    const ThresholdMatcher local = matcher;
    std::uint8_t matches[kChunk];
    if (first + kChunk <= width)
        for (std::int32_t i = 0; i < kChunk; ++i) matches[i] = local.Matches(pixels + 4 * i);
    else
        for (std::int32_t i = 0; i < width - first; ++i) matches[i] = local.Matches(pixels + 4 * i);
    std::uint8_t* out = &states[Index(first, y)];
    for (std::int32_t i = 0; i < std::min(kChunk, width - first); ++i)
        out[i] = static_cast<std::uint8_t>(kClosed - matches[i]);
}

void PatternMap::Looked(PixelRect rect) {
    const std::int32_t left = std::max(rect.left, 0) / kChunk * kChunk;
    const std::int32_t right = (rect.right + kChunk - 1) / kChunk * kChunk;
    looked = PixelRect{left, rect.bottom, right, rect.top}.ClippedTo(width, height);
}

}  // namespace crayvelle
