// The clear a child asked for twice: the question's tick clears the picture at once, as the
// clear handler does, and the old picture is then swept off the screen from left to right.
#include <utility>

#include "engine/ControllerHost.h"
#include "engine/SceneObject.h"
#include "paint_screen/ColoringBookManager.h"
#include "sound/MusicController.h"

namespace crayvelle {

namespace {
// As long as the sweep's sound.
constexpr float kSweepSeconds = 0.6f;
}  // namespace

void ColoringBookManager::AskToClear() {
    if (!clearQuestion) return OnClearYesButtonClicked();
    clearQuestion->SetShown(true);
}

void ColoringBookManager::OnClearNoButtonClicked() {
    if (clearQuestion) clearQuestion->SetShown(false);
}

void ColoringBookManager::OnClearYesButtonClicked() {
    OnClearNoButtonClicked();
    Bytes before = canvas.pixels;
    OnClearButtonClicked();
    MusicController::PlayEffectOfUse(&MusicController::sweepSound);
    host->StartRoutine(*owner, SweepAway(std::move(before)));
}

Routine ColoringBookManager::SweepAway(Bytes before) {
    const float start = host->Clock().Time();
    for (float t = 0; t < kSweepSeconds; t = host->Clock().Time() - start) {
        canvas.ShowSweep(before, static_cast<std::int32_t>(static_cast<float>(canvas.texWidth) * (t / kSweepSeconds)));
        co_await AtNextFrame{};
    }
    canvas.ShowSweep(before, canvas.texWidth);
}

}  // namespace crayvelle
