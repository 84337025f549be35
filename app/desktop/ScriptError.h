#pragma once
#include <stdexcept>
#include <string>

namespace crayvelle {

// A script that cannot be run or that failed; the message starts with "line N: ".
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& problem)
        : std::runtime_error("line " + std::to_string(line) + ": " + problem), line(line) {}
    int Line() const { return line; }

private:
    int line;
};

}  // namespace crayvelle
