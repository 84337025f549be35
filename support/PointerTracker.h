#pragma once
#include <cstdint>
#include <deque>

#include "platform/PointerState.h"
#include "platform/Vectors.h"

namespace crayvelle {

// Turns mouse and touch events into the engine's one primary pointer, frame by frame.
// Mouse button 1 and the first finger both drive it; whichever went down first owns it
// until it goes up, and any other finger is ignored. Each press and each release gets a
// frame of its own, so a tap that goes down and up between two frames is still seen:
// pressed in one frame, released in the next.
class PointerTracker {
public:
    void MouseDown(Vector2 position);
    void MouseMove(Vector2 position);
    void MouseUp(Vector2 position);
    void FingerDown(std::int64_t finger, Vector2 position);
    void FingerMove(std::int64_t finger, Vector2 position);
    void FingerUp(std::int64_t finger, Vector2 position);

    // The pointer for the next frame, from the events since the last call.
    PointerState NextFrame();

private:
    enum class Owner { None, Mouse, Finger };
    bool Owns(Owner source, std::int64_t id) const;
    void Down(Owner source, std::int64_t id, Vector2 position);
    void Move(Owner source, std::int64_t id, Vector2 position);
    void Up(Owner source, std::int64_t id, Vector2 position);

    Owner owner = Owner::None;
    std::int64_t ownerFinger = 0;
    // Presses and releases not yet reported, oldest first.
    std::deque<PointerState> transitions;
    bool reportedDown = false;
    Vector2 latest;
};

}  // namespace crayvelle
