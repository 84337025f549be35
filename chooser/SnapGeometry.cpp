/*
 * Stateless arithmetic for a snapping list: positions are built once, then searched for the index
 * at a list position, while scale follows from distance alone.
 */
#include "chooser/SnapGeometry.h"

#include <cmath>

namespace crayvelle {

std::vector<float> SnapPositions(int count, float contentLength, float cellLength, float step) {
    std::vector<float> positions;
    if (count < 1) return positions;
    // With 3 items, content 600, cell 200 and step 200 this gives 200, 0, -200.
    positions.push_back(contentLength * 0.5f - cellLength * 0.5f);
    for (int k = 1; k < count; ++k) positions.push_back(positions.back() - step);
    return positions;
}

std::optional<int> SnapIndexAt(const std::vector<float>& snapPositions, float halfStep, float p) {
    for (int k = 0; k < static_cast<int>(snapPositions.size()); ++k)
        if (snapPositions[k] - halfStep - 1 < p && p <= snapPositions[k] + halfStep) return k;
    return std::nullopt;
}

float FocusScale(float d, float halfStep, float focused, float unfocused) {
    // With half step 100, focused 1.2 and unfocused 0.5, d = 100 gives 0.85.
    float g = std::fabs(std::fabs(d) * (focused - unfocused) / std::fabs(2 * halfStep) - focused);
    // Far beyond the ends g would climb again; those items stay unfocused.
    return g <= unfocused || g > focused ? unfocused : g;
}

}  // namespace crayvelle
