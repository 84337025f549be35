#pragma once
#include <optional>
#include <string>
#include <vector>

namespace crayvelle {

// Runs a program found on the PATH with its arguments as given (execvp, never a shell), waits
// for it and gives its standard output; none when it cannot start or ends with a fault.
std::optional<std::string> RunProgram(const std::vector<std::string>& arguments);

// Starts a program on the PATH without waiting for it (a file manager stays open).
bool StartProgram(const std::vector<std::string>& arguments);

}  // namespace crayvelle
