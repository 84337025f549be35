/*
 * Drives a window until it ends. Each turn asks whether to close, runs one session step with the
 * time since the last frame, raises the window if asked and sleeps out the rest of the 1/60 s.
 * Both ways out of the loop lead to the session's Finish.
 */
#include "app/lib/WindowedRun.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "app/lib/FrameTiming.h"
#include "app/lib/WindowedSession.h"
#include "platform/Display.h"

namespace crayvelle {

namespace {

using Clock = std::chrono::steady_clock;

// Keeps a window without vertical sync from spinning: at most one frame per 1/60 s.
class FramePacer {
public:
    // Seconds since the previous frame began; kFixedFrameTime for the first.
    float NextFrame() {
        Clock::time_point now = Clock::now();
        float elapsed = started ? std::chrono::duration<float>(now - frameStart).count() : kFixedFrameTime;
        started = true;
        frameStart = now;
        return elapsed;
    }
    // Counted from the frame's start: after 10 ms of work it waits about 6.7 ms, and after 20 ms
    // not at all.
    void WaitForFrameEnd() const { std::this_thread::sleep_until(frameStart + period); }

private:
    static constexpr auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    Clock::time_point frameStart;
    bool started = false;
};

}  // namespace

void RunWindowed(Engine& engine, Display& display, const RunSettings& settings, std::ostream* recordingFile,
                 const std::function<bool()>& closeRequested, const std::function<bool()>& raiseAsked) {
    WindowedSession session(engine, display, settings, recordingFile);
    FramePacer pacer;
    while (true) {
        if (closeRequested()) {
            // Breaking right after this keeps Step from running again, so the session is closed at
            // most once.
            session.Close();
            break;
        }
        if (!session.Step(pacer.NextFrame())) break;
        // raiseAsked may be empty, and calling an empty std::function throws, hence the test
        // first.
        if (raiseAsked && raiseAsked()) display.Raise();
        pacer.WaitForFrameEnd();
    }
    session.Finish();
}

}  // namespace crayvelle
