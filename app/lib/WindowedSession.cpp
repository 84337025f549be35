/*
 * Carries frames between display and engine: events in, one engine frame, a recorded line if
 * wanted, picture out. The recorder exists only when a stream was given, and its presence also
 * switches the frame time to the fixed one.
 */
#include "app/lib/WindowedSession.h"

#include <algorithm>

#include "app/lib/FrameTiming.h"
#include "engine/Engine.h"
#include "platform/Display.h"

namespace crayvelle {

WindowedSession::WindowedSession(Engine& engine, Display& display, const RunSettings& settings,
                                 std::ostream* recording)
    : engine(engine), display(display) {
    engine.SetScreenSize(display.Width(), display.Height());
    // StartLine reads the screen shown, so the pending first screen has to be in place before the
    // recorder is made.
    engine.ApplyPendingLoad();
    if (recording) recorder.emplace(*recording, settings.seed, display.Width(), display.Height(), StartLine(engine));
}

bool WindowedSession::Step(float elapsed) {
    if (engine.QuitRequested()) return false;
    WindowEvents events = display.PollEvents();
    if (events.quit) {
        Close();
        return false;
    }
    engine.SetScreenSize(display.Width(), display.Height());
    // Without a recorder, a stall of 2 s advances the engine by only 0.1 s.
    engine.RunFrame(events.pointer, recorder ? kFixedFrameTime : std::min(elapsed, kMaxFrameTime));
    if (recorder) recorder->RecordFrame(events.pointer);
    display.Present(engine.LastFrame());
    return true;
}

void WindowedSession::Close() {
    engine.PlatformClosing();
    if (recorder) recorder->RecordClose();
}

void WindowedSession::Finish() {
    if (recorder) recorder->Finish();
}

}  // namespace crayvelle
