// Snap positions, snap intervals and the focus scale of a list, as plain numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "chooser/SnapGeometry.h"

namespace crayvelle {
namespace {

struct SnapCase {
    int count;
    float cell;
    float spacing;
    std::vector<float> expected;
};

TEST(SnapGeometryTest, SnapPositionsFallByOneStepSymmetricallyAboutZero) {
    const SnapCase cases[] = {
        {5, 512, -50, {924, 462, 0, -462, -924}},
        {2, 512, -50, {231, -231}},
        {4, 512, -50, {693, 231, -231, -693}},
        {6, 512, -50, {1155, 693, 231, -231, -693, -1155}},
        {3, 288, -50, {238, 0, -238}},  // a column of 288-high cells
        {3, 400, 10, {410, 0, -410}},   // a positive gap
        {1, 512, -50, {0}},
    };
    for (const SnapCase& c : cases) {
        float length = c.spacing * static_cast<float>(c.count - 1) + c.cell * static_cast<float>(c.count);
        EXPECT_EQ(SnapPositions(c.count, length, c.cell, c.cell + c.spacing), c.expected)
            << c.count << " cells of " << c.cell << " spaced " << c.spacing;
    }
}

TEST(SnapGeometryTest, IntervalsOverlapByOneUnitAndTheLowerIndexWins) {
    const std::vector<float> snaps{924, 462, 0, -462, -924};
    struct {
        float p;
        std::optional<int> index;
    } cases[] = {
        {924, 0},
        {1155, 0},
        {1155.5f, std::nullopt},
        {1200, std::nullopt},
        {693, 0},
        {692.5f, 0},
        {692, 1},
        {462, 1},
        {231, 1},
        {230.5f, 1},
        {230, 2},
        {0, 2},
        {-924, 4},
        {-1155, 4},
        {-1155.5f, 4},
        {-1156, std::nullopt},
        {-693, 3},
        {-693.5f, 3},
        {-694, 4},
    };
    for (const auto& c : cases) EXPECT_EQ(SnapIndexAt(snaps, 231, c.p), c.index) << "p = " << c.p;
}

TEST(SnapGeometryTest, FocusScaleFallsFromFocusedToUnfocusedOverOneStep) {
    struct {
        float d;
        float scale;
    } cases[] = {
        {0, 1.2f},
        {100, 1.0484848f},
        {-100, 1.0484848f},
        {231, 0.85f},
        {-231, 0.85f},
        {462, 0.5f},
        {-462, 0.5f},
        {600, 0.5f},
        {1000, 0.5f},
        // g climbs above U again beyond (F + U) / (F − U) steps, about 2.43; only a list
        // pulled far past its ends gets there, and beyond 2F / (F − U) steps g exceeds F.
        {1386, 0.9f},
        {1550, 1.1484848f},
        {1600, 0.5f},
    };
    for (const auto& c : cases) EXPECT_NEAR(FocusScale(c.d, 231, 1.2f, 0.5f), c.scale, 1e-5f) << "d = " << c.d;
}

TEST(SnapGeometryTest, FocusScaleIsContinuousAcrossTheCentreStep) {
    float previous = FocusScale(-462, 231, 1.2f, 0.5f);
    for (float d = -461; d <= 462; d += 1) {
        float s = FocusScale(d, 231, 1.2f, 0.5f);
        EXPECT_LE(std::fabs(s - previous), 0.7f / 462 + 1e-5f) << "d = " << d;
        previous = s;
    }
}

}  // namespace
}  // namespace crayvelle
