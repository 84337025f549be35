#pragma once
#include <memory>
#include <string>

namespace crayvelle {

// A decoded sound, loaded once.
struct AudioClip {
    std::string name;
    int handle = -1;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Plays clips layered over each other; the global volume applies to everything at once.
class AudioService {
public:
    virtual ~AudioService() = default;
    // Decodes the file once; throws std::runtime_error naming the file when it cannot be read.
    virtual AudioClipPtr LoadClip(const std::string& path) = 0;
    // Plays the clip once; never cuts a clip already playing.
    virtual void PlayOneShot(const AudioClip& clip) = 0;
    // Plays the clip over and over until StopLoop; one loop at a time.
    virtual void PlayLoop(const AudioClip& clip) = 0;
    virtual void StopLoop() = 0;
    // A voice of its own, beside the music and the effects, repeats the clip until StopVoice (a
    // brush's sound while it moves); starting it again changes its clip. One voice at a time.
    virtual void StartVoice(const AudioClip& clip) = 0;
    virtual void StopVoice() = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;
    // The parents' level, from 0 to 1, under the volume: what is heard is volume × level, so the
    // child's sound switch and the parents' level each keep their own value.
    virtual void SetLevel(float level) = 0;
    virtual float Level() const = 0;
};

}  // namespace crayvelle
