#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/AudioService.h"
#include "engine/FrameClock.h"

namespace crayvelle {

// One clip started, as a state report lists it, or the voice stopped.
struct PlayedClip {
    std::string clip;
    std::int64_t frame = 0;
    bool loop = false;
    // The global volume when it started: 0 means nobody heard it.
    float volume = 1;
    // The voice playing clip stopped at this frame.
    bool stop = false;
};

// Records every clip played, then passes it on to the real audio service if there is one.
// Headless runs have no device: the recorder keeps the global volume itself, so the volume
// the app sets can still be reported.
class AudioRecorder : public AudioService {
public:
    explicit AudioRecorder(AudioService* inner = nullptr);
    // Frame numbers come from this clock from now on; 0 before a clock is attached.
    void AttachClock(const FrameClock& clock);

    AudioClipPtr LoadClip(const std::string& path) override;
    void PlayOneShot(const AudioClip& clip) override;
    void PlayLoop(const AudioClip& clip) override;
    void StopLoop() override;
    // The voice is recorded when it starts or changes its clip, and when it stops.
    void StartVoice(const AudioClip& clip) override;
    void StopVoice() override;
    void SetVolume(float volume) override;
    float Volume() const override;
    void SetLevel(float level) override;
    float Level() const override;

    const std::vector<PlayedClip>& Played() const { return played; }
    // Name of the loop playing now, if any.
    const std::optional<std::string>& CurrentLoop() const { return currentLoop; }
    // Name of the voice's clip while it plays.
    const std::optional<std::string>& CurrentVoice() const { return currentVoice; }

private:
    void Record(const AudioClip& clip, bool loop);

    AudioService* inner;
    const FrameClock* clock = nullptr;
    float volume = 1;
    float level = 1;
    int loadedCount = 0;
    std::vector<PlayedClip> played;
    std::optional<std::string> currentLoop;
    std::optional<std::string> currentVoice;
};

}  // namespace crayvelle
