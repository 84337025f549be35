#pragma once

namespace crayvelle {

// While alive, SIGTERM, SIGINT and SIGHUP (a closed terminal, a session logging out) do not end
// the run at once: they are noted, and the run delivers the platform's close between frames, as
// a window close would, then ends. It lives from the first moment of a run to its last, so a
// signal during start-up, or a second one while the picture is being stored, ends nothing early.
class CloseSignals {
public:
    CloseSignals();
    ~CloseSignals();
    CloseSignals(const CloseSignals&) = delete;
    CloseSignals& operator=(const CloseSignals&) = delete;

    // True once one of the signals arrived.
    static bool Received();
};

}  // namespace crayvelle
