// The two arrow buttons of a picture list: one item back or forward, a short lock against
// repeated taps, and their look at the ends of the list.
#include "chooser/ScrollListManager.h"
#include "engine/Button.h"
#include "engine/ControllerHost.h"
#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "sound/MusicController.h"

namespace crayvelle {

namespace {
constexpr float kArrowLockSeconds = 0.4f;
constexpr Color kActiveLook{1, 1, 1, 1};
constexpr Color kInactiveLook{1, 1, 1, 0.3f};

void SetLook(SceneObject& button, Color color, bool interactable) {
    button.Find<UiImage>()->color = color;
    button.Find<Button>()->interactable = interactable;
}
}  // namespace

void ScrollListManager::BackwardButtonPressed() {
    if (currentCharacter < 1 || buttonPressed) return;
    --currentCharacter;
    buttonPressed = true;
    StepTo(currentCharacter);
    MusicController::PlayEffectOfUse(&MusicController::listMoveSound);
}

void ScrollListManager::ForwardButtonPressed() {
    if (currentCharacter >= ItemCount() - 1 || buttonPressed) return;
    buttonPressed = true;
    ++currentCharacter;
    StepTo(currentCharacter);
    MusicController::PlayEffectOfUse(&MusicController::listMoveSound);
}

// Only the axis of the list moves; the other coordinate stays where it is.
void ScrollListManager::StepTo(int item) {
    const Vector3& position = owner->localPosition;
    float target = snapPositions[ItemOfSnapIndex(item)];
    newLerpPosition = horizontalList ? Vector3{target, position.y, 0} : Vector3{position.x, target, 0};
    lerping = true;
    host->StartRoutine(*owner, ButtonPressed());
}

Routine ScrollListManager::ButtonPressed() {
    co_await AfterSeconds{kArrowLockSeconds};
    buttonPressed = false;
}

void ScrollListManager::SetButtonActive(SceneObject* button) {
    if (useButtons) SetLook(*button, kActiveLook, true);
}

void ScrollListManager::SetButtonInactive(SceneObject* button) {
    if (useButtons) SetLook(*button, kInactiveLook, false);
}

// Each threshold lies half a spacing inside the end position, so an arrow dims just before
// the list comes to rest on its last item.
void ScrollListManager::UpdateArrowButtons() {
    float p = ListPosition();
    float low = snapPositions.back() - spacing * 0.5f;
    float high = snapPositions.front() + spacing * 0.5f;
    SceneObject* towardsLow = horizontalList ? forwardButton : backwardButton;
    SceneObject* towardsHigh = horizontalList ? backwardButton : forwardButton;
    if (p > low)
        SetButtonActive(towardsLow);
    else
        SetButtonInactive(towardsLow);
    if (p < high)
        SetButtonActive(towardsHigh);
    else
        SetButtonInactive(towardsHigh);
}

}  // namespace crayvelle
