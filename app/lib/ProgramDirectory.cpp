/*
 * Finds the program's folder through Linux's /proc/self/exe link; a failed read gives an empty
 * path, not an exception.
 */
#include "app/lib/ProgramDirectory.h"

#include <system_error>

namespace crayvelle {

std::filesystem::path ProgramDirectory() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace crayvelle
