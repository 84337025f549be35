/*
 * Logs the sounds started, with frame and volume, and passes each call on to a wrapped audio
 * service when there is one. Without one, clips are made from file names alone and volume and
 * level come from the values last set here. Entries carry frame 0 until a clock is attached.
 */
#include "engine/AudioRecorder.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace crayvelle {

AudioRecorder::AudioRecorder(AudioService* inner_) : inner(inner_) {}

// Only the address is kept, so the clock must outlive its use here.
void AudioRecorder::AttachClock(const FrameClock& frameClock) { clock = &frameClock; }

AudioClipPtr AudioRecorder::LoadClip(const std::string& path) {
    if (inner) return inner->LoadClip(path);
    // Nothing to decode without a device, but a missing file must fail here as it would with one.
    if (!std::ifstream(path, std::ios::binary)) throw std::runtime_error("cannot read sound file \"" + path + "\"");
    // The name is the bare file name: "a/click.wav" gives "click". The number rises with each
    // load, even of the same file.
    return std::make_shared<const AudioClip>(AudioClip{std::filesystem::path(path).stem().string(), loadedCount++});
}

void AudioRecorder::PlayOneShot(const AudioClip& clip) {
    Record(clip, false);
    if (inner) inner->PlayOneShot(clip);
}

void AudioRecorder::PlayLoop(const AudioClip& clip) {
    Record(clip, true);
    currentLoop = clip.name;
    if (inner) inner->PlayLoop(clip);
}

void AudioRecorder::StopLoop() {
    currentLoop.reset();
    if (inner) inner->StopLoop();
}

void AudioRecorder::StartVoice(const AudioClip& clip) {
    // Starting the voice already current is passed on but not logged again.
    if (currentVoice != clip.name) Record(clip, true);
    currentVoice = clip.name;
    if (inner) inner->StartVoice(clip);
}

void AudioRecorder::StopVoice() {
    // Logged before the reset, which clears the name; the last true marks a stop.
    if (currentVoice) played.push_back({*currentVoice, clock ? clock->FrameCount() : 0, true, Volume(), true});
    currentVoice.reset();
    if (inner) inner->StopVoice();
}

void AudioRecorder::SetVolume(float newVolume) {
    volume = newVolume;
    if (inner) inner->SetVolume(newVolume);
}

float AudioRecorder::Volume() const { return inner ? inner->Volume() : volume; }

void AudioRecorder::SetLevel(float newLevel) {
    level = newLevel;
    if (inner) inner->SetLevel(newLevel);
}

float AudioRecorder::Level() const { return inner ? inner->Level() : level; }

void AudioRecorder::Record(const AudioClip& clip, bool loop) {
    played.push_back({clip.name, clock ? clock->FrameCount() : 0, loop, Volume()});
}

}  // namespace crayvelle
