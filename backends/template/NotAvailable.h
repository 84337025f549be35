#pragma once
#include <set>
#include <string>

namespace crayvelle {

class Log;

// What every stub of the template does: writes "<function>: not available" to the log the
// first time it is called, so a port sees what is left to write without a line each frame.
class NotAvailable {
public:
    explicit NotAvailable(Log& log) : log(log) {}

    void Say(const std::string& function);

private:
    Log& log;
    std::set<std::string> said;
};

}  // namespace crayvelle
