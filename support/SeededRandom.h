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
    std::optional<State> Snapshot() const override { return state; }
    void Restore(const State& saved) { state = saved; }

private:
    std::uint64_t NextUInt64();
    std::uint32_t NextUInt32() { return static_cast<std::uint32_t>(NextUInt64() >> 32); }

    State state;
};

}  // namespace crayvelle
