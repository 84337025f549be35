/*
 * Plays sounds through SDL_mixer. LoadClip turns a file into a chunk and returns a clip whose
 * handle is the chunk's index in the mixer's list; the play calls look the chunk up again by that
 * index. Volume and level are kept apart and multiplied into one master volume whenever either
 * changes.
 */
#include "backends/sdl/SdlAudio.h"

#include "backends/sdl/SdlVideo.h"
#include "backends/sdl/WavDecoding.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace crayvelle {

namespace {
constexpr int kFrequency = 22050;
// Mix_OpenAudio counts this in sample frames: 1024 at 22050 Hz is about 46 ms of sound a buffer.
constexpr int kChunkBytes = 1024;
// Channel 0 is kept for the music loop and channel 1 for the voice; the rest are for effects.
constexpr int kMusicChannel = 0;
constexpr int kVoiceChannel = 1;
constexpr int kStartChannels = 16;
constexpr int kMoreChannels = 8;
}  // namespace

struct SdlAudio::Mixer {
    std::vector<Mix_Chunk*> chunks;
    int channels = kStartChannels;

    // Chunks are only appended while the service lives, so an index handed out stays good.
    Mix_Chunk* Chunk(const AudioClip& clip) const {
        if (clip.handle < 0 || clip.handle >= static_cast<int>(chunks.size()))
            throw std::invalid_argument("sound \"" + clip.name + "\" was not loaded by this audio service");
        return chunks[clip.handle];
    }
};

SdlAudio::SdlAudio() : mixer(std::make_unique<Mixer>()) {
    KeepSignalsToTheApp();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("cannot open the audio device: ") + SDL_GetError());
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
        // Copied before SDL is shut down, which may change the error text. The destructor does not
        // run when the constructor throws, so the subsystem is closed here.
        std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("cannot open the audio device: " + reason);
    }
    Mix_AllocateChannels(mixer->channels);
    // Keeps channels 0 and 1 out of the search that -1 starts in PlayOneShot, which leaves 14 of
    // the first 16 for effects.
    Mix_ReserveChannels(kVoiceChannel + 1);
    Mix_MasterVolume(MIX_MAX_VOLUME);
}

SdlAudio::~SdlAudio() {
    // Playback stops before the chunks it reads are freed, and they are freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : mixer->chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioClipPtr SdlAudio::LoadClip(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in || std::filesystem::is_directory(path))
        throw std::runtime_error("cannot read sound file \"" + path + "\": " + std::strerror(errno));
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    mixer->chunks.push_back(DecodeWav(bytes, path));
    return std::make_shared<const AudioClip>(
        AudioClip{std::filesystem::path(path).stem().string(), static_cast<int>(mixer->chunks.size()) - 1});
}

void SdlAudio::PlayOneShot(const AudioClip& clip) {
    Mix_Chunk* chunk = mixer->Chunk(clip);
    // -1 takes a free effects channel; when all are busy, add channels rather than cut one.
    if (Mix_PlayChannel(-1, chunk, 0) >= 0) return;
    // The first growth goes from 16 to 24; channels already playing go on.
    mixer->channels += kMoreChannels;
    Mix_AllocateChannels(mixer->channels);
    Mix_PlayChannel(-1, chunk, 0);
}

void SdlAudio::PlayLoop(const AudioClip& clip) { Mix_PlayChannel(kMusicChannel, mixer->Chunk(clip), -1); }

void SdlAudio::StopLoop() { Mix_HaltChannel(kMusicChannel); }

// A voice asked for again with its own clip goes on without a restart, so it never stutters.
void SdlAudio::StartVoice(const AudioClip& clip) {
    Mix_Chunk* chunk = mixer->Chunk(clip);
    if (Mix_Playing(kVoiceChannel) && Mix_GetChunk(kVoiceChannel) == chunk) return;
    Mix_PlayChannel(kVoiceChannel, chunk, -1);
}

void SdlAudio::StopVoice() { Mix_HaltChannel(kVoiceChannel); }

void SdlAudio::SetVolume(float newVolume) {
    volume = newVolume;
    ApplyVolume();
}

void SdlAudio::SetLevel(float newLevel) {
    level = newLevel;
    ApplyVolume();
}

void SdlAudio::ApplyVolume() {
    // The product is clamped, not the stored factors: volume 0.5 and level 0.5 give 0.25, which is
    // 32 of the mixer's 128.
    float clamped = std::fmin(std::fmax(volume * level, 0.0f), 1.0f);
    Mix_MasterVolume(static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME)));
}

}  // namespace crayvelle
