// The one-frame step that the desktop loop and the browser's animation frames share.
#include "app/lib/WindowedSession.h"

#include <gtest/gtest.h>

#include <deque>
#include <sstream>

#include "app/lib/FrameTiming.h"
#include "app/lib/ControllerSetup.h"
#include "platform/Display.h"
#include "tests/support/HeadlessScreen.h"

namespace crayvelle::test {
namespace {

// A display that hands out queued events and keeps what was presented.
class ScriptedDisplay : public Display {
public:
    WindowEvents PollEvents() override {
        // An empty queue gives default events, meaning no pointer activity and no close, so a test
        // queues only the frames it cares about.
        if (events.empty()) return {};
        WindowEvents next = events.front();
        events.pop_front();
        return next;
    }
    int Width() const override { return width; }
    int Height() const override { return height; }
    void Present(const Texture& frame) override {
        // Only the count and the width are kept, not the frame, as the tests ask whether and at
        // what size a frame was shown.
        ++presented;
        presentedWidth = frame.Width();
    }

    std::deque<WindowEvents> events;
    int width = 320;
    int height = 180;
    int presented = 0;
    int presentedWidth = 0;
};

// Sessions are built in the tests and not here, because each holds the settings and recording its
// test chose. They refer to the engine and display of the fixture, which outlive them.
class WindowedSessionTest : public ::testing::Test {
protected:
    WindowedSessionTest() : screen(AppControllers()) { screen.Open("PaintScene"); }
    HeadlessScreen screen;
    ScriptedDisplay display;
    RunSettings settings;
};

TEST_F(WindowedSessionTest, EachStepRunsAndPresentsOneFrameAtTheDisplaysSize) {
    WindowedSession session(*screen.engine, display, settings, nullptr);
    float before = screen.engine->Clock().Time();
    // Changed after the session was built, so the step has to ask the display for its size and not
    // rely on an earlier value.
    display.width = 400;
    ASSERT_TRUE(session.Step(0.02f));
    EXPECT_EQ(display.presented, 1);
    EXPECT_EQ(display.presentedWidth, 400);
    EXPECT_FLOAT_EQ(screen.engine->Clock().Time() - before, 0.02f);
    // A stalled page does not make timed behaviour jump.
    ASSERT_TRUE(session.Step(5.0f));
    // The five seconds count as kMaxFrameTime only, added to the 0.02 of the first step.
    EXPECT_FLOAT_EQ(screen.engine->Clock().Time() - before, 0.02f + kMaxFrameTime);
}

TEST_F(WindowedSessionTest, AClosedWindowOrAQuitEndsTheSessionWithoutAFrame) {
    WindowedSession session(*screen.engine, display, settings, nullptr);
    // The close event is used up by the first step. The second finds an empty queue, so its
    // refusal comes from Quit() alone.
    display.events.push_back({{}, true});
    EXPECT_FALSE(session.Step(kFixedFrameTime));
    screen.engine->Quit();
    EXPECT_FALSE(session.Step(kFixedFrameTime));
    EXPECT_EQ(display.presented, 0);
}

TEST_F(WindowedSessionTest, ARecordedSessionTakesFixedStepsAndWritesEachPointerFrame) {
    std::ostringstream recording;
    settings.seed = 7;
    WindowedSession session(*screen.engine, display, settings, &recording);
    float before = screen.engine->Clock().Time();
    display.events.push_back({{true, true, false, {10, 20}}, false});
    display.events.push_back({{false, false, true, {10, 20}}, false});
    // Half a second is passed in, yet the clock must move by kFixedFrameTime per step, so that the
    // recording does not depend on how fast the frames really came.
    ASSERT_TRUE(session.Step(0.5f));
    ASSERT_TRUE(session.Step(0.5f));
    // The recording is finished before its text is examined.
    session.Finish();
    EXPECT_FLOAT_EQ(screen.engine->Clock().Time() - before, 2 * kFixedFrameTime);
    EXPECT_NE(recording.str().find("press 10 20"), std::string::npos) << recording.str();
    EXPECT_NE(recording.str().find("release 10 20"), std::string::npos) << recording.str();
}

}  // namespace
}  // namespace crayvelle::test
