#pragma once
#include <array>
#include <cstdint>

#include "platform/RandomSource.h"

namespace crayvelle {

// xoshiro256** seeded through splitmix64. Every step is fixed-width integer arithmetic,
// so one seed gives the same sequence with any compiler and standard library.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed);

    // Uniform in [minInclusive, maxExclusive) without modulo bias; an empty range gives minInclusive.
    int Range(int minInclusive, int maxExclusive) override;

private:
    std::uint64_t NextUInt64();
    std::uint32_t NextUInt32() { return static_cast<std::uint32_t>(NextUInt64() >> 32); }

    std::array<std::uint64_t, 4> state;
};

}  // namespace crayvelle
