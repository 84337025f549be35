#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace crayvelle {

struct PrintOutcome {
    bool sent = false;
    std::string message;  // for the parent, on screen: what happened, in plain short words
};

// The system's printing, for the parents' corner.
class Printer {
public:
    virtual ~Printer() = default;
    // An RGBA picture, width × height, printed alone, fitted to the page; title names it for the print queue.
    // The bytes are in the canvas layout (rows bottom to top); transparent parts print as white paper.
    virtual PrintOutcome Print(const std::vector<std::uint8_t>& rgba, int width, int height, const std::string& title) = 0;
};

}  // namespace crayvelle
