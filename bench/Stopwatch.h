#pragma once
#include <chrono>

namespace crayvelle::bench {

using Clock = std::chrono::steady_clock;

// For benchmarks that time two sides within each iteration.
inline double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace crayvelle::bench
