#pragma once
#include <string>

#include "canvas/PaintLog.h"

namespace crayvelle {

class Log;
class PreferencesStore;

// Keeps the paint log of the open picture: fed by the canvas's frame loop and the history's
// handlers, written beside the picture's entry whenever the entry is written.
class PaintRecorder {
public:
    // Continues the picture's log when it ends at the pixels just opened, else starts one from them.
    void Begin(const PreferencesStore& preferences, Log* log, const std::string& key, const ColoringBookCanvas& canvas);
    // Before the frame's magic colour: the state a run of painted frames would start from.
    void BeforeFrame(const ColoringBookCanvas& canvas);
    // A frame whose pointer the canvas paints with.
    void Paint(const PaintChoices& choices, float time, const CanvasPointer& pointer);
    // After the frame's painting: what the next painted frame would go on from.
    void AfterFrame(const ColoringBookCanvas& canvas);
    void Act(PaintAct act);
    // Writes the log, ending at pixels, under the key beside the entry's; the entry's save takes it.
    void Store(PreferencesStore& preferences, const std::string& key, const Bytes& pixels);

private:
    PaintLog log;
    std::optional<PaintChoices> lastChoices;
    PaintRunStart frameStart;
    PaintRunStart lastEnd;
    long frame = 0;
    long lastPainted = -2;
};

}  // namespace crayvelle
