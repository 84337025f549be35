/*
 * Checks SeededRandom's integer ranges by drawing many numbers from fixed seeds, so that a failure
 * repeats on every run. Draws starts a new generator for each sequence it returns, which lets two
 * sequences be compared from their first number. The other tests share one generator across their
 * draws and judge either exact bounds or how often values fall in a part of the range.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "support/SeededRandom.h"

namespace crayvelle {
namespace {

std::vector<int> Draws(std::uint64_t seed, int count, int minInclusive, int maxExclusive) {
    SeededRandom random(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) draws.push_back(random.Range(minInclusive, maxExclusive));
    return draws;
}

TEST(SeededRandomTest, SameSeedGivesTheSameSequenceAndOtherSeedsDiffer) {
    EXPECT_EQ(Draws(42, 200, 0, 1000), Draws(42, 200, 0, 1000));
    EXPECT_NE(Draws(42, 200, 0, 1000), Draws(43, 200, 0, 1000));
    EXPECT_NE(Draws(0, 200, 0, 1000), Draws(1, 200, 0, 1000));
}

TEST(SeededRandomTest, RangeStaysInRangeAndIsRoughlyUniform) {
    struct Case {
        int minInclusive;
        int maxExclusive;
    };
    const std::vector<Case> cases{{0, 2}, {0, 7}, {-5, 5}, {10, 13}, {0, 100}, {-1000, -990}};
    SeededRandom random(2026);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minInclusive) + ".." + std::to_string(c.maxExclusive));
        // The upper bound is exclusive, so -5 to 5 makes ten buckets, and value -5 lands in index
        // 0.
        const int buckets = c.maxExclusive - c.minInclusive;
        const int perBucket = 2000;
        std::vector<int> counts(buckets, 0);
        for (int i = 0; i < buckets * perBucket; ++i) {
            int value = random.Range(c.minInclusive, c.maxExclusive);
            // These must stop the test, since a value out of range would index outside counts.
            ASSERT_GE(value, c.minInclusive);
            ASSERT_LT(value, c.maxExclusive);
            ++counts[value - c.minInclusive];
        }
        double chiSquare = 0;
        for (int count : counts) chiSquare += (count - perBucket) * double(count - perBucket) / perBucket;
        // Far beyond the 0.1 % tail of the chi-square distribution for these degrees of freedom.
        const double dof = buckets - 1;
        // The statistic has mean dof and standard deviation sqrt(2 * dof). Two buckets allow about
        // 19.5, a hundred about 193.
        EXPECT_LT(chiSquare, dof + 6 * std::sqrt(2 * dof) + 10);
    }
}

TEST(SeededRandomTest, SingleValueAndEmptyRangesGiveTheMinimum) {
    SeededRandom random(7);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(random.Range(0, 1), 0);
        ASSERT_EQ(random.Range(-3, -2), -3);
        ASSERT_EQ(random.Range(5, 5), 5);
        ASSERT_EQ(random.Range(5, 2), 5);
    }
}

// The span INT_MIN to INT_MAX is 2^32 - 1, too large for an int. About half the values are
// negative, so 5000 are expected with a standard deviation near 50.
TEST(SeededRandomTest, WidestRangesAreCoveredWithoutOverflow) {
    SeededRandom random(99);
    int negative = 0;
    for (int i = 0; i < 10000; ++i) {
        int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        negative += value < 0;
    }
    EXPECT_GT(negative, 4500);
    EXPECT_LT(negative, 5500);
}

TEST(SeededRandomTest, LargeSpanIsNotSkewedTowardItsStart) {
    // A span of 3 * 2^30: reducing 32 random bits modulo it would put half the draws,
    // not a third, in the first 2^30 values.
    SeededRandom random(5);
    const int draws = 30000;
    int inFirstThird = 0;
    // Values below -2^30 are the first 2^30 of the span. The tolerance of 0.02 is about seven
    // standard deviations, yet far from the one half a plain modulo would give.
    for (int i = 0; i < draws; ++i) inFirstThird += random.Range(INT_MIN, 1 << 30) < -(1 << 30);
    EXPECT_NEAR(inFirstThird / double(draws), 1.0 / 3, 0.02);
}

}  // namespace
}  // namespace crayvelle
