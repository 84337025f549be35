#include "paint_screen/ColoringBookManager.h"

#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/ControllerHost.h"
#include "engine/HandlerRegistry.h"
#include "platform/PreferencesStore.h"
#include "engine/SceneObject.h"
#include "support/StoredSetting.h"

namespace crayvelle {

void ColoringBookManager::OnCreate() {
    Services& services = host->GetServices();
    board = owner;
    random = services.random;
    preferences = services.preferences;
    log = services.log;
    HideUnlockedStickerSets();
    SetUpCanvas();
}

void ColoringBookManager::HideUnlockedStickerSets() {
    for (int n = 1; n <= 7; ++n)
        if (ReadIntSetting(*preferences, log, "ad" + std::to_string(n), 0, 0, 1, OutOfRange::UseFallback) == 1 &&
            n - 1 < static_cast<int>(ad.size()))
            ad[n - 1]->SetShown(false);
}

void ColoringBookManager::AfterFrame() {
    CanvasFrameStep();
    ShowChoices();
}

void ColoringBookManager::RegisterHandlers(HandlerRegistry& registry) {
    registry.Add("OnClearButtonClicked", this, &ColoringBookManager::OnClearButtonClicked);
    registry.Add("OnUndoButtonClicked", this, &ColoringBookManager::OnUndoButtonClicked);
    registry.Add("OnRedoButtonClicked", this, &ColoringBookManager::OnRedoButtonClicked);
    RegisterControlHandlers(registry);
    RegisterPickerHandlers(registry);
    RegisterNavigationHandlers(registry);
    RegisterSaveHandlers(registry);
    RegisterRewardHandlers(registry);
}

namespace {
nlohmann::json Rgba(PixelColor c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

void ColoringBookManager::WriteState(nlohmann::json& state) const {
    state["texWidth"] = texWidth;
    state["texHeight"] = texHeight;
    state["drawMode"] = static_cast<int>(drawMode);
    state["paintColor"] = Rgba(paintColor);
    state["magicColor"] = Rgba(magicColor);
    state["brushSize"] = brushSize;
    state["paintBucketMode"] = paintBucketMode;
    state["selectedColorNumber"] = selectedColorNumber;
    state["selectedSticker"] = selectedSticker;
    state["selectedStickerSet"] = selectedStickerSet;
    state["selectedPattern"] = selectedPattern;
    state["redoIndex"] = redoIndex;
    state["undoCount"] = undoPixels.Count();
    state["undoInteractable"] = undoButton ? undoButton->interactable : false;
    state["redoInteractable"] = redoButton ? redoButton->interactable : false;
    state["useLockArea"] = useLockArea;
    nlohmann::json palette = nlohmann::json::array();
    for (PixelColor c : paintColors) palette.push_back(Rgba(c));
    state["paintColors"] = palette;
    state["brushesSize"] = brushesSize;
    Color bg = mainCamera->backgroundColor;
    state["backgroundColor"] = {bg.r, bg.g, bg.b, bg.a};
    WriteSaveState(state);
    WriteRewardState(state);
}

}  // namespace crayvelle
