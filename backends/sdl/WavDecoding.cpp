/*
 * Checks a WAV file's chunk structure by hand, then leaves the decoding to SDL_mixer. CheckChunks
 * walks the chunk headers and returns a reason as text, which DecodeWav turns into an exception
 * that names the file. The checks come first because the decoder acts on the lengths and rate in
 * those headers.
 */
#include "backends/sdl/WavDecoding.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <limits>
#include <stdexcept>
#include <string_view>

namespace crayvelle {

namespace {

std::uint32_t LittleEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::string_view Tag(std::span<const std::uint8_t> bytes, std::size_t at) {
    return {reinterpret_cast<const char*>(bytes.data() + at), 4};
}

// Empty when SDL can be given the bytes, else why not.
std::string CheckChunks(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || Tag(bytes, 0) != "RIFF" || Tag(bytes, 8) != "WAVE") return "not a RIFF/WAVE file";
    // DecodeWav passes the size to SDL as an int.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return "larger than 2 GB";
    // The first chunk follows the 12-byte RIFF header. The loop condition guarantees a whole
    // 8-byte chunk header, so left cannot wrap below zero.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::string tag(Tag(bytes, at));
        std::uint64_t length = LittleEndian32(bytes, at + 4);
        std::size_t left = bytes.size() - at - 8;
        if (length > left)
            return "chunk \"" + tag + "\" claims " + std::to_string(length) + " bytes, the file has " +
                   std::to_string(left) + " after its header";
        // The rate is 4 bytes into the chunk's body, so a body of 8 bytes is needed to read it.
        if (tag == "fmt " && length >= 8 && LittleEndian32(bytes, at + 12) < kMinWavRate)
            return "sample rate " + std::to_string(LittleEndian32(bytes, at + 12)) + " Hz is below " +
                   std::to_string(kMinWavRate) + " Hz";
        // Chunks are padded to an even length: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + length + (length & 1);
    }
    return "";
}

}  // namespace

Mix_Chunk* DecodeWav(std::span<const std::uint8_t> bytes, const std::string& name) {
    std::string problem = CheckChunks(bytes);
    if (!problem.empty()) throw std::runtime_error("cannot read sound file \"" + name + "\": " + problem);
    // The 1 has SDL_mixer close the stream, on failure too. The caller owns the chunk and frees it
    // with Mix_FreeChunk.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) throw std::runtime_error("cannot read sound file \"" + name + "\": " + Mix_GetError());
    return chunk;
}

}  // namespace crayvelle
