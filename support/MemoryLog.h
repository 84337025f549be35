#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"

namespace crayvelle {

// A log that only remembers its lines.
class MemoryLog : public Log {
public:
    void Write(std::string_view line) override { lines.emplace_back(line); }
    const std::vector<std::string>& Lines() const override { return lines; }

private:
    std::vector<std::string> lines;
};

}  // namespace crayvelle
