#pragma once
#include <cstdint>

namespace crayvelle {

// Frame time in seconds and the number of frames run; the engine advances it.
class FrameClock {
public:
    float Time() const { return static_cast<float>(time); }
    std::int64_t FrameCount() const { return frameCount; }
    void Advance(float seconds) {
        time += seconds;
        ++frameCount;
    }

private:
    // A float sum of 1/60 s steps drifts (frame 60 would read 0.9999997 s); a double does not.
    double time = 0;
    std::int64_t frameCount = 0;
};

}  // namespace crayvelle
