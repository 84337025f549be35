/*
 * Asks the system about write access to a folder and turns the refusals it knows into plain words.
 */
#include "support/FolderAccess.h"

#include <unistd.h>

#include <cerrno>

namespace crayvelle {

std::optional<std::string> PlainWriteRefusal(std::error_code error) {
    if (error == std::errc::read_only_file_system) return "it is on a read-only disk";
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return "Crayvelle is not allowed to write there";
    return std::nullopt;
}

std::optional<std::string> WhyUnwritable(const std::filesystem::path& folder) {
    // Made absolute so that a relative path can climb past its own first part; the climb ends at
    // the root at the latest.
    std::filesystem::path existing = std::filesystem::absolute(folder);
    std::error_code ignored;
    while (!std::filesystem::exists(existing, ignored) && existing.has_relative_path()) existing = existing.parent_path();
    // Creating a file in a folder takes search permission as well as write permission.
    if (access(existing.c_str(), W_OK | X_OK) == 0) return std::nullopt;
    return PlainWriteRefusal(std::error_code(errno, std::generic_category()));
}

}  // namespace crayvelle
