/*
 * Records painting as events from which the picture can be painted again, writing state only where
 * it cannot be carried on from the event before. After Begin, each frame runs BeforeFrame, then
 * Paint if the pointer paints, then AfterFrame. Store saves the hash of the final pixels, which
 * the next Begin compares with the opened picture.
 */
#include "paint_screen/PaintRecorder.h"

#include <algorithm>

#include "canvas/Base64.h"
#include "canvas/ReplayableLog.h"
#include "platform/PreferencesStore.h"

namespace crayvelle {

namespace {

bool AllWhite(const Bytes& pixels) {
    return std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t b) { return b == 255; });
}

}  // namespace

void PaintRecorder::Begin(const PreferencesStore& preferences, Log* problems, const std::string& key,
                          const ColoringBookCanvas& canvas) {
    // Kept apart from stored, so a picture without a log starts one silently while an unusable log
    // is reported.
    const bool hadLog = preferences.HasKey(PaintLogKey(key));
    std::optional<PaintLog> stored = hadLog ? StoredPaintLog(preferences, PaintLogKey(key)) : std::nullopt;
    if (stored && stored->endHash == HashPixels(canvas.pixels)) {
        log = std::move(*stored);
    } else {
        if (hadLog) LogNoReplay(problems, key, stored ? "does not end at the stored picture" : "is damaged");
        log = {};
        // White needs no copy of the pixels, because a replay starts from a cleared canvas.
        if (!AllWhite(canvas.pixels)) log.events.emplace_back(PaintStartFrom{canvas.pixels});
    }
    // A continued log gets a new visit too, and the reset makes the next Paint write its choices
    // again.
    log.events.emplace_back(PaintVisit{ColoringBookCanvas::maskTexIndex, canvas.texWidth, canvas.texHeight});
    lastChoices.reset();
}

void PaintRecorder::BeforeFrame(const ColoringBookCanvas& canvas) {
    ++frame;
    frameStart = RunStartOf(canvas);
}

void PaintRecorder::Paint(const PaintChoices& choices, float time, const CanvasPointer& pointer) {
    if (lastChoices != choices) log.events.emplace_back(choices);
    lastChoices = choices;
    // A handler between frames (a new spray size draws a random tilt) breaks the run too.
    if (lastPainted != frame - 1 || frameStart != lastEnd) log.events.emplace_back(frameStart);
    // After painted frames 5 and 6, a paint in frame 8 finds 6 instead of 7 here and writes a new
    // run start.
    lastPainted = frame;
    // Only the spray spaces its stamps by the screen position; the others need not keep it.
    PaintFrame painted{time, pointer};
    if (choices.drawMode != DrawMode::Spray) painted.pointer.screen = {};
    log.events.emplace_back(painted);
}

void PaintRecorder::AfterFrame(const ColoringBookCanvas& canvas) { lastEnd = RunStartOf(canvas); }

void PaintRecorder::Act(PaintAct act) { log.events.emplace_back(act); }

void PaintRecorder::Store(PreferencesStore& preferences, const std::string& key, const Bytes& pixels) {
    log.endHash = HashPixels(pixels);
    preferences.SetString(PaintLogKey(key), EncodeBase64(PackPaintLog(log)));
}

}  // namespace crayvelle
