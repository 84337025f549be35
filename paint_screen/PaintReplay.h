#pragma once
#include <optional>
#include <string>

#include "canvas/PaintLog.h"
#include "support/SeededRandom.h"

namespace crayvelle {

class ColoringBookManager;

// The painting screen playing a picture's log instead of the child's pointer: every log event
// once, spread evenly over a fixed number of frames, so a long painting and a short one both
// take about the same time.
class PaintReplay {
public:
    // 15 s at 60 frames a second.
    static constexpr long kFrames = 900;

    // Without sounds, the tools' presses are played silently.
    PaintReplay(PaintLog log, bool sounds);
    // Starts the canvas from white; the log's first records say otherwise when they must.
    void Begin(ColoringBookManager& manager);
    // This frame's share of the log; after the last event the replay is done.
    void Step(ColoringBookManager& manager);
    bool Done() const { return next >= log.events.size(); }
    long Frames() const { return frames; }
    // Whether a stroke moved in this frame's share, for the brush's loop.
    bool StrokeMoved() const { return strokeMoved; }
    bool Sounds() const { return sounds; }
    // Whether the canvas ends where the log says it does.
    bool Exact(const ColoringBookCanvas& canvas) const { return HashPixels(canvas.pixels) == log.endHash; }

private:
    void Play(ColoringBookManager& manager, const PaintEvent& event);
    void Play(ColoringBookManager& manager, const PaintFrame& frame);
    void Play(ColoringBookManager& manager, const PaintRunStart& start);

    PaintLog log;
    bool sounds;
    SeededRandom random{0};
    std::size_t next = 0;
    long frames = 0;
    bool strokeMoved = false;
    std::optional<Vector2> lastSample;
};

}  // namespace crayvelle
