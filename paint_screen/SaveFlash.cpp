// A picture that was written shows it, with sound on or off: a white flash, and the picture
// shrinking onto the button that leads to where the child finds it again, with its own sound.
#include <algorithm>

#include "engine/ControllerHost.h"
#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "paint_screen/ColoringBookManager.h"
#include "sound/MusicController.h"

namespace crayvelle {

namespace {
constexpr float kFlashSeconds = 0.3f;
constexpr float kFlightSeconds = 0.6f;
constexpr float kFlashAlpha = 0.9f;

Vector2 Lerp(Vector2 a, Vector2 b, float k) { return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k}; }
}  // namespace

void ColoringBookManager::ShowSaved() {
    MusicController::PlayEffectOfUse(&MusicController::flashSound);
    if (cameraFlash || savedPicture) host->StartRoutine(*owner, FlySavedPicture());
}

Routine ColoringBookManager::FlySavedPicture() {
    if (savedPicture) savedPicture->Find<UiImage>()->sprite = ColoringBookCanvas::DuplicateTexture(host->LastFrame());
    const float start = host->Clock().Time();
    for (float t = 0; t < kFlightSeconds; t = host->Clock().Time() - start) {
        ShowFlight(t / kFlightSeconds, std::max(0.0f, 1 - t / kFlashSeconds));
        co_await AtNextFrame{};
    }
    if (cameraFlash) cameraFlash->SetShown(false);
    if (savedPicture) savedPicture->SetShown(false);
}

// The target's centre as a point of the picture's parent, from (0, 0) at its bottom-left to
// (1, 1) at its top-right; read each frame, so a turn of the screen mid-flight is followed.
Vector2 ColoringBookManager::FlightTarget() const {
    const SceneObject* parent = savedPicture->Parent();
    if (!parent || !savedPictureTarget) return {1, 0};
    // A rectangle of no size stands for one that has no place on the screen.
    const Rect area = host->ScreenRectOf(*parent).value_or(Rect{});
    const Rect target = host->ScreenRectOf(*savedPictureTarget).value_or(Rect{});
    if (area.width <= 0 || area.height <= 0 || target.width <= 0 || target.height <= 0) return {1, 0};
    return {(target.x + target.width / 2 - area.x) / area.width, (target.y + target.height / 2 - area.y) / area.height};
}

// The picture's rectangle runs from the whole screen down to the target's point.
void ColoringBookManager::ShowFlight(float flown, float flash) {
    if (cameraFlash) {
        cameraFlash->SetShown(flash > 0);
        cameraFlash->Find<UiImage>()->color = {1, 1, 1, kFlashAlpha * flash};
    }
    if (!savedPicture) return;
    savedPicture->SetShown(true);
    UiRect& rect = *savedPicture->Find<UiRect>();
    const Vector2 target = FlightTarget();
    rect.anchorMin = Lerp({0, 0}, target, flown);
    rect.anchorMax = Lerp({1, 1}, target, flown);
    rect.offsetMin = rect.offsetMax = {0, 0};
}

}  // namespace crayvelle
