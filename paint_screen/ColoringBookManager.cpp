/*
 * Starts the painting screen, runs its frame, registers its button handlers by name and writes its
 * state as JSON. Start-up hands the services to the canvas first, because the later steps read
 * preferences and log through it. Each frame then works in a fixed order: the canvas step, the
 * recovery copy, the marks of the current choices.
 */
#include "paint_screen/ColoringBookManager.h"

#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/ControllerHost.h"
#include "engine/HandlerRegistry.h"
#include "platform/PreferencesStore.h"
#include "engine/SceneObject.h"
#include "support/StickerSetsSetting.h"
#include "support/StoredSetting.h"

namespace crayvelle {

void ColoringBookManager::OnCreate() {
    Services& services = host->GetServices();
    board = owner;
    canvas.random = services.random;
    canvas.preferences = services.preferences;
    canvas.log = services.log;
    HideUnlockedStickerSets();
    SetUpCanvas();
    // Runs after SetUpCanvas, which has by then read the pending replay request, and before the
    // check below, which needs replay to be decided.
    StartReplayOrRecording();
    // A replay keeps nothing, not even a recovery copy.
    if (!replay) recovery = RecoveryCopy(*canvas.preferences, ColoringBookCanvas::ID, recorder);
}

void ColoringBookManager::HideUnlockedStickerSets() {
    const bool allOpen = StickerSetsOpen(*canvas.preferences);
    // The stored keys count from 1 and the list from 0, so a 1 under "ad3" hides ad[2]. When all
    // sets are open the keys are not read at all, and a number past the configured list is
    // skipped.
    for (int n = 1; n <= 7; ++n)
        if ((allOpen || ReadIntSetting(*canvas.preferences, canvas.log, "ad" + std::to_string(n), 0, 0, 1,
                                       OutOfRange::UseFallback) == 1) &&
            n - 1 < static_cast<int>(ad.size()))
            ad[n - 1]->SetShown(false);
}

void ColoringBookManager::AfterFrame() {
    CanvasFrameStep();
    // Comes after the canvas step, so the pixels passed here already hold this frame's painting.
    recovery.AfterFrame(host->Clock().Time(), host->Pointer().down, canvas.pixels);
    ShowChoices();
}

void ColoringBookManager::RegisterHandlers(HandlerRegistry& registry) {
    registry.Add("OnClearButtonClicked", this, &ColoringBookManager::OnClearButtonClicked);
    registry.Add("AskToClear", this, &ColoringBookManager::AskToClear);
    registry.Add("OnClearYesButtonClicked", this, &ColoringBookManager::OnClearYesButtonClicked);
    registry.Add("OnClearNoButtonClicked", this, &ColoringBookManager::OnClearNoButtonClicked);
    registry.Add("OnUndoButtonClicked", this, &ColoringBookManager::OnUndoButtonClicked);
    registry.Add("OnRedoButtonClicked", this, &ColoringBookManager::OnRedoButtonClicked);
    RegisterControlHandlers(registry);
    RegisterPickerHandlers(registry);
    RegisterNavigationHandlers(registry);
    RegisterSaveHandlers(registry);
    RegisterRewardHandlers(registry);
}

namespace {
// The braces build a JSON array of four numbers, not an object.
nlohmann::json Rgba(PixelColor c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

void ColoringBookManager::WriteState(nlohmann::json& state) const {
    state["texWidth"] = canvas.texWidth;
    state["texHeight"] = canvas.texHeight;
    state["drawMode"] = static_cast<int>(canvas.drawMode);
    state["paintColor"] = Rgba(canvas.paintColor);
    state["magicColor"] = Rgba(canvas.magicColor);
    state["brushSize"] = canvas.brushSize;
    state["paintBucketMode"] = canvas.paintBucketMode;
    state["selectedColorNumber"] = selectedColorNumber;
    state["selectedSticker"] = selectedSticker;
    state["selectedStickerSet"] = selectedStickerSet;
    state["selectedPattern"] = selectedPattern;
    state["redoIndex"] = canvas.RedoIndex();
    state["undoCount"] = canvas.undoPixels.Count();
    // A button that is not configured reports false, whatever the history could do.
    state["undoInteractable"] = undoButton ? undoButton->interactable : false;
    state["redoInteractable"] = redoButton ? redoButton->interactable : false;
    state["useLockArea"] = canvas.useLockArea;
    // The key is present only while a replay exists, so a reader must allow for its absence.
    if (replay) state["replay"] = {{"frames", replay->Frames()}, {"done", replay->Done()}, {"exact", replay->Exact(canvas)}};
    nlohmann::json palette = nlohmann::json::array();
    for (PixelColor c : canvas.paintColors) palette.push_back(Rgba(c));
    state["paintColors"] = palette;
    state["brushesSize"] = brushesSize;
    Color bg = mainCamera->backgroundColor;
    state["backgroundColor"] = {bg.r, bg.g, bg.b, bg.a};
    WriteSaveState(state);
    WriteRewardState(state);
}

}  // namespace crayvelle
