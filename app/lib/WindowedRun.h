#pragma once
#include <functional>
#include <ostream>

#include "app/lib/RunSettings.h"

namespace crayvelle {

class Engine;
class Display;

// The windowed loop: presents every frame, feeds the window's pointer to the engine and,
// with --record, writes the session as a script. Frame time is the real time elapsed, at
// most kMaxFrameTime, or exactly kFixedFrameTime while recording. Ends when the window
// closes, when closeRequested answers true before a frame (a signal) or the system ends the app
// (the screens keep what they must first), or when the app quits. With a recording stream, the
// session is written to it as a script. After each frame, when raiseAsked says another start of
// the app asked for it, the window comes to the front.
void RunWindowed(Engine& engine, Display& display, const RunSettings& settings, std::ostream* recording,
                 const std::function<bool()>& closeRequested, const std::function<bool()>& raiseAsked = {});

}  // namespace crayvelle
