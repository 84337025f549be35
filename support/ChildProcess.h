#pragma once
#include <string>
#include <vector>

namespace crayvelle {

// How a program run ended.
struct ProgramEnd {
    // errno of a program that could not be started (0 when it ran): ENOENT when it is not on PATH.
    int startError = 0;
    // The exit status, or -1 when a signal ended it.
    int exitCode = -1;
    // What it wrote to its standard output (and its errors, when they go with it).
    std::string output;

    bool Succeeded() const { return startError == 0 && exitCode == 0; }
};

// Where a program's standard error goes: into its output, or to the app's own standard error
// (so an answer read from the output is the answer alone).
enum class ErrorsGo { WithOutput, ToAppErrors };

// Runs arguments[0], found on PATH, with the arguments as they are (no shell), its input empty,
// and waits for it to end.
ProgramEnd RunToEnd(const std::vector<std::string>& arguments, ErrorsGo errors = ErrorsGo::WithOutput);

// Starts a program the same way without waiting for it (a file manager stays open); false when
// it cannot start.
bool StartProgram(const std::vector<std::string>& arguments);

}  // namespace crayvelle
