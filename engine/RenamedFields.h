#pragma once
#include <map>
#include <string>

namespace crayvelle {

// Names of the screen files' first form, each with the name that replaced it. A screen file
// that still uses one is refused with a message naming the new one. RenamedFields.cpp is the
// one place the old names are written.
const std::map<std::string, std::string>& RenamedFields();
const std::map<std::string, std::string>& RenamedShaders();

}  // namespace crayvelle
