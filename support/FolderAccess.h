#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace crayvelle {

// Why the app may not write in folder (or, while it does not exist, in the nearest folder above
// it that does), in plain words for a parent: "it is on a read-only disk", "Crayvelle is not
// allowed to write there". Nothing when it may, or when something else stands in the way.
std::optional<std::string> WhyUnwritable(const std::filesystem::path& folder);

// The plain words for an error that means the app may not write somewhere; nothing for any other.
std::optional<std::string> PlainWriteRefusal(std::error_code error);

}  // namespace crayvelle
