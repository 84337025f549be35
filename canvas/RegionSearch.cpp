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

void ClaimMap::JudgeRow(std::int32_t y) {
    rowJudged[static_cast<std::size_t>(y) + 1] = 1;
    const std::uint8_t* pixels = judged + 4 * static_cast<std::size_t>(y) * width;
    std::uint64_t* row = &open[(static_cast<std::size_t>(y) + 1) * stride + 1];
    const ThresholdMatcher local = matcher;
    std::int32_t x = 0;
    for (; x + 64 <= width; x += 64) row[x / 64] = JudgeSixtyFour(local, pixels + 4 * static_cast<std::size_t>(x));
    for (; x < width; ++x)
        row[x / 64] |= std::uint64_t{local.Matches(pixels + 4 * static_cast<std::size_t>(x))} << (x & 63);
}

void ClaimMap::WriteVisitedMap(Bytes& map) const {
    const std::size_t rowBytes = 4 * static_cast<std::size_t>(width);
    const std::size_t size = rowBytes * static_cast<std::size_t>(height);
    if (map.size() != size) map.assign(size, 0);
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint8_t* out = map.data() + static_cast<std::size_t>(y) * rowBytes;
        if (!rowJudged[static_cast<std::size_t>(y) + 1]) {
            std::memset(out, 0, rowBytes);
            continue;
        }
        const std::uint64_t* bits = &claimed[(static_cast<std::size_t>(y) + 1) * stride + 1];
        std::int32_t x = 0;
        for (; x + 64 <= width; x += 64) WriteLockBytes(bits[x / 64], 64, out + 4 * x);
        if (x < width) WriteLockBytes(bits[x / 64], width - x, out + 4 * x);
    }
}

}  // namespace crayvelle
