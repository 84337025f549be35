#pragma once
#include <cstdint>
#include <iterator>

namespace crayvelle {

// Whether index names an entry of the list; handlers given any other index change nothing.
template <class List>
bool IsIndexOf(const List& list, std::int64_t index) {
    return index >= 0 && static_cast<std::uint64_t>(index) < std::size(list);
}

}  // namespace crayvelle
