/*
 * Drives a ScrollView with scripted pointer frames and checks how its content drags, glides,
 * springs back from its ends and gives up a drag. The fixture loads one screen and keeps pointers
 * to the view and its content. Tests then either feed pointer states through run.Frame or set
 * velocity and localPosition directly between frames, and read both back after each step. Motion
 * advances once per frame by velocity times kFrameTime, so exact frame counts and positions can be
 * checked. Drag leaves the pointer down, and a test that wants a glide must send the release
 * itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ScrollView.h"
#include "tests/engine/EngineTestSupport.h"

namespace crayvelle::test {
namespace {

// The viewport is 400 x 200 reference pixels in the middle of the screen; the content is
// 2000 x 200 and may move 800 either way along x before it overshoots.
constexpr float kRange = 800;

// Holds one loaded scroll screen for one test or table case, so no velocity or drag state passes
// between cases. The scroll and content pointers refer to objects of the loaded screen and must
// not be used once the viewport has been destroyed.
class ScrollScreen {
public:
    explicit ScrollScreen(int width = 1280, int height = 720)
        : run(TestControllers(events), kTestScenesDir, width, height) {
        run.Load("ScrollScreen");
        scroll = run.Object("Canvas/Viewport").Find<ScrollView>();
        content = &run.Object("Canvas/Viewport/Content");
    }
    float X() const { return content->localPosition.x; }
    float Y() const { return content->localPosition.y; }
    // Press, move by step per frame for frames frames, and hold still there (no release).
    void Drag(Vector2 from, Vector2 step, int frames) {
        // The press frame does not move. The held frames then run from from + step to from + step
        // * frames, so {400, 300} with {30, 0} and 5 frames ends at x = 550.
        run.Frame(Pressed(from));
        for (int i = 1; i <= frames; ++i) run.Frame(Held({from.x + step.x * i, from.y + step.y * i}));
    }
    int TapCount() const { return static_cast<int>(std::count(events.begin(), events.end(), "Scroll.Tap")); }

    // Must stay declared before run: members are built in this order, and run's initializer passes
    // events to TestControllers. It also means the list outlives the engine.
    Events events;
    TestEngine run;
    ScrollView* scroll = nullptr;
    SceneObject* content = nullptr;
};

TEST(ScrollViewFlick, KeepsMovingAfterReleaseAndSlowsDownToRest) {
    ScrollScreen screen;
    const Vector2 start{400, 300};
    screen.Drag(start, {30, 0}, 5);
    float released = screen.X();
    EXPECT_FLOAT_EQ(released, 150) << "the content follows the pointer while dragged";
    float dragSpeed = screen.scroll->velocity.x;
    // The measured speed may lag behind the pointer's 1800 px/s but must reach more than half of
    // it.
    EXPECT_GT(dragSpeed, 900);
    EXPECT_LE(dragSpeed, 1800) << "30 px a frame is 1800 px/s";
    // Releases at the point where the drag ended, so movement in this frame comes from the glide
    // and not from the pointer.
    screen.run.Frame(Released({550, 300}));
    EXPECT_GT(screen.X(), released) << "moves on in the release frame";
    float previousStep = screen.X() - released;
    float previousSpeed = screen.scroll->velocity.x;
    int movingFrames = 1;
    // The limit of 600 frames, ten seconds at 60 frames a second, keeps a glide that never ends
    // from hanging the test. The check after the loop then reports it.
    for (int frame = 0; frame < 600 && screen.scroll->velocity.x != 0; ++frame) {
        float before = screen.X();
        screen.run.Frame();
        float step = screen.X() - before;
        float speed = screen.scroll->velocity.x;
        // The frame in which the speed drops to zero must not move the content, and it is left out
        // of the slowing checks, which demand a step above zero.
        if (speed == 0) {
            EXPECT_EQ(step, 0) << "frame " << frame;
            break;
        }
        ++movingFrames;
        EXPECT_GT(step, 0) << "frame " << frame;
        EXPECT_LT(step, previousStep) << "frame " << frame << ": not slowing down";
        EXPECT_LT(speed, previousSpeed) << "frame " << frame;
        // The velocity read after a frame is the one that produced its step, so scripts can rely
        // on it as the actual motion.
        EXPECT_NEAR(step, speed * kFrameTime, 1e-3) << "frame " << frame << ": velocity is not the motion";
        previousStep = step;
        previousSpeed = speed;
    }
    EXPECT_EQ(screen.scroll->velocity.x, 0) << "never came to rest";
    EXPECT_GT(movingFrames, 30);
    EXPECT_GT(screen.X() - released, 200) << "glided only " << screen.X() - released;
    // The glide must end short of the 800 limit, or the elastic pull would be part of what is
    // measured.
    EXPECT_LT(screen.X(), kRange);
    float rest = screen.X();
    screen.run.Frames(10);
    EXPECT_EQ(screen.X(), rest);
}

TEST(ScrollViewVelocity, SetVelocityDrivesTheContent) {
    struct Case {
        const char* name;
        Vector2 set;
        float firstStepX;  // sign of the first frame's motion along x: -1, 0 or 1
        bool movesY;
    };
    const Case cases[] = {
        {"leftwards", {-600, 0}, -1, false},
        {"rightwards", {600, 0}, 1, false},
        {"stopped", {0, 0}, 0, false},
        {"along the disabled axis", {0, 500}, 0, false},
    };
    for (const Case& c : cases) {
        ScrollScreen screen;
        screen.scroll->velocity = c.set;
        screen.run.Frame();
        float dx = screen.X();
        // Reduces the motion to its sign, because the slowing within the first frame makes the
        // exact distance uncertain: 600 px/s gives at most 10 px.
        EXPECT_EQ(dx > 0 ? 1.0f : (dx < 0 ? -1.0f : 0.0f), c.firstStepX) << c.name;
        EXPECT_EQ(screen.Y(), 0) << c.name;
        EXPECT_NEAR(dx, screen.scroll->velocity.x * kFrameTime, 1e-4) << c.name;
        EXPECT_LE(std::fabs(screen.scroll->velocity.x), std::fabs(c.set.x)) << c.name;
        EXPECT_EQ(screen.scroll->velocity.y, 0) << c.name << ": a disabled axis keeps no velocity";
    }
}

TEST(ScrollViewVelocity, ZeroVelocityStopsAGlideAtOnce) {
    ScrollScreen screen;
    screen.Drag({400, 300}, {30, 0}, 5);
    screen.run.Frame(Released({550, 300}));
    screen.run.Frames(3);
    ASSERT_GT(screen.scroll->velocity.x, 0);
    screen.scroll->velocity = {0, 0};
    float stopped = screen.X();
    screen.run.Frames(5);
    EXPECT_EQ(screen.X(), stopped);
}

TEST(ScrollViewElastic, EndsPullTheContentBack) {
    struct Case {
        const char* name;
        float position;
        Vector2 velocity;
        float end;
    };
    const Case cases[] = {
        {"placed past the right end", 1000, {0, 0}, kRange},
        {"placed past the left end", -1200, {0, 0}, -kRange},
        {"thrown past the right end", 700, {5000, 0}, kRange},
        {"thrown past the left end", -700, {-5000, 0}, -kRange},
    };
    for (const Case& c : cases) {
        ScrollScreen screen;
        screen.content->localPosition.x = c.position;
        screen.scroll->velocity = c.velocity;
        float farthest = 0;
        // Starts negative so that the first frame has nothing to be compared with.
        float previousOvershoot = -1;
        for (int frame = 0; frame < 90; ++frame) {
            screen.run.Frame();
            float overshoot = std::fabs(screen.X()) - kRange;
            farthest = std::max(farthest, overshoot);
            // Once a frame has ended past the limit, the next may not end farther out, even for
            // content thrown at 5000 px/s. Taking the absolute position lets one formula serve
            // both ends.
            if (previousOvershoot > 0) {
                EXPECT_LE(overshoot, previousOvershoot) << c.name << ", frame " << frame;
            }
            previousOvershoot = overshoot;
        }
        EXPECT_GT(farthest, 0) << c.name << ": never went past the end";
        EXPECT_NEAR(screen.X(), c.end, 0.5f) << c.name;
        EXPECT_EQ(screen.scroll->velocity.x, 0) << c.name;
    }
}

TEST(ScrollViewElastic, ReleaseBeyondTheEndReturnsToIt) {
    ScrollScreen screen;
    // The pointer travels 20 * -50 = -1000 to x = -800, well off the screen, and the drag must go
    // on there. That carries the content past its limit of -800.
    screen.Drag({200, 300}, {-50, 0}, 20);
    ASSERT_LT(screen.X(), -kRange) << "the drag itself may go past the end";
    screen.run.Frame(Released({-800, 300}));
    screen.run.Frames(90);
    EXPECT_NEAR(screen.X(), -kRange, 0.5f);
}

TEST(ScrollViewDrag, MovesOnlyAlongEnabledAxes) {
    struct Case {
        bool horizontal;
        bool vertical;
        Vector2 moved;
    };
    const Case cases[] = {
        {true, false, {60, 0}},
        {false, true, {0, 40}},
        {true, true, {60, 40}},
        {false, false, {0, 0}},
    };
    for (const Case& c : cases) {
        ScrollScreen screen;
        screen.scroll->horizontal = c.horizontal;
        screen.scroll->vertical = c.vertical;
        // Three steps give 60 along x and 40 along y. The content is as high as the viewport, so
        // the vertical move is already beyond its end, and the positions are read before a release
        // could let it spring back.
        screen.Drag({400, 300}, {20, 40.0f / 3}, 3);
        EXPECT_NEAR(screen.X(), c.moved.x, 1e-3) << c.horizontal << c.vertical;
        EXPECT_NEAR(screen.Y(), c.moved.y, 1e-3) << c.horizontal << c.vertical;
    }
}

TEST(ScrollViewDrag, FollowsThePointerInReferencePixels) {
    ScrollScreen screen(640, 360);
    // The press and steps are in screen pixels, half the reference values at this output size.
    screen.Drag({200, 150}, {15, 0}, 2);
    EXPECT_FLOAT_EQ(screen.X(), 60) << "30 screen pixels at half scale are 60 reference pixels";
}

TEST(ScrollViewDrag, ViewportThatStopsBeingLiveEndsTheDrag) {
    struct Case {
        const char* name;
        bool destroy;
    };
    for (const Case& c : {Case{"hidden", false}, Case{"destroyed", true}}) {
        ScrollScreen screen;
        screen.Drag({400, 300}, {30, 0}, 3);
        ASSERT_TRUE(screen.scroll->Dragging()) << c.name;
        SceneObject& viewport = screen.run.Object("Canvas/Viewport");
        if (c.destroy)
            screen.run.engine->Destroy(viewport);
        else
            viewport.SetShown(false);
        screen.run.Frame(Held({520, 300}));
        // The view and its content are gone in this case, so the fixture's pointers are not
        // touched again. It is enough that further held and released frames run and that the
        // content can't be found.
        if (c.destroy) {
            screen.run.Frame(Held({600, 300}));
            screen.run.Frame(Released({600, 300}));
            EXPECT_EQ(screen.run.engine->FindLiveObject("Content"), nullptr);
            continue;
        }
        EXPECT_FALSE(screen.scroll->Dragging()) << c.name;
        float let = screen.X();
        screen.run.Frame(Held({600, 300}));
        EXPECT_EQ(screen.X(), let) << c.name << ": the hidden content still follows the pointer";
        screen.run.Frame(Released({600, 300}));
        viewport.SetShown(true);
        float shown = screen.X();
        // A view that is being dragged would follow the pointer instead of this velocity, so
        // movement in the next frame shows that the old drag really ended.
        screen.scroll->velocity = {600, 0};
        screen.run.Frame();
        EXPECT_GT(screen.X(), shown) << c.name << ": the view still thinks it is dragged";
    }
}

TEST(ScrollViewDrag, DragBeyondTheThresholdCancelsTheClick) {
    struct Case {
        const char* name;
        // Must not be empty, since the release happens at the last offset.
        std::vector<float> held;  // pointer offsets along x from the press, one per frame before the release
        int taps;
        float contentMoved;  // before the release
    };
    const Case cases[] = {
        {"still", {0}, 1, 0},
        {"within the threshold", {4, 8}, 1, 0},
        {"past the threshold", {20}, 0, 20},
        {"past the threshold and back", {20, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        ScrollScreen screen;
        const Vector2 item{620, 360};
        screen.run.Frame(Pressed(item));
        for (float dx : c.held) screen.run.Frame(Held({item.x + dx, item.y}));
        // Checked before the release, which could start a glide. With an offset of 20 the content
        // moves the full 20, so the threshold is not subtracted once passed, while offsets of 4
        // and 8 move nothing.
        EXPECT_NEAR(screen.X(), c.contentMoved, 1e-3) << c.name << ": a drag moves from the press point";
        screen.run.Frame(Released({item.x + c.held.back(), item.y}));
        // Returning to the press point brings the content back to 0 but not the click: once the
        // threshold is passed, the tap stays cancelled.
        EXPECT_EQ(screen.TapCount(), c.taps) << c.name;
    }
}

}  // namespace
}  // namespace crayvelle::test
