/*
 * Runs coroutines on a test engine and checks in which frame, and at which point of that frame,
 * they go on after a wait, and when their state is released. The routines write frame numbers,
 * times or events into locals of the test, which the test reads once the engine has run enough
 * frames. Frames count from 0, so Frames(6) ends with frame 5. StartIn begins a routine from
 * inside a chosen frame by way of the Runner's hooks; the lifetime test starts its routine before
 * the first frame instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/Camera.h"
#include "engine/Routine.h"
#include "tests/engine/EngineTestSupport.h"

namespace crayvelle::test {
namespace {

using testing::ElementsAreArray;

// A small output keeps the many frames cheap; routines do not depend on its size.
constexpr int kWidth = 64;
constexpr int kHeight = 36;

// One value for each wait that Steps can make, so that a table row can spell out a sequence of
// waits.
enum class Step { NextFrame, EndOfFrame, NoSeconds };

// Records the frame after each wait.
Routine Steps(const Engine& engine, std::vector<Step> steps, std::vector<std::int64_t>& frames, Events& events) {
    // The step list is taken by value and lives in the coroutine's own state, as the loop goes on
    // over many frames. The other parameters are references, whose targets must outlive the
    // routine.
    for (Step step : steps) {
        switch (step) {
            case Step::NextFrame:
                co_await AtNextFrame{};
                break;
            case Step::EndOfFrame:
                co_await AtEndOfFrame{};
                break;
            case Step::NoSeconds:
                co_await AfterSeconds{0};
                break;
        }
        frames.push_back(engine.Clock().FrameCount());
        events.push_back("resumed");
    }
}

Routine ResumeAfterSeconds(const Engine& engine, float seconds, std::int64_t& frame, float& time) {
    co_await AfterSeconds{seconds};
    frame = engine.Clock().FrameCount();
    time = engine.Clock().Time();
}

// Its destructor runs when the coroutine finishes and also when it is destroyed while suspended,
// so the flag shows release in both cases.
struct EndGuard {
    bool* ended;
    ~EndGuard() { *ended = true; }
};

Routine Guarded(bool& resumed, bool& ended) {
    EndGuard guard{&ended};
    // 0.24 s is 14.4 frames at 60 a second; frame 14 is too early, at 0.233 s, and frame 15 is at
    // 0.25 s.
    co_await AfterSeconds{0.24f};  // resumes in frame 15
    resumed = true;
}

// Starts the routine from the runner's OnFrame (or AfterFrame) in the given frame.
void StartIn(TestEngine& run, std::int64_t frame, bool late, std::function<Routine()> make) {
    // The hook outlives this call, so it copies the frame number and the factory. It runs in each
    // frame, and the equality test makes it start the routine in one of them.
    auto hook = [frame, make](HookController& self) {
        if (self.host->Clock().FrameCount() == frame) self.host->StartRoutine(*self.owner, make());
    };
    (late ? run.Hook("Runner").afterFrame : run.Hook("Runner").onFrame) = hook;
}

TEST(RoutineWaitForSeconds, ResumesInTheFirstFrameWhoseTimeHasReachedTheEnd) {
    struct Case {
        std::int64_t startFrame;
        float seconds;
        // The first frame k with k / 60 at or past the start time plus the wait. From frame 10,
        // 0.26 s is 15.6 frames more, which gives 25.6 and so frame 26. A wait of 0 still takes
        // one frame.
        std::int64_t resumeFrame;
    };
    // Frame k runs at time k / 60 s.
    const Case cases[] = {
        {0, 1, 60}, {0, 0, 1}, {0, 0.99f, 60}, {0, 1.01f, 61}, {10, 0.26f, 26}, {30, 2, 150}, {3600, 1, 3660},
    };
    for (const Case& c : cases) {
        Events events;
        TestEngine run(TestControllers(events), kTestScenesDir, kWidth, kHeight);
        Engine& engine = run.Load("RoutineScreen");
        // A routine that never resumes leaves -1, which matches no expected frame.
        std::int64_t resumedFrame = -1;
        float resumedTime = -1;
        StartIn(run, c.startFrame, false, [&] { return ResumeAfterSeconds(engine, c.seconds, resumedFrame, resumedTime); });
        // Runs two frames past the expected one, so that a routine resuming slightly late reports
        // its frame instead of -1.
        run.Frames(static_cast<int>(c.resumeFrame) + 3);
        EXPECT_EQ(resumedFrame, c.resumeFrame) << c.seconds << " s from frame " << c.startFrame;
        EXPECT_NEAR(resumedTime, static_cast<float>(c.resumeFrame) / 60.0f, 1e-4);
    }
}

TEST(RoutineFrameWaits, ResumeInTheRightFrameAndPlace) {
    struct Case {
        const char* name;
        bool startInAfterFrame;
        std::vector<Step> steps;
        // The frame count after each wait, in order. A second end-of-frame wait is made when frame
        // 5 is already ending, so it lasts until the end of frame 6.
        std::vector<std::int64_t> frames;
    };
    // Started in frame 5.
    const Case cases[] = {
        {"next frame", false, {Step::NextFrame}, {6}},
        {"two next frames", false, {Step::NextFrame, Step::NextFrame}, {6, 7}},
        {"end of frame", false, {Step::EndOfFrame}, {5}},
        {"end of frame from AfterFrame", true, {Step::EndOfFrame}, {5}},
        {"next frame from AfterFrame", true, {Step::NextFrame}, {6}},
        {"end of frame twice", false, {Step::EndOfFrame, Step::EndOfFrame}, {5, 6}},
        {"end of frame, then next frame", false, {Step::EndOfFrame, Step::NextFrame}, {5, 6}},
        {"next frame, then end of frame", false, {Step::NextFrame, Step::EndOfFrame}, {6, 6}},
        {"no seconds", false, {Step::NoSeconds}, {6}},
    };
    for (const Case& c : cases) {
        Events events;
        TestEngine run(TestControllers(events), kTestScenesDir, kWidth, kHeight);
        Engine& engine = run.Load("RoutineScreen");
        std::vector<std::int64_t> frames;
        StartIn(run, 5, c.startInAfterFrame, [&] { return Steps(engine, c.steps, frames, events); });
        // Frames 0 to 9, enough for the longest row, which ends in frame 7.
        run.Frames(10);
        EXPECT_THAT(frames, ElementsAreArray(c.frames)) << c.name;
    }
}

TEST(RoutineFrameWaits, NextFrameResumesAfterOnFrameAndEndOfFrameAfterAfterFrame) {
    struct Case {
        Step step;
        std::vector<std::string> frameSix;
    };
    const Case cases[] = {
        {Step::NextFrame, {"Runner.OnFrame", "resumed", "Runner.AfterFrame"}},
        {Step::EndOfFrame, {"Runner.OnFrame", "Runner.AfterFrame", "resumed"}},
    };
    for (const Case& c : cases) {
        Events events;
        TestEngine run(TestControllers(events), kTestScenesDir, kWidth, kHeight);
        Engine& engine = run.Load("RoutineScreen");
        std::vector<std::int64_t> frames;
        // Both waits have to end in frame 6: the next-frame wait therefore starts one frame
        // earlier, the end-of-frame wait in frame 6 itself.
        StartIn(run, c.step == Step::NextFrame ? 5 : 6, false, [&] { return Steps(engine, {c.step}, frames, events); });
        run.Frames(6);
        // Drops the events of frames 0 to 5, leaving those of frame 6 for the comparison.
        events.clear();
        run.Frame();
        EXPECT_THAT(events, ElementsAreArray(c.frameSix));
    }
}

TEST(RoutineFrameWaits, EndOfFrameSeesTheFrameJustDrawn) {
    Events events;
    TestEngine run(TestControllers(events), kTestScenesDir, kWidth, kHeight);
    Engine& engine = run.Load("RoutineScreen");
    PixelColor inOnFrame{}, atEndOfFrame{};
    std::int64_t endFrame = -1;
    // A coroutine lambda keeps its captures in the lambda object, not in the coroutine's state. It
    // has to be a named local that is still there when the wait ends.
    auto readBack = [&]() -> Routine {
        co_await AtEndOfFrame{};
        atEndOfFrame = run.FramePixel(kWidth / 2, kHeight / 2);
        endFrame = engine.Clock().FrameCount();
    };
    run.Hook("Runner").onFrame = [&](HookController& self) {
        if (engine.Clock().FrameCount() != 5) return;
        // Changed before frame 5 is drawn, so the picture read in OnFrame is still black and the
        // one at the end of the frame is red.
        engine.MainCamera()->backgroundColor = {1, 0, 0, 1};
        inOnFrame = run.FramePixel(kWidth / 2, kHeight / 2);
        engine.StartRoutine(*self.owner, readBack());
    };
    run.Frames(7);
    EXPECT_EQ(endFrame, 5);
    EXPECT_EQ(inOnFrame, (PixelColor{0, 0, 0, 255})) << "before drawing, the read-back is the previous frame";
    EXPECT_EQ(atEndOfFrame, TestEngine::kRed) << Describe(atEndOfFrame);
}

TEST(RoutineLifetime, EndsWithTheObjectThatRunsIt) {
    struct Case {
        const char* name;
        std::function<void(TestEngine&)> afterFrameTwo;
        std::function<void(TestEngine&)> inOnFrameOfFrameFifteen;
        bool resumed;
    };
    auto destroy = [](const char* path) { return [path](TestEngine& run) { run.engine->Destroy(run.Object(path)); }; };
    const Case cases[] = {
        {"left alone", {}, {}, true},
        {"owner destroyed while it waits", destroy("Holder/Worker"), {}, false},
        {"owner's parent destroyed while it waits", destroy("Holder"), {}, false},
        {"owner destroyed in its frame, before routines run", {}, destroy("Holder/Worker"), false},
        {"owner's parent destroyed in its frame", {}, destroy("Holder"), false},
        {"another screen loaded", [](TestEngine& run) { run.engine->LoadScene("SecondScreen"); }, {}, false},
        {"owner kept across the load",
         [](TestEngine& run) {
             run.engine->KeepAcrossScreens(run.Object("Holder"));
             run.engine->LoadScene("SecondScreen");
         },
         {},
         true},
    };
    for (const Case& c : cases) {
        Events events;
        TestEngine run(TestControllers(events), kTestScenesDir, kWidth, kHeight);
        Engine& engine = run.Load("RoutineScreen");
        bool resumed = false, ended = false;
        engine.StartRoutine(run.Object("Holder/Worker"), Guarded(resumed, ended));
        // An empty std::function tests as false, so rows with {} install no hook.
        if (c.inOnFrameOfFrameFifteen)
            run.Hook("Runner").onFrame = [&](HookController&) {
                if (engine.Clock().FrameCount() == 15) c.inOnFrameOfFrameFifteen(run);
            };
        run.Frames(3);
        if (c.afterFrameTwo) c.afterFrameTwo(run);
        // Goes on to frame 22, well past frame 15 where the wait ends, so a routine that should
        // have been stopped would have had its chance to resume.
        run.Frames(20);
        EXPECT_EQ(resumed, c.resumed) << c.name;
        EXPECT_TRUE(ended) << c.name << ": the routine's state was not released";
    }
}

TEST(RoutineLifetime, RoutineMayStartOthersBeforeItsFirstWait) {
    Events events;
    TestEngine run(TestControllers(events), kTestScenesDir, kWidth, kHeight);
    Engine& engine = run.Load("RoutineScreen");
    std::vector<std::int64_t> started, starter;
    auto startMany = [&](SceneObject& owner) -> Routine {
        // The forty starts happen while the starter is itself still running towards its first
        // wait, so starting a routine must work from within another one's start.
        for (int i = 0; i < 40; ++i) engine.StartRoutine(owner, Steps(engine, {Step::NextFrame}, started, events));
        co_await AtNextFrame{};
        starter.push_back(engine.Clock().FrameCount());
    };
    StartIn(run, 5, false, [&] { return startMany(run.Object("Runner")); });
    run.Frames(8);
    EXPECT_THAT(starter, ElementsAreArray({6}));
    // Round brackets on purpose: they make forty sixes, where braces would make the two elements
    // 40 and 6.
    EXPECT_THAT(started, ElementsAreArray(std::vector<std::int64_t>(40, 6)));
}

}  // namespace
}  // namespace crayvelle::test
