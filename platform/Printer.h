#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace crayvelle {

struct PrintOutcome {
    bool sent = false;
    std::string message;  // for the parent, on screen: what happened, in plain short words
};

// A picture to print: RGBA, width × height, in the canvas layout; title names it for the print queue.
struct PrintJob {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    std::string title;
};

using PrintAnswer = std::function<void(const PrintOutcome& outcome)>;

// The system's printing, for the parents' corner.
class Printer {
public:
    virtual ~Printer() = default;
    // An RGBA picture, width × height, printed alone, fitted to the page; title names it for the print queue.
    // The bytes are in the canvas layout (rows bottom to top); transparent parts print as white paper.
    // Waits for the system's answer.
    virtual PrintOutcome Print(const std::vector<std::uint8_t>& rgba, int width, int height, const std::string& title) = 0;
    // Prints without holding up the frames: answered runs once, on the main thread, with the outcome.
    // Here at once; a printer that waits on another program answers from the main thread's queue.
    virtual void Start(PrintJob job, PrintAnswer answered) {
        answered(Print(job.rgba, job.width, job.height, job.title));
    }
};

}  // namespace crayvelle
