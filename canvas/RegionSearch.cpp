#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "canvas/RegionSearch.h"

namespace crayvelle {

namespace {

// Eight bytes of 0 or 1 as the eight low bits, the first byte lowest.
std::uint8_t PackEight(const std::uint8_t* bytes) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t v;
        std::memcpy(&v, bytes, 8);
        return static_cast<std::uint8_t>((v * 0x0102040810204080ull) >> 56);
    } else {
        std::uint8_t packed = 0;
        for (int i = 0; i < 8; ++i) packed |= static_cast<std::uint8_t>(bytes[i] << i);
        return packed;
    }
}

// The judgements of 64 pixels as bits, the first pixel lowest. Judged into bytes first,
// a loop of fixed length the compiler turns into vector code, then packed eight at a time.
std::uint64_t JudgeSixtyFour(const ThresholdMatcher& matcher, const std::uint8_t* pixels) {
    std::uint8_t matches[64];
    for (int i = 0; i < 64; ++i) matches[i] = matcher.Matches(pixels + 4 * i);
    std::uint64_t bits = 0;
    for (int k = 0; k < 8; ++k) bits |= std::uint64_t{PackEight(matches + 8 * k)} << (8 * k);
    return bits;
}

// The lock bytes of `count` pixels from the low bits of `bits`, eight pixels a table entry.
void WriteLockBytes(std::uint64_t bits, std::int32_t count, std::uint8_t* out) {
    static constexpr auto kEights = [] {
        std::array<std::array<std::uint8_t, 32>, 256> table{};
        for (std::size_t m = 0; m < 256; ++m)
            for (std::size_t i = 0; i < 8; ++i) table[m][4 * i] = (m >> i) & 1;
        return table;
    }();
    for (; count >= 8; count -= 8, bits >>= 8, out += 32) std::memcpy(out, kEights[bits & 0xFF].data(), 32);
    if (count > 0) std::memcpy(out, kEights[bits & 0xFF].data(), 4 * static_cast<std::size_t>(count));
}

}  // namespace

void ClaimMap::Begin(const std::uint8_t* judged_, std::int32_t width_, std::int32_t height_,
                     const ThresholdMatcher& matcher_) {
    Forget(width_, height_);
    judged = judged_;
    matcher = matcher_;
    bounds = {width, height, 0, 0};
}

void ClaimMap::Forget(std::int32_t width_, std::int32_t height_) {
    if (width_ != width || height_ != height) {
        width = width_;
        height = height_;
        stride = static_cast<std::size_t>(width) / 64 + 2;
        open.assign(stride * (static_cast<std::size_t>(height) + 2), 0);
        claimed.assign(open.size(), 0);
        rowJudged.assign(static_cast<std::size_t>(height) + 2, 0);
        rowJudged.front() = rowJudged.back() = 1;
        judgedRows.clear();
        return;
    }
    for (const std::int32_t y : judgedRows) {
        const std::size_t row = (static_cast<std::size_t>(y) + 1) * stride;
        std::fill_n(&open[row], stride, 0);
        std::fill_n(&claimed[row], stride, 0);
        rowJudged[static_cast<std::size_t>(y) + 1] = 0;
    }
    judgedRows.clear();
}

void ClaimMap::JudgeRow(std::int32_t y) {
    rowJudged[static_cast<std::size_t>(y) + 1] = 1;
    judgedRows.push_back(y);
    const std::uint8_t* pixels = judged + 4 * static_cast<std::size_t>(y) * width;
    std::uint64_t* row = &open[(static_cast<std::size_t>(y) + 1) * stride + 1];
    const ThresholdMatcher local = matcher;
    std::int32_t x = 0;
    for (; x + 64 <= width; x += 64) row[x / 64] = JudgeSixtyFour(local, pixels + 4 * static_cast<std::size_t>(x));
    for (; x < width; ++x)
        row[x / 64] |= std::uint64_t{local.Matches(pixels + 4 * static_cast<std::size_t>(x))} << (x & 63);
}

void ClaimMap::WriteVisitedMap(LockMask& map) const {
    map.ClearFor(width, height);
    if (bounds.Empty()) return;
    // Whole words of bits, so the rectangle written is the claims' widened to 64 pixels.
    const std::int32_t firstWord = bounds.left / 64;
    const std::int32_t lastWord = (bounds.right - 1) / 64;
    map.WillSet({64 * firstWord, bounds.bottom, std::min(width, 64 * lastWord + 64), bounds.top});
    for (std::int32_t y = bounds.bottom; y < bounds.top; ++y) {
        const std::uint64_t* bits = &claimed[(static_cast<std::size_t>(y) + 1) * stride + 1];
        std::uint8_t* out = map.Row(y);
        for (std::int32_t w = firstWord; w <= lastWord; ++w)
            WriteLockBytes(bits[w], std::min(64, width - 64 * w), out + 4 * 64 * static_cast<std::size_t>(w));
    }
}

}  // namespace crayvelle
