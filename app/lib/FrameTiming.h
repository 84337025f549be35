#pragma once

namespace crayvelle {

// Frame time per frame in headless runs and while recording, so timed behaviour replays exactly.
constexpr float kFixedFrameTime = 1.0f / 60.0f;
// A window's frame never advances time by more than this, so a stall (a dragged window,
// a debugger) does not make timed behaviour jump.
constexpr float kMaxFrameTime = 0.1f;

}  // namespace crayvelle
