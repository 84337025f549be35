#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace crayvelle {

// An animation the encoder could not make; the message says why.
class AnimationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Frames of one size made into an animation file. Used in this order:
//
//   encoder.Begin(width, height);
//   encoder.AddFrame(first, 0); encoder.AddFrame(second, 100); ...
//   std::vector<std::uint8_t> file = encoder.Finish(endMs);
//
// Each call throws AnimationError when the encoder cannot go on.
class AnimationEncoder {
public:
    virtual ~AnimationEncoder() = default;
    virtual void Begin(int width, int height) = 0;
    // width × height RGBA pixels, rows top to bottom, shown from timeMs on.
    virtual void AddFrame(std::span<const std::uint8_t> rgba, int timeMs) = 0;
    // The whole file; the last frame shows until endMs.
    virtual std::vector<std::uint8_t> Finish(int endMs) = 0;
    // What a file of this kind's name ends in, without the dot.
    virtual std::string FileExtension() const = 0;
};

}  // namespace crayvelle
