#pragma once
#include <chrono>

#include "platform/WorkClock.h"

namespace crayvelle {

// Real seconds from the system's steady clock (the page's performance clock in a browser).
class SteadyWorkClock final : public WorkClock {
public:
    double Seconds() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace crayvelle
