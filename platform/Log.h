#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace crayvelle {

// The platform log. Lines are kept so headless runs can report and check them.
class Log {
public:
    virtual ~Log() = default;
    virtual void Write(std::string_view line) = 0;
    virtual const std::vector<std::string>& Lines() const = 0;
};

}  // namespace crayvelle
