#pragma once

namespace crayvelle {

// Seconds for keeping long work within a share of each frame, measured while the work goes on;
// frame time (the engine's clock) says how long that share is.
class WorkClock {
public:
    virtual ~WorkClock() = default;
    virtual double Seconds() = 0;
};

}  // namespace crayvelle
