#pragma once
#include <filesystem>
#include <string_view>

#include "app/desktop/Script.h"

namespace crayvelle {

// Reads a whole script before anything runs, so every mistake is reported up front.
// Throws ScriptError naming the line and the problem: an unknown command, a missing, extra
// or malformed argument, or pointer commands out of order (move or release while the
// pointer is up, press or tap while it is down).
Script ParseScript(std::string_view text);

// Throws std::runtime_error naming the file when it cannot be read, ScriptError as ParseScript.
Script ParseScriptFile(const std::filesystem::path& file);

}  // namespace crayvelle
