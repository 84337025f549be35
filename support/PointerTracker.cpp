/*
 * Mouse and finger events share Down, Move and Up, which hold one owner and queue each accepted
 * press or release. Moves are not queued; they only overwrite latest. NextFrame hands out one
 * queued transition per call, and repeats the last reported state at latest once the queue is
 * empty.
 */
#include "support/PointerTracker.h"

namespace crayvelle {

void PointerTracker::MouseDown(Vector2 position) { Down(Owner::Mouse, 0, position); }
void PointerTracker::MouseMove(Vector2 position) { Move(Owner::Mouse, 0, position); }
void PointerTracker::MouseUp(Vector2 position) { Up(Owner::Mouse, 0, position); }
void PointerTracker::FingerDown(std::int64_t finger, Vector2 position) { Down(Owner::Finger, finger, position); }
void PointerTracker::FingerMove(std::int64_t finger, Vector2 position) { Move(Owner::Finger, finger, position); }
void PointerTracker::FingerUp(std::int64_t finger, Vector2 position) { Up(Owner::Finger, finger, position); }

bool PointerTracker::Owns(Owner source, std::int64_t id) const {
    // A finger must match the owning id too; the mouse is a single source, so its id is not
    // compared.
    return owner == source && (source == Owner::Mouse || ownerFinger == id);
}

void PointerTracker::Down(Owner source, std::int64_t id, Vector2 position) {
    if (owner != Owner::None) return;
    owner = source;
    ownerFinger = id;
    latest = position;
    // The press carries its own position because later moves may overwrite latest before this is
    // reported. Down at A, then moved to B and released there within one frame, gives a press at
    // A, then a release at B.
    transitions.push_back({true, true, false, position});
}

void PointerTracker::Move(Owner source, std::int64_t id, Vector2 position) {
    // A hovering mouse moves the pointer too, as it does on a desktop; fingers only while they own it.
    bool hovering = owner == Owner::None && source == Owner::Mouse;
    if (hovering || Owns(source, id)) latest = position;
}

void PointerTracker::Up(Owner source, std::int64_t id, Vector2 position) {
    if (!Owns(source, id)) return;
    owner = Owner::None;
    latest = position;
    transitions.push_back({false, false, true, position});
}

PointerState PointerTracker::NextFrame() {
    if (transitions.empty()) return {false, reportedDown, false, latest};
    PointerState state = transitions.front();
    transitions.pop_front();
    reportedDown = state.down;
    return state;
}

}  // namespace crayvelle
