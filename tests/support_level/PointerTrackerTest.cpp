/*
 * Feeds scripted mouse and finger events to a PointerTracker and compares the state it gives for
 * each frame, written as short text. Each session starts with a new tracker, so neither position
 * nor ownership carries over. Separate tests check the conversions from window pixels and touch
 * fractions to coordinates that count y from the bottom.
 */
#include "support/PointerTracker.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/ScreenPoint.h"

namespace crayvelle {
namespace {

// One frame as "pressed/down/released x y" for compact expectations.
std::string Describe(const PointerState& s) {
    // The casts drop the fraction, which std::to_string would otherwise print with six decimals.
    return std::string(s.pressed ? "P" : "-") + (s.down ? "D" : "-") + (s.released ? "R" : "-") + " " +
           std::to_string(static_cast<int>(s.position.x)) + " " + std::to_string(static_cast<int>(s.position.y));
}

struct Session {
    std::string name;
    // Events per frame; the tracker is asked for a frame after each entry.
    std::vector<std::function<void(PointerTracker&)>> frames;
    // One text per frame, in order. An entry with no events still asks for a frame, which shows
    // what the tracker keeps or delivers late.
    std::vector<std::string> expected;
};

TEST(PointerTrackerTest, TurnsEventsIntoOnePrimaryPointerPerFrame) {
    using T = PointerTracker;
    const std::vector<Session> sessions{
        {"mouse press, drag, release",
         {[](T& t) { t.MouseDown({10, 20}); }, [](T& t) { t.MouseMove({12, 22}); }, [](T&) {},
          [](T& t) { t.MouseUp({13, 23}); }, [](T&) {}},
         {"PD- 10 20", "-D- 12 22", "-D- 12 22", "--R 13 23", "--- 13 23"}},
        {"a tap inside one frame is pressed, then released next frame",
         {[](T& t) {
              // Press and release may not share a frame, or the press would be lost to code that
              // looks once per frame. The release keeps its own position, 7 8.
              t.MouseDown({5, 6});
              t.MouseUp({7, 8});
          },
          [](T&) {}, [](T&) {}},
         {"PD- 5 6", "--R 7 8", "--- 7 8"}},
        {"two taps inside one frame each get their frames",
         {[](T& t) {
              // Four events arrive at once and come out over four frames, so the later ones have
              // to wait their turn in order.
              t.MouseDown({1, 1});
              t.MouseUp({1, 1});
              t.MouseDown({2, 2});
              t.MouseUp({2, 2});
          },
          [](T&) {}, [](T&) {}, [](T&) {}},
         {"PD- 1 1", "--R 1 1", "PD- 2 2", "--R 2 2"}},
        {"a hovering mouse moves the pointer",
         {[](T& t) { t.MouseMove({30, 40}); }}, {"--- 30 40"}},
        {"the first finger drives the pointer, a second is ignored",
         {[](T& t) { t.FingerDown(7, {50, 60}); }, [](T& t) {
              // Only finger 7's move may show: the frame reads 51 61, not 91 91. Lifting finger 8
              // afterwards must not release the pointer either.
              t.FingerDown(8, {90, 90});
              t.FingerMove(8, {91, 91});
              t.FingerMove(7, {51, 61});
          },
          [](T& t) { t.FingerUp(8, {92, 92}); }, [](T& t) { t.FingerUp(7, {52, 62}); }},
         {"PD- 50 60", "-D- 51 61", "-D- 51 61", "--R 52 62"}},
        {"the mouse is ignored while a finger owns the pointer",
         {[](T& t) { t.FingerDown(1, {10, 10}); }, [](T& t) {
              // A whole click is dropped, not postponed: the position stays at 10 10 and the next
              // frame holds the finger's release.
              t.MouseDown({99, 99});
              t.MouseMove({98, 98});
              t.MouseUp({97, 97});
          },
          [](T& t) { t.FingerUp(1, {11, 11}); }},
         {"PD- 10 10", "-D- 10 10", "--R 11 11"}},
        {"a finger is ignored while the mouse owns the pointer",
         {[](T& t) { t.MouseDown({1, 2}); }, [](T& t) {
              t.FingerDown(3, {50, 50});
              t.FingerUp(3, {50, 50});
          },
          [](T& t) { t.MouseUp({1, 2}); }},
         {"PD- 1 2", "-D- 1 2", "--R 1 2"}},
        {"after the owner lifts, another source may press",
         {[](T& t) {
              // Ownership follows the order of events, not the frames handed out: the mouse press
              // counts although the finger's release has not been reported yet. It shows in the
              // third frame.
              t.FingerDown(4, {1, 1});
              t.FingerUp(4, {1, 1});
              t.MouseDown({3, 3});
          },
          [](T&) {}, [](T&) {}},
         {"PD- 1 1", "--R 1 1", "PD- 3 3"}},
    };
    for (const Session& s : sessions) {
        SCOPED_TRACE(s.name);
        PointerTracker tracker;
        std::vector<std::string> got;
        for (const auto& events : s.frames) {
            events(tracker);
            got.push_back(Describe(tracker.NextFrame()));
        }
        while (got.size() < s.expected.size()) got.push_back(Describe(tracker.NextFrame()));
        EXPECT_EQ(got, s.expected);
    }
}

TEST(ScreenPointTest, TurnsTopLeftRowsIntoBottomLeftRows) {
    // The result is height - 1 - row, so row 20 of 720 becomes y = 699.
    EXPECT_EQ(FromTopLeftPixel(0, 0, 720), (Vector2{0, 719}));
    EXPECT_EQ(FromTopLeftPixel(1279, 719, 720), (Vector2{1279, 0}));
    EXPECT_EQ(FromTopLeftPixel(100, 20, 720), (Vector2{100, 699}));
}

TEST(ScreenPointTest, SnapsFingersToThePixelUnderThem) {
    EXPECT_EQ(FromTouchFraction(0, 0, 1280, 720), (Vector2{0, 719}));
    // A fraction of 1 would give column 1280, one past the last, so it is held at 1279.
    EXPECT_EQ(FromTouchFraction(1, 1, 1280, 720), (Vector2{1279, 0}));
    // Half of 720 is row 360 from the top, which is 719 - 360 = 359 from the bottom.
    EXPECT_EQ(FromTouchFraction(0.5f, 0.5f, 1280, 720), (Vector2{640, 359}));
    // SDL may report fingers slightly outside the window.
    EXPECT_EQ(FromTouchFraction(-0.01f, 1.02f, 1280, 720), (Vector2{0, 0}));
}

}  // namespace
}  // namespace crayvelle
