#include <gtest/gtest.h>

#include "engine/FrameClock.h"

namespace crayvelle {
namespace {

// Headless runs step by 1/60 s (as a float); frame k must read k / 60 s to within a step's
// rounding however long the run.
TEST(EngineFrameClock, FrameTimeDoesNotDriftOverALongRun) {
    struct Case {
        std::int64_t frames;
        float seconds;
        double tolerance;
    };
    const Case cases[] = {{0, 0, 0},         {6, 0.1f, 1e-7},  {60, 1, 0},
                          {150, 2.5f, 3e-7}, {3600, 60, 1e-5}, {216000, 3600, 1e-3}};
    FrameClock clock;
    std::int64_t done = 0;
    for (const Case& c : cases) {
        for (; done < c.frames; ++done) clock.Advance(1.0f / 60.0f);
        EXPECT_EQ(clock.FrameCount(), c.frames);
        EXPECT_NEAR(clock.Time(), c.seconds, c.tolerance) << "after " << c.frames << " frames";
    }
}

}  // namespace
}  // namespace crayvelle
