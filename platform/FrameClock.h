#pragma once
#include <cstdint>

namespace crayvelle {

// Frame time in seconds and the number of frames run; the engine advances it.
class FrameClock {
public:
    float Time() const { return time; }
    std::int64_t FrameCount() const { return frameCount; }
    void Advance(float seconds) {
        time += seconds;
        ++frameCount;
    }

private:
    float time = 0;
    std::int64_t frameCount = 0;
};

}  // namespace crayvelle
