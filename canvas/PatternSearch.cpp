#include "canvas/PatternSearch.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace crayvelle {

namespace {

// Eight bits of a row of claims from bit `bit` on; the frame word past a row's end makes the
// second read safe.
std::uint32_t EightBits(const std::uint64_t* row, std::int32_t bit) {
    const auto word = static_cast<std::size_t>(bit) >> 6;
    const int shift = bit & 63;
    std::uint64_t bits = row[word] >> shift;
    if (shift > 56) bits |= row[word + 1] << (64 - shift);
    return static_cast<std::uint32_t>(bits & 0xFF);
}

// Eight bits as eight bytes of 0 or 1, the first bit in the first byte.
const std::array<std::uint64_t, 256>& ByteSpreads() {
    static constexpr auto kSpreads = [] {
        std::array<std::uint64_t, 256> table{};
        for (std::size_t m = 0; m < 256; ++m)
            for (std::size_t i = 0; i < 8; ++i) table[m] |= std::uint64_t{(m >> i) & 1} << (8 * i);
        return table;
    }();
    return kSpreads;
}

}  // namespace

void PatternTiling::Prepare(const Bytes& pattern, std::int32_t patternWidth, std::int32_t width_,
                            std::int32_t height) {
    const std::int32_t rowCount = std::min(patternWidth, height);
    if (width_ == width && rowCount == period && pattern == preparedPattern) return;
    preparedPattern = pattern;
    width = width_;
    period = rowCount;
    const auto w = static_cast<std::size_t>(patternWidth);
    rows.resize(4 * static_cast<std::size_t>(period) * static_cast<std::size_t>(width));
    std::uint8_t* out = rows.data();
    for (std::size_t y = 0; y < static_cast<std::size_t>(period); ++y)
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x, out += 4)
            std::memcpy(out, &pattern[4 * ((y % w) + (x % w) * w) % pattern.size()], 4);
}

void ParentTree::Search(const ClaimMap& claims, CanvasPixel start, bool startReopens) {
    bounds = claims.Bounds();
    stride = static_cast<std::size_t>(bounds.right - bounds.left) + 2;
    Spread(claims);
    Walk(static_cast<std::uint32_t>(Index(start.x, start.y)), startReopens);
}

void ParentTree::Spread(const ClaimMap& claims) {
    const std::size_t rows = static_cast<std::size_t>(bounds.top - bounds.bottom) + 2;
    // Rows are written eight bytes at a time, so each may run up to 7 bytes past its end: zeros,
    // as nothing past the bounds is claimed, and the next row writes its own over them. They are
    // read eight at a time as well, up to 7 past the last row.
    if (states.size() < rows * stride + 8) states.resize(rows * stride + 8);
    std::fill_n(states.begin(), stride, 0);
    std::fill_n(states.begin() + static_cast<std::ptrdiff_t>((rows - 1) * stride), stride + 8, 0);
    const auto& spreads = ByteSpreads();
    for (std::int32_t y = bounds.bottom; y < bounds.top; ++y) {
        const std::uint64_t* bits = claims.ClaimedRow(y);
        std::uint8_t* out = &states[Index(bounds.left, y)];
        out[-1] = 0;
        for (std::int32_t x = bounds.left; x < bounds.right; x += 8, out += 8)
            std::memcpy(out, &spreads[EightBits(bits, x + 64)], 8);
        states[Index(bounds.right, y)] = 0;
    }
}

// A branch per neighbour rather than a store to every one: stores bound this loop, and which
// neighbours are open follows the shape of the wavefronts, so the branches are well predicted.
// Most pixels claim only the one above them (rays away from the start), so that path is laid
// out straight, and the neighbours are read through one pointer, without index arithmetic.
void ParentTree::Walk(std::uint32_t start, bool startReopens) {
    const std::size_t needed = static_cast<std::size_t>(bounds.right - bounds.left) * (bounds.top - bounds.bottom) + 1;
    if (queue.size() < needed) queue.resize(needed);
    std::uint8_t* s = states.data();
    std::uint32_t* tail = queue.data();
    const auto up = static_cast<std::ptrdiff_t>(stride);
    const auto up32 = static_cast<std::uint32_t>(stride);
    auto visit = [&](std::uint32_t at) {
        std::uint8_t* const pixel = s + at;
        bool claimed = false;
        auto claim = [&](std::uint8_t& state, std::uint32_t next) {
            state = 0;
            *tail++ = next;
            claimed = true;
        };
        if (pixel[-up] == kOpen) [[unlikely]]
            claim(pixel[-up], at - up32);
        if (pixel[1] == kOpen) [[unlikely]]
            claim(pixel[1], at + 1);
        if (pixel[-1] == kOpen) [[unlikely]]
            claim(pixel[-1], at - 1);
        if (pixel[up] == kOpen) [[likely]]
            claim(pixel[up], at + up32);
        if (claimed) *pixel = kParent;
    };
    s[start] = 0;
    visit(start);
    // The neighbour that claims the start back is its parent; the start's second turn claims
    // nothing, its neighbours being claimed at its first, so its mark is the first turn's.
    const std::uint8_t startMark = s[start];
    s[start] = startReopens ? kOpen : 0;
    for (const std::uint32_t* head = queue.data(); head < tail; ++head) visit(*head);
    s[start] = startMark;
}

}  // namespace crayvelle
