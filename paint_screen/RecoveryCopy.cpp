/*
 * Turns a run of changes into one delayed write of the picture and its paint log. Changed sets a
 * due time, AfterFrame writes once it has passed, and Discard or Drop cancels it and deletes both
 * keys.
 */
#include "paint_screen/RecoveryCopy.h"

#include <utility>

#include "canvas/Base64.h"
#include "canvas/SavedPictureEntry.h"
#include "paint_screen/PaintRecorder.h"
#include "platform/PreferencesStore.h"

namespace crayvelle {

RecoveryCopy::RecoveryCopy(PreferencesStore& preferences_, std::string pictureKey, PaintRecorder& paintLog_)
    : preferences(&preferences_), paintLog(&paintLog_), key(RecoveryKey(pictureKey)) {}

void RecoveryCopy::Changed(float now) {
    // Counted from the first change, so steady painting still reaches the copy every second.
    if (!dueAt) dueAt = now + delay;
}

void RecoveryCopy::AfterFrame(float now, bool pointerHeld, const Bytes& pixels) {
    // A change at 10.0 is due at 11.0; a held pointer puts the write off until 12.0.
    if (!preferences || !dueAt || now < *dueAt || (pointerHeld && now < *dueAt + delay)) return;
    dueAt.reset();
    preferences->SetString(key, EncodeBase64(pixels));
    paintLog->Store(*preferences, key, pixels);
    preferences->Save();
}

void RecoveryCopy::Discard() {
    dueAt.reset();
    if (!preferences) return;
    preferences->DeleteKey(key);
    preferences->DeleteKey(PaintLogKey(key));
}

void RecoveryCopy::Drop() {
    Discard();
    if (preferences) preferences->Save();
}

}  // namespace crayvelle
