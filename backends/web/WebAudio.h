#pragma once
#include <string>

#include "platform/AudioService.h"

namespace crayvelle {

// Sound through the page's WebAudio context. Browsers start it only after a gesture, so it
// is resumed on the child's first touch or click; a sound played before that is not heard.
// Each clip is decoded once, in the background: one played before it is ready is skipped,
// and a loop asked for before then starts when it is. Effects layer over each other, the
// music loop and the voice; the volume is one gain over everything.
class WebAudio : public AudioService {
public:
    WebAudio();
    AudioClipPtr LoadClip(const std::string& path) override;
    void PlayOneShot(const AudioClip& clip) override;
    void PlayLoop(const AudioClip& clip) override;
    void StopLoop() override;
    void StartVoice(const AudioClip& clip) override;
    void StopVoice() override;
    void SetVolume(float volume) override;
    float Volume() const override { return volume; }
    void SetLevel(float level) override;
    float Level() const override { return level; }

private:
    float volume = 1;
    float level = 1;
};

}  // namespace crayvelle
