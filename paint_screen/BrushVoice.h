#pragma once
#include "platform/AudioService.h"

namespace crayvelle {

// The brush's own soft loop while the pointer moves on the canvas. It goes on through the short
// pauses of a moving finger and stops once the pointer has rested for a moment or let go.
class BrushVoice {
public:
    BrushVoice() = default;
    BrushVoice(const BrushVoice&) = delete;
    BrushVoice& operator=(const BrushVoice&) = delete;
    // A voice left playing when the screen goes would go on over the next one.
    ~BrushVoice();

    // Once per frame: the loop of the brush in use (null for none) and whether its stroke moved.
    void Follow(const AudioClipPtr& clip, bool moved, float time);
    void Stop();

    // Frame time the pointer may rest before the loop stops.
    static constexpr float kRestSeconds = 0.1f;

private:
    AudioClipPtr playing;
    float lastMove = 0;
};

}  // namespace crayvelle
