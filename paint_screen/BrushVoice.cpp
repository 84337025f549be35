/*
 * Keeps one looping voice in step with the brush from per-frame reports of clip and movement.
 */
#include "paint_screen/BrushVoice.h"

#include "sound/MusicController.h"

namespace crayvelle {

BrushVoice::~BrushVoice() { Stop(); }

void BrushVoice::Follow(const AudioClipPtr& clip, bool moved, float time) {
    if (moved && clip) {
        lastMove = time;
        // A stroke that continues with the same clip does not start it again.
        if (playing != clip) MusicController::StartVoiceOfUse(*clip);
        playing = clip;
    } else if (playing && (playing != clip || time - lastMove > kRestSeconds)) {
        Stop();
    }
}

void BrushVoice::Stop() {
    if (!playing) return;
    playing = nullptr;
    MusicController::StopVoiceOfUse();
}

}  // namespace crayvelle
