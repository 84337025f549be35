#pragma once
#include <cstdint>

namespace crayvelle {

enum class DrawMode : std::int32_t { Pencil = 0, Marker = 1, Spray = 2, Sticker = 3, Pattern = 4, Magic = 5, Mirror = 6 };

// The number of tools; the tool table has one row for each.
inline constexpr int kDrawModeCount = 7;

}  // namespace crayvelle
