/*
 * Takes a press on the screenshot button from the permission check through the capture to what is
 * seen and heard afterwards. The main routine measures the owner's rectangle on the screen, then
 * starts one routine that hides the tool preview and another that captures and reports to
 * ShowSaveOutcome. These run side by side, so the order in which they start and the frame they
 * wait for matter.
 */
#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "paint_screen/ColoringBookManager.h"
#include "paint_screen/Consentry.h"
#include "paint_screen/ScreenshotManager.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/ControllerHost.h"
#include "engine/HandlerRegistry.h"
#include "engine/MeshView.h"
#include "platform/PermissionService.h"
#include "engine/SceneObject.h"
#include "sound/MusicController.h"

namespace crayvelle {

void ColoringBookManager::OnScreenshotButtonClicked() {
    host->StartRoutine(*owner, OnSavePictureClickListener());
}

// Without a permission service the platform has no runtime permissions to ask for.
Routine ColoringBookManager::OnSavePictureClickListener() {
    PermissionService* permissions = host->GetServices().permissions;
    if (permissions && !Consentry::RequestStoragePermissions(*permissions)) {
        // A refusal ends the routine here, with no capture and no failure mark; the button has to
        // be pressed again.
        permissions->OpenSettings();
        co_return;
    }
    const Rect rect = GUIRectWithObject(*owner);
    // Started before the capture so that the hidden flag is already set when the frame to be
    // captured is drawn.
    host->StartRoutine(*owner, HideToolPreviewForCapture());
    host->StartRoutine(*owner, ScreenshotManager::SaveForPaint(*host, rect, "MyPicture", "ColoringBook", false,
                                                               [this](bool written) { ShowSaveOutcome(written); }));
    // The watermark goes a second after the start, whether or not the picture was written.
    co_await AfterSeconds{1};
    if (waterMark) waterMark->SetShown(false);
}

// The capture reads the frame at its end; the frames after it show the preview again.
Routine ColoringBookManager::HideToolPreviewForCapture() {
    toolPreviewHidden = true;
    co_await AtEndOfFrame{};
    toolPreviewHidden = false;
}

// The shutter sounds only for a picture that was written; a failure is seen and heard as one.
void ColoringBookManager::ShowSaveOutcome(bool written) {
    if (written) {
        if (MusicController::USE) MusicController::USE->PlaySound(*MusicController::USE->cameraSound);
        ShowSaved();
        return;
    }
    MusicController::PlayEffectOfUse(&MusicController::failedSound);
    // The mark is optional; without it the sound alone tells of the failure.
    if (saveFailedMark) host->StartRoutine(*owner, ShowSaveFailedMark());
}

Routine ColoringBookManager::ShowSaveFailedMark() {
    constexpr float kShownSeconds = 2;
    saveFailedMark->SetShown(true);
    co_await AfterSeconds{kShownSeconds};
    saveFailedMark->SetShown(false);
}

// The screen rectangle around the eight corners of the object's drawn bounds.
Rect ColoringBookManager::GUIRectWithObject(const SceneObject& go) const {
    // The object must carry a MeshView, as the result of Find is used untested.
    const Bounds bounds = go.Find<MeshView>()->WorldBounds();
    const Vector3 c{(bounds.min.x + bounds.max.x) * 0.5f, (bounds.min.y + bounds.max.y) * 0.5f,
                    (bounds.min.z + bounds.max.z) * 0.5f};
    const Vector3 e{bounds.max.x - c.x, bounds.max.y - c.y, bounds.max.z - c.z};
    // Corner 0, with all three signs negative, seeds both limits, so the loop starts at 1.
    Vector2 min = WorldToGUIPoint({c.x - e.x, c.y - e.y, c.z - e.z});
    Vector2 max = min;
    for (int corner = 1; corner < 8; ++corner) {
        // The bits of the corner number pick the signs: 5 is binary 101, which gives +x, -z and
        // +y. All eight are projected because a turned camera can make any of them the outermost.
        const float sx = (corner & 1) ? 1.0f : -1.0f;
        const float sz = (corner & 2) ? 1.0f : -1.0f;
        const float sy = (corner & 4) ? 1.0f : -1.0f;
        const Vector2 p = WorldToGUIPoint({c.x + sx * e.x, c.y + sy * e.y, c.z + sz * e.z});
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // Limits of (100, 50) and (700, 450) give a rectangle at (100, 50), 600 wide and 400 high.
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Vector2 ColoringBookManager::WorldToGUIPoint(Vector3 world) const {
    const Vector3 screen = mainCamera->WorldToScreen(world);
    return {screen.x, screen.y};
}

void ColoringBookManager::WriteSaveState(nlohmann::json& state) const {
    state["screenShotNumber"] = ScreenshotManager::ScreenShotNumber(*canvas.preferences);
    // An absent object leaves its key out, which differs from a key that says false.
    if (waterMark) state["waterMarkShown"] = waterMark->Shown();
    if (saveFailedMark) state["saveFailedShown"] = saveFailedMark->Shown();
}

void ColoringBookManager::RegisterSaveHandlers(HandlerRegistry& registry) {
    registry.Add("OnScreenshotButtonClicked", this, &ColoringBookManager::OnScreenshotButtonClicked);
}

}  // namespace crayvelle
