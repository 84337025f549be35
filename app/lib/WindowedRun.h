#pragma once
#include "app/lib/RunSettings.h"

namespace crayvelle {

class Engine;

// The windowed loop: presents every frame, feeds the window's pointer to the engine and,
// with --record, writes the session as a script. Frame time is the real time elapsed, at
// most kMaxFrameTime, or exactly kFixedFrameTime while recording. Ends when the window
// closes or the app quits. Throws std::runtime_error without a display or when the
// recording cannot be written.
void RunWindowed(Engine& engine, const RunSettings& settings);

}  // namespace crayvelle
