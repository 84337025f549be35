#pragma once
#include "platform/AudioService.h"
#include "engine/Component.h"

namespace crayvelle {

// Plays clips through the platform's audio; a looping clip starts when its screen starts.
class AudioSource : public Component {
public:
    AudioService* audio = nullptr;
    AudioClipPtr clip;
    bool loop = false;
    bool playOnCreate = false;

    void PlayOneShot(const AudioClip& oneShot) {
        if (audio) audio->PlayOneShot(oneShot);
    }
    // The voice: one clip repeated until stopped, beside the clips played once.
    void StartVoice(const AudioClip& voice) {
        if (audio) audio->StartVoice(voice);
    }
    void StopVoice() {
        if (audio) audio->StopVoice();
    }
    void Play() {
        if (!audio || !clip) return;
        if (loop)
            audio->PlayLoop(*clip);
        else
            audio->PlayOneShot(*clip);
    }
};

}  // namespace crayvelle
