#pragma once
#include "platform/WorkClock.h"

namespace crayvelle {

// A clock for headless runs, whose frame time is fixed too: each reading is one step after the
// last, so work spread over frames takes the same frames in every run, on any machine.
class SteppedWorkClock final : public WorkClock {
public:
    static constexpr double kStepSeconds = 0.001;

    double Seconds() override { return readings++ * kStepSeconds; }

private:
    long readings = 0;
};

}  // namespace crayvelle
