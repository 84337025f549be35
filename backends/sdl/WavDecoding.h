#pragma once
#include <cstdint>
#include <span>
#include <string>

struct Mix_Chunk;

namespace crayvelle {

// Decodes a WAV file's bytes with SDL_mixer into the open mixer's format. SDL allocates what a
// header claims, so first the file must be RIFF/WAVE, every chunk must fit in the file and the
// sample rate must be at least kMinWavRate (resampling 1 Hz to the mixer's rate would multiply
// the size by 22050). Throws std::runtime_error naming the file and the reason.
constexpr std::uint32_t kMinWavRate = 4000;
Mix_Chunk* DecodeWav(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace crayvelle
