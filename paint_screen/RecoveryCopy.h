#pragma once
#include <optional>
#include <string>

#include "canvas/Bytes.h"

namespace crayvelle {

class PaintRecorder;
class PreferencesStore;

// Keeps the open picture under its recovery key within about a second of each change (two while
// a stroke goes on), so a run that ends unseen (a crash, a kill, power loss) loses little more
// than the last second; opening the picture again takes the copy back. Every end the app sees
// settles it. The picture's paint log goes with the copy, so a log taken back with it still ends
// at the picture it restores.
//
//   recovery.Changed(now);        // after a release on the canvas, a clear, an undo or a redo
//   recovery.AfterFrame(now, pointerHeld, pixels);
//   recovery.Discard(); canvas.SaveImage(ID);   // home and the platform's close: one save
//   recovery.Drop();                            // next, previous and quit: the picture is not kept
class RecoveryCopy {
public:
    // Seconds of frame time from the first change not in the copy to the write that holds it.
    static constexpr float delay = 1.0f;

    RecoveryCopy() = default;
    RecoveryCopy(PreferencesStore& preferences, std::string pictureKey, PaintRecorder& paintLog);

    void Changed(float now);
    // Writes the copy once it is due, and saves the store. The write takes a few milliseconds, so
    // it waits for the pointer to be let go, up to another delay.
    void AfterFrame(float now, bool pointerHeld, const Bytes& pixels);
    // The copy goes with the store's next save; nothing is due any more.
    void Discard();
    // The copy goes now.
    void Drop();

private:
    PreferencesStore* preferences = nullptr;
    PaintRecorder* paintLog = nullptr;
    std::string key;
    std::optional<float> dueAt;
};

}  // namespace crayvelle
