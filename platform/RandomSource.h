#pragma once
#include <array>
#include <cstdint>
#include <optional>

namespace crayvelle {

// The platform's seeded pseudo-random source; tools draw from it so every run can be replayed.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform integer in [minInclusive, maxExclusive).
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // The whole state, so a replay can draw the same numbers from here on; none for a source
    // that cannot give it.
    using State = std::array<std::uint64_t, 4>;
    virtual std::optional<State> Snapshot() const { return std::nullopt; }
};

}  // namespace crayvelle
