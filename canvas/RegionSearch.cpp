/*
 * Turns canvas pixels into bits for the region search and the claimed bits back into lock bytes.
 * Begin wipes what the last search left; JudgeWord then fills a word of open bits when the search
 * first asks for it, noting the word and its row as judged. Those notes keep a word from being
 * judged again after claims cleared its bits, and tell the next Forget which rows to wipe.
 */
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
        // The multiplier's bits 7, 14, up to 56 move byte i from bit 8i to bit 56 + i. No two
        // partial products meet on one bit, so nothing carries. With only byte 2 set, bit 16
        // shifted by 42 is bit 58, which comes out as bit 2.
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
    // Copies part of an entry so that nothing past the last pixel is written: 20 pixels take two
    // whole entries and 16 bytes of a third.
    if (count > 0) std::memcpy(out, kEights[bits & 0xFF].data(), 4 * static_cast<std::size_t>(count));
}

}  // namespace

void ClaimMap::Begin(const std::uint8_t* judged_, std::int32_t width_, std::int32_t height_,
                     const ThresholdMatcher& matcher_) {
    Forget(width_, height_);
    // Words are judged during the search, so this array must outlive it.
    judged = judged_;
    matcher = matcher_;
    // Inside out, so the first claim's min and max set all four sides.
    bounds = {width, height, 0, 0};
}

void ClaimMap::MarkFrameJudged(std::size_t r) {
    std::uint64_t* judgedHere = &wordJudged[r * judgedStride];
    const bool frameRow = r == 0 || r == static_cast<std::size_t>(height) + 1;
    std::fill_n(judgedHere, judgedStride, frameRow ? ~std::uint64_t{0} : 0);
    if (frameRow) return;
    // Word 0 and the words past the last one that holds a pixel are frame.
    const std::size_t firstFrameWord = static_cast<std::size_t>(width - 1) / 64 + 2;
    judgedHere[0] |= 1;
    for (std::size_t j = firstFrameWord / 64; j < judgedStride; ++j)
        judgedHere[j] |= ~std::uint64_t{0} << (j == firstFrameWord / 64 ? firstFrameWord % 64 : 0);
}

void ClaimMap::Forget(std::int32_t width_, std::int32_t height_) {
    if (width_ != width || height_ != height) {
        width = width_;
        height = height_;
        // Leaves a closed bit after the last column: 128 columns fill words 1 and 2 and word 3
        // closes them, while 100 columns leave the upper bits of word 2 closed.
        stride = static_cast<std::size_t>(width) / 64 + 2;
        judgedStride = (stride + 63) / 64;
        open.assign(stride * (static_cast<std::size_t>(height) + 2), 0);
        claimed.assign(open.size(), 0);
        wordJudged.assign(judgedStride * (static_cast<std::size_t>(height) + 2), 0);
        for (std::size_t r = 0; r < static_cast<std::size_t>(height) + 2; ++r) MarkFrameJudged(r);
        rowJudged.assign(static_cast<std::size_t>(height) + 2, 0);
        judgedRows.clear();
        return;
    }
    // Claims come only from open bits, which exist only in judged rows, so these rows hold
    // everything to wipe.
    for (const std::int32_t y : judgedRows) {
        const std::size_t r = static_cast<std::size_t>(y) + 1;
        std::fill_n(&open[r * stride], stride, 0);
        std::fill_n(&claimed[r * stride], stride, 0);
        MarkFrameJudged(r);
        rowJudged[r] = 0;
    }
    judgedRows.clear();
}

void ClaimMap::JudgeWord(std::int32_t y, std::int32_t w, std::uint64_t& judgedHere) {
    judgedHere |= std::uint64_t{1} << (w & 63);
    const std::size_t r = static_cast<std::size_t>(y) + 1;
    if (!rowJudged[r]) {
        rowJudged[r] = 1;
        judgedRows.push_back(y);
    }
    const std::int32_t x = (w - 1) * 64;
    const std::uint8_t* pixels = judged + 4 * (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x));
    std::uint64_t& word = open[r * stride + static_cast<std::size_t>(w)];
    if (x + 64 <= width) {
        word = JudgeSixtyFour(matcher, pixels);
        return;
    }
    // Judging 64 pixels here would run past the row's end; the bits beyond the last column stay 0
    // and end its run.
    word = 0;
    for (std::int32_t i = 0; i < width - x; ++i) word |= std::uint64_t{matcher.Matches(pixels + 4 * i)} << i;
}

void ClaimMap::WriteVisitedMap(LockMask& map) const {
    // Whole words of bits, so the rectangle written is the claims' widened to 64 pixels.
    const std::int32_t firstWord = bounds.left / 64;
    // The right bound is exclusive: claims in columns 70 to 130 give words 1 to 2.
    const std::int32_t lastWord = (bounds.right - 1) / 64;
    const PixelRect written =
        bounds.Empty() ? PixelRect{} : PixelRect{64 * firstWord, bounds.bottom, std::min(width, 64 * lastWord + 64), bounds.top};
    map.ClearFor(width, height, written);
    if (bounds.Empty()) return;
    map.WillSet(written);
    for (std::int32_t y = bounds.bottom; y < bounds.top; ++y) {
        const std::uint64_t* bits = &claimed[(static_cast<std::size_t>(y) + 1) * stride + 1];
        std::uint8_t* out = map.Row(y);
        for (std::int32_t w = firstWord; w <= lastWord; ++w)
            WriteLockBytes(bits[w], std::min(64, width - 64 * w), out + 4 * 64 * static_cast<std::size_t>(w));
    }
}

}  // namespace crayvelle
