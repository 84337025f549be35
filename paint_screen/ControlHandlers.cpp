#include <functional>

#include "paint_screen/ColoringBookManager.h"
#include "engine/HandlerRegistry.h"

namespace crayvelle {

namespace {
using Plain = std::function<void()>;
using Indexed = std::function<void(int)>;
using Flagged = std::function<void(bool)>;
}  // namespace

void ColoringBookManager::RegisterControlHandlers(HandlerRegistry& registry) {
    registry.Add("OnChangeColorButtonClicked", Indexed([this](int num) { OnChangeColorButtonClicked(num); }));
    registry.Add("OnPencilButtonClicked", Plain([this] { OnPencilButtonClicked(); }));
    registry.Add("OnMarkerButtonClicked", Plain([this] { OnMarkerButtonClicked(); }));
    registry.Add("OnSprayButtonClicked", Plain([this] { OnSprayButtonClicked(); }));
    registry.Add("OnMagicButtonClicked", Plain([this] { OnMagicButtonClicked(); }));
    registry.Add("OnEraserButtonClicked", Plain([this] { OnEraserButtonClicked(); }));
    registry.Add("SetPaintBucketMode", Flagged([this](bool value) { SetPaintBucketMode(value); }));
    registry.Add("OnChangeBrushSizeButtonClicked", Indexed([this](int num) { OnChangeBrushSizeButtonClicked(num); }));
    registry.Add("OnChangeBrushSizeMenuButtonClicked", Plain([this] { OnChangeBrushSizeMenuButtonClicked(); }));
    registry.Add("OnChangeThemeButtonClicked", Flagged([this](bool set) { OnChangeThemeButtonClicked(set); }));
    registry.Add("LoadSetting", Plain([this] { LoadSetting(); }));
    registry.Add("OnMusicControllerButtonClicked", Plain([this] { OnMusicControllerButtonClicked(); }));
    registry.Add("PlaySoundButtonClicked", Plain([this] { PlaySoundButtonClicked(); }));
}

void ColoringBookManager::RegisterPickerHandlers(HandlerRegistry& registry) {
    registry.Add("OnStickerButtonClicked", Plain([this] { OnStickerButtonClicked(); }));
    registry.Add("OnStickerButtonClicked", Indexed([this](int num) { OnStickerButtonClicked(num); }));
    registry.Add("OnStickerButtonClicked1", Indexed([this](int num) { OnStickerButtonClicked1(num); }));
    registry.Add("OnStickerButtonClicked2", Indexed([this](int num) { OnStickerButtonClicked2(num); }));
    registry.Add("OnStickerButtonClicked3", Indexed([this](int num) { OnStickerButtonClicked3(num); }));
    registry.Add("OnStickerButtonClicked4", Indexed([this](int num) { OnStickerButtonClicked4(num); }));
    registry.Add("OnStickerButtonClicked5", Indexed([this](int num) { OnStickerButtonClicked5(num); }));
    registry.Add("OnStickerButtonClicked6", Indexed([this](int num) { OnStickerButtonClicked6(num); }));
    registry.Add("OnStickerButtonClicked7", Indexed([this](int num) { OnStickerButtonClicked7(num); }));
    registry.Add("OnPatternButtonClicked", Plain([this] { OnPatternButtonClicked(); }));
    registry.Add("OnPatternButtonClicked", Indexed([this](int num) { OnPatternButtonClicked(num); }));
}

}  // namespace crayvelle
