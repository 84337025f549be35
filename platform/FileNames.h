#pragma once
#include <string_view>

namespace crayvelle {

// A name that stays inside the folder it is joined to: not empty, not "." or "..", and free
// of path separators and control characters.
inline bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace crayvelle
