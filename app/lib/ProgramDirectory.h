#pragma once

#include <filesystem>

namespace crayvelle {

// The folder holding the running program, so files installed beside it are found wherever it
// is started from. Empty when the system cannot say.
std::filesystem::path ProgramDirectory();

}  // namespace crayvelle
