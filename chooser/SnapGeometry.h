#pragma once
#include <optional>
#include <vector>

namespace crayvelle {

// The numbers behind a snapping list, along its axis, in reference pixels.

// One position per snap index, from the first item's to the last's, falling by one step:
// the first is half the content length minus half a cell, so they lie symmetrically about 0.
std::vector<float> SnapPositions(int count, float contentLength, float cellLength, float step);

// The first snap index whose interval (position − half step − 1, position + half step] holds p.
// Neighbouring intervals overlap by one unit, so the scan order decides: the lower index wins.
std::optional<int> SnapIndexAt(const std::vector<float>& snapPositions, float halfStep, float p);

// Scale of an item at distance d from the centre: focused at d = 0, falling linearly to
// unfocused one step away, and unfocused beyond.
float FocusScale(float d, float halfStep, float focused, float unfocused);

}  // namespace crayvelle
