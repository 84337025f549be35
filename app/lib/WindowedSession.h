#pragma once
#include <optional>
#include <ostream>

#include "app/lib/Recorder.h"
#include "app/lib/RunSettings.h"

namespace crayvelle {

class Engine;
class Display;

// A session in a window, one frame at a time: a desktop loop and a browser's animation
// frames drive the same steps. Each step reads the display's pointer and size, runs a frame
// and presents it; with a recording stream the session is written to it as a script.
class WindowedSession {
public:
    WindowedSession(Engine& engine, Display& display, const RunSettings& settings, std::ostream* recording);

    // Runs one frame that advances time by elapsed seconds, at most kMaxFrameTime, or by
    // exactly kFixedFrameTime while recording. False once the window closed or the app quit;
    // the frame is then not run.
    bool Step(float elapsed);
    // The window manager's close, a signal or the system ending the app: keeps what the child
    // made, as home does. No step follows.
    void Close();
    // Ends the recording; call once, after the last step.
    void Finish();

private:
    Engine& engine;
    Display& display;
    std::optional<Recorder> recorder;
};

}  // namespace crayvelle
