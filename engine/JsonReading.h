#pragma once
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace crayvelle {

// Reads the JSON document of a file, `what` it is ("screen file", "screen list"). A folder, a file
// that cannot be opened, text that is not JSON or that nests deeper than real screens ever do give
// a SceneError that names the file.
nlohmann::json ReadJsonFile(const std::string& file, const std::string& what);
nlohmann::json ParseJson(const std::string& file, std::istream& in);

// A JSON integer that fits 32 bits, else nothing.
std::optional<int> JsonInt(const nlohmann::json& value);
// A JSON number that fits a finite 32-bit float, else nothing.
std::optional<float> JsonFloat(const nlohmann::json& value);
// A value as it appears in a message; text that is not UTF-8 is shown with replacement characters.
std::string JsonShown(const nlohmann::json& value);

}  // namespace crayvelle
