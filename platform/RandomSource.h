#pragma once

namespace crayvelle {

// The platform's seeded pseudo-random source; tools draw from it so every run can be replayed.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform integer in [minInclusive, maxExclusive).
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

}  // namespace crayvelle
