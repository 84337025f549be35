/*
 * Paints a logged picture again through the manager's own canvas and tools, a share of the events
 * per frame. Begin comes first, then Step once a frame until Done; Step passes each event to Play,
 * which acts by the event's type. The position in the log, the random source and the last sample
 * carry over between frames.
 */
#include "paint_screen/PaintReplay.h"

#include <algorithm>

#include "paint_screen/ColoringBookManager.h"

namespace crayvelle {

PaintReplay::PaintReplay(PaintLog log_, bool sounds_) : log(std::move(log_)), sounds(sounds_) {}

void PaintReplay::Begin(ColoringBookManager& manager) {
    ColoringBookCanvas& canvas = manager.canvas;
    // The canvas now points into this object, which must stay alive and in place while the canvas
    // draws random numbers from it.
    canvas.random = &random;
    canvas.ClearCanvas();
    canvas.StartVisit();
}

void PaintReplay::Step(ColoringBookManager& manager) {
    ++frames;
    strokeMoved = false;
    const std::size_t events = log.events.size();
    // With 1800 events frame 1 plays up to event 2 and frame 450 up to 900; with 90, one event
    // falls due every tenth frame.
    const std::size_t until = std::min<std::size_t>(events, static_cast<std::size_t>(
                                                                (static_cast<long double>(events) * frames) / kFrames));
    // From frame kFrames on, whatever is left is played regardless of rounding.
    for (; next < until || (frames >= kFrames && next < events); ++next) Play(manager, log.events[next]);
    manager.canvas.UpdateTexture();
}

void PaintReplay::Play(ColoringBookManager& manager, const PaintEvent& event) {
    ColoringBookCanvas& canvas = manager.canvas;
    if (const auto* frame = std::get_if<PaintFrame>(&event)) return Play(manager, *frame);
    if (const auto* start = std::get_if<PaintRunStart>(&event)) return Play(manager, *start);
    if (const auto* choices = std::get_if<PaintChoices>(&event)) return manager.ApplyChoices(*choices);
    if (const auto* from = std::get_if<PaintStartFrom>(&event)) {
        // Pixels of another size are ignored and the canvas keeps its own.
        if (from->pixels.size() == canvas.pixels.size()) canvas.pixels = from->pixels;
        canvas.UploadCanvas();
        return;
    }
    if (std::holds_alternative<PaintVisit>(event)) return canvas.StartVisit();
    manager.ReplayAct(std::get<PaintAct>(event));
}

// The frame as the canvas's frame step ran it: the magic colour, the tool's step, the pointer.
void PaintReplay::Play(ColoringBookManager& manager, const PaintFrame& frame) {
    ColoringBookCanvas& canvas = manager.canvas;
    canvas.ChangeMagicColor(frame.time);
    PaintingTool& tool = manager.tools.Of(canvas.drawMode);
    tool.Step(canvas, frame.time);
    const CanvasPointer& pointer = frame.pointer;
    canvas.PaintPointer(pointer, tool);
    if (sounds && pointer.pressed && pointer.sample) manager.PlayPressSound();
    // A move needs a sample in the previous painted frame as well; |= keeps a move found earlier
    // in the same Step.
    strokeMoved |= pointer.down && !pointer.pressed && pointer.sample && lastSample && !(*pointer.sample == *lastSample);
    lastSample = pointer.down ? pointer.sample : std::nullopt;
}

void PaintReplay::Play(ColoringBookManager& manager, const PaintRunStart& start) {
    if (start.random) random.Restore(*start.random);
    ApplyRunStart(start, manager.canvas);
}

}  // namespace crayvelle
