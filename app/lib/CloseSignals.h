#pragma once

namespace crayvelle {

// While alive, SIGTERM and SIGINT do not end a headless run at once: they are noted, and the run
// delivers the platform's close between frames, as a window close would, then ends. A windowed
// run leaves signals to its window, which reports them as a close.
class CloseSignals {
public:
    CloseSignals();
    ~CloseSignals();
    CloseSignals(const CloseSignals&) = delete;
    CloseSignals& operator=(const CloseSignals&) = delete;

    // True once SIGTERM or SIGINT arrived.
    static bool Received();
};

}  // namespace crayvelle
