#pragma once
#include <cstdint>
#include <vector>

namespace crayvelle {

using Bytes = std::vector<std::uint8_t>;

}  // namespace crayvelle
