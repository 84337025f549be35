#pragma once
#include <memory>
#include <string>

#include "platform/AudioService.h"

namespace crayvelle {

// Audio on SDL2_mixer. Every clip is decoded once at load. Effects play each on a free
// mixer channel, so they layer and a new one never cuts another; the music loop and the
// voice have a channel each of their own. The global volume is the mixer's master volume over all channels,
// so 0 silences music and effects at once.
class SdlAudio : public AudioService {
public:
    // Opens the audio device; throws std::runtime_error saying why when there is none,
    // so the app can go on without sound.
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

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
    void ApplyVolume();
    struct Mixer;
    std::unique_ptr<Mixer> mixer;
    float volume = 1;
    float level = 1;
};

}  // namespace crayvelle
