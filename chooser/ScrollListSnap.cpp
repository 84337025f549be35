// The per-frame work of a picture list: follow the pointer, snap once the motion is slow,
// glide to the snap position and scale the items around the centre.
#include <cmath>

#include "chooser/ScrollListManager.h"
#include "chooser/SnapGeometry.h"
#include "engine/ControllerHost.h"
#include "engine/SceneObject.h"
#include "engine/ScrollView.h"

namespace crayvelle {

namespace {
// Below this speed along the axis (reference pixels per second) the list snaps.
constexpr float kSnapSpeed = 100;
}  // namespace

void ScrollListManager::AfterFrame() {
    if (storedThumbnails) ApplyThumbnailFindings();
    FollowPointer();
    float velocity = horizontalList ? scrollView->velocity.x : scrollView->velocity.y;
    if (!lerping && std::fabs(velocity) < kSnapSpeed)
        SetLerpPositionToClosestSnapPoint();
    else
        SetCurrentCharacter();
    ApplyFocusScale();
    Glide();
    UpdateArrowButtons();
}

// A finger on the screen stops a glide where it stands; an arrow's own press must not.
void ScrollListManager::FollowPointer() {
    const PointerState& pointer = host->Pointer();
    if (!(pointer.pressed || pointer.down) || buttonPressed) return;
    SetCurrentCharacter();
    newLerpPosition = owner->localPosition;
}

std::optional<int> ScrollListManager::SnapIndexAtListPosition() const {
    return SnapIndexAt(snapPositions, currentCharCheckTemp, ListPosition());
}

void ScrollListManager::SetCurrentCharacter() {
    if (std::optional<int> k = SnapIndexAtListPosition()) currentCharacter = ItemOfSnapIndex(*k);
}

void ScrollListManager::SetLerpPositionToClosestSnapPoint() {
    std::optional<int> k = SnapIndexAtListPosition();
    if (!k) return;
    float position = snapPositions[*k];
    newLerpPosition = horizontalList ? Vector3{position, 0, 0} : Vector3{0, position, 0};
    lerping = true;
    currentCharacter = ItemOfSnapIndex(*k);
}

void ScrollListManager::ApplyFocusScale() {
    int n = ItemCount();
    int c = currentCharacter;
    float d = DistanceFromCentre(c);
    float step = Step();
    auto scale = [&](int item, float distance) {
        float s = FocusScale(distance, currentCharCheckTemp, focusedElementScale, unfocusedElementsScale);
        listOfCharacters[item]->localScale = {s, s, 1};
    };
    if (n == 1) {
        scale(0, d);
    } else if (c == 0) {
        scale(0, d);
        scale(1, d - step);
    } else if (c == n - 1) {
        scale(n - 2, d + step);
        scale(n - 1, d);
    } else {
        scale(c - 1, d + step);
        scale(c, d);
        scale(c + 1, d - step);
    }
}

void ScrollListManager::Glide() {
    if (!lerping) return;
    Vector3& position = owner->localPosition;
    position = {position.x + (newLerpPosition.x - position.x) * lerpingSpeed,
                position.y + (newLerpPosition.y - position.y) * lerpingSpeed,
                position.z + (newLerpPosition.z - position.z) * lerpingSpeed};
    float dx = position.x - newLerpPosition.x, dy = position.y - newLerpPosition.y, dz = position.z - newLerpPosition.z;
    if (std::sqrt(dx * dx + dy * dy + dz * dz) >= 1) return;
    position = newLerpPosition;
    scrollView->velocity = {0, 0};
    lerping = false;
    for (int i = 0; i < ItemCount(); ++i)
        if (i != currentCharacter)
            listOfCharacters[i]->localScale = {unfocusedElementsScale, unfocusedElementsScale, 1};
}

}  // namespace crayvelle
