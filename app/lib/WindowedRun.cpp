#include "app/lib/WindowedRun.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <optional>
#include <thread>

#include "app/lib/FrameTiming.h"
#include "app/lib/Recorder.h"
#include "engine/Engine.h"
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
    void WaitForFrameEnd() const { std::this_thread::sleep_until(frameStart + period); }

private:
    static constexpr auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    Clock::time_point frameStart;
    bool started = false;
};

}  // namespace

void RunWindowed(Engine& engine, Display& display, const RunSettings& settings, std::ostream* recordingFile) {
    bool recording = recordingFile != nullptr;
    engine.SetScreenSize(display.Width(), display.Height());
    engine.ApplyPendingLoad();
    std::optional<Recorder> recorder;
    if (recording) recorder.emplace(*recordingFile, settings.seed, display.Width(), display.Height(), StartLine(engine));
    FramePacer pacer;
    while (!engine.QuitRequested()) {
        WindowEvents events = display.PollEvents();
        if (events.quit) {
            engine.PlatformClosing();
            if (recorder) recorder->RecordClose();
            break;
        }
        engine.SetScreenSize(display.Width(), display.Height());
        float elapsed = std::min(pacer.NextFrame(), kMaxFrameTime);
        engine.RunFrame(events.pointer, recording ? kFixedFrameTime : elapsed);
        if (recorder) recorder->RecordFrame(events.pointer);
        display.Present(engine.LastFrame());
        pacer.WaitForFrameEnd();
    }
    if (recorder) recorder->Finish();
}

}  // namespace crayvelle
