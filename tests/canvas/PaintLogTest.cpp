/*
 * Checks that a paint log survives packing and unpacking with its events, their order and its end
 * hash intact, and that damaged bytes yield no log. Two logs are used: a short one mixing the
 * kinds of event, and a long one of thousands of frames for the run packing. SameEvent compares
 * the events one by one, handing frames to SameFrame. The pixel hash that a log ends with is
 * tested separately.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "canvas/PaintLog.h"

namespace crayvelle {
namespace {

// The values are chosen to expose lossy packing: a negative index, a 64-bit word with its bits all
// set, fractions such as 100.123f with no exact float form, and a frame without a sample between
// two that have one.
PaintLog SampleLog() {
    PaintLog log;
    log.events.emplace_back(PaintStartFrom{Bytes{1, 2, 3, 4}});
    log.events.emplace_back(PaintVisit{-1, 1024, 576});
    log.events.emplace_back(PaintChoices{DrawMode::Spray, {10, 20, 30, 255}, 16, true, false, 3, 4, 5});
    log.events.emplace_back(PaintRunStart{RandomSource::State{1, ~0ull, 3, 4}, 0.35f, {1, 2, 3, 4}, {5.5f, -6.25f}, true, {7, 8}});
    CanvasPointer pressed{true, true, false, Vector2{100.123f, 3.5e-3f}, {640.5f, 12}};
    log.events.emplace_back(PaintFrame{1.0f / 60, pressed});
    CanvasPointer missed{false, true, false, std::nullopt, {}};
    log.events.emplace_back(PaintFrame{2.0f / 60, missed});
    log.events.emplace_back(PaintFrame{3.0f / 60, pressed});
    log.events.emplace_back(PaintAct::Undo);
    log.events.emplace_back(PaintAct::Clear);
    log.endHash = 0x0123456789abcdefull;
    return log;
}

// Floats are compared with == and no tolerance, since a replay needs the recorded values
// themselves. Two missing samples count as equal; a missing and a present one do not.
bool SameFrame(const PaintFrame& a, const PaintFrame& b) {
    const CanvasPointer &p = a.pointer, &q = b.pointer;
    return a.time == b.time && p.pressed == q.pressed && p.down == q.down && p.released == q.released &&
           p.sample == q.sample && p.screen == q.screen;
}

bool SameEvent(const PaintEvent& a, const PaintEvent& b) {
    // This must come first: once the indices agree, the std::get calls on b below can't throw.
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<PaintFrame>(&a)) return SameFrame(*f, std::get<PaintFrame>(b));
    if (const auto* v = std::get_if<PaintVisit>(&a)) {
        const auto& w = std::get<PaintVisit>(b);
        return v->maskTexIndex == w.maskTexIndex && v->width == w.width && v->height == w.height;
    }
    if (const auto* s = std::get_if<PaintStartFrom>(&a)) return s->pixels == std::get<PaintStartFrom>(b).pixels;
    if (const auto* c = std::get_if<PaintChoices>(&a)) return *c == std::get<PaintChoices>(b);
    if (const auto* r = std::get_if<PaintRunStart>(&a)) return *r == std::get<PaintRunStart>(b);
    return std::get<PaintAct>(a) == std::get<PaintAct>(b);
}

TEST(PaintLog, EveryRecordComesBackExactly) {
    const PaintLog log = SampleLog();
    const std::optional<PaintLog> back = UnpackPaintLog(PackPaintLog(log));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->endHash, log.endHash);
    ASSERT_EQ(back->events.size(), log.events.size());
    for (std::size_t i = 0; i < log.events.size(); ++i) EXPECT_TRUE(SameEvent(back->events[i], log.events[i])) << i;
}

// Long strokes go as runs of frames, split where a run grows too long or a frame differs, on an
// even clock and an uneven one.
TEST(PaintLog, LongStrokesComeBackExactly) {
    PaintLog log;
    log.events.emplace_back(PaintVisit{3, 1024, 576});
    for (int i = 0; i < 9000; ++i) {
        // Past frame 6000 the clock gains a jitter of 0 to 0.0028 s, repeating every five frames.
        // That is less than the 1/60 s step, so time still rises.
        const bool uneven = i > 6000;
        const float time = static_cast<float>(i) / 60 + (uneven ? 0.0007f * static_cast<float>(i % 5) : 0);
        // The 9000 frames form three strokes of 3000: pressed at 0, 3000 and 6000, released at
        // 2999, 5999 and 8999. The screen point changes only for frames 4001 to 4099, which makes
        // a stretch that differs in the middle of a stroke.
        CanvasPointer pointer{i % 3000 == 0, true, i % 3000 == 2999, Vector2{300 + 80 * std::sin(i / 9.0f), 200.5f},
                              i > 4000 && i < 4100 ? Vector2{5, 6} : Vector2{}};
        // Drops the sample at frames 350, 1050, 1750 and so on, so single odd frames interrupt
        // otherwise regular stretches.
        if (i % 700 == 350) pointer.sample.reset();
        log.events.emplace_back(PaintFrame{time, pointer});
    }
    log.endHash = 42;
    const std::optional<PaintLog> back = UnpackPaintLog(PackPaintLog(log));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->events.size(), log.events.size());
    // ASSERT stops at the first mismatch; one early slip could otherwise report thousands of
    // frames.
    for (std::size_t i = 0; i < log.events.size(); ++i) ASSERT_TRUE(SameEvent(back->events[i], log.events[i])) << i;
}

// A cut anywhere, or a size the bytes cannot hold, gives no log rather than a wrong one.
TEST(PaintLog, DamagedBytesGiveNoLog) {
    const Bytes packed = PackPaintLog(SampleLog());
    // The cut runs from 0 to one byte short of the full length, so even a log lacking just its
    // last byte has to be refused.
    for (std::size_t cut = 0; cut < packed.size(); ++cut)
        EXPECT_FALSE(UnpackPaintLog(Bytes(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(cut)))) << cut;
    EXPECT_FALSE(UnpackPaintLog(Bytes{0xff, 0xff, 0xff, 0xff, 0xff, 0x0f, 1, 2}));
}

TEST(PaintLog, HashSeesEveryByte) {
    const Bytes white(16, 255);
    for (std::size_t i = 0; i < white.size(); ++i) {
        Bytes changed = white;
        // 255 to 254 flips only the lowest bit, the smallest change a byte can have, and it is
        // tried at each of the 16 positions.
        changed[i] = 254;
        EXPECT_NE(HashPixels(changed), HashPixels(white)) << i;
    }
}

}  // namespace
}  // namespace crayvelle
