/*
 * Binds handler names to the manager's methods, in one group for the tool controls and one for the
 * sticker and pattern pickers. Handlers that choose an item from a list are registered together
 * with that list and a word for its items. FromConfig fills these lists.
 */
#include "engine/HandlerRegistry.h"
#include "paint_screen/ColoringBookManager.h"

namespace crayvelle {

// The names are plain strings, so renaming a method leaves its registered name unchanged until the
// string is edited too.
void ColoringBookManager::RegisterControlHandlers(HandlerRegistry& registry) {
    using M = ColoringBookManager;
    // The same palette sets the length of buttonColors and colorRings in FromConfig, so a colour's
    // number means the same entry in each list given.
    registry.Add("OnChangeColorButtonClicked", this, &M::OnChangeColorButtonClicked, canvas.paintColors,
                 "palette colour");
    registry.Add("OnPencilButtonClicked", this, &M::OnPencilButtonClicked);
    registry.Add("OnMarkerButtonClicked", this, &M::OnMarkerButtonClicked);
    registry.Add("OnSprayButtonClicked", this, &M::OnSprayButtonClicked);
    registry.Add("OnMagicButtonClicked", this, &M::OnMagicButtonClicked);
    registry.Add("OnMirrorButtonClicked", this, &M::OnMirrorButtonClicked);
    registry.Add("OnEraserButtonClicked", this, &M::OnEraserButtonClicked);
    registry.Add("SetPaintBucketMode", this, &M::SetPaintBucketMode);
    registry.Add("OnChangeBrushSizeButtonClicked", this, &M::OnChangeBrushSizeButtonClicked, brushesSize, "brush size");
    registry.Add("OnChangeBrushSizeMenuButtonClicked", this, &M::OnChangeBrushSizeMenuButtonClicked);
    registry.Add("OnChangeThemeButtonClicked", this, &M::OnChangeThemeButtonClicked);
    registry.Add("LoadSetting", this, &M::LoadSetting);
    registry.Add("OnMusicControllerButtonClicked", this, &M::OnMusicControllerButtonClicked);
    registry.Add("PlaySoundButtonClicked", this, &M::PlaySoundButtonClicked);
}

void ColoringBookManager::RegisterPickerHandlers(HandlerRegistry& registry) {
    using M = ColoringBookManager;
    // This name is registered twice, once without a list and once with set 0's stickers; sets 1 to
    // 7 have only the form with a list.
    registry.Add("OnStickerButtonClicked", this, &M::OnStickerButtonClicked);
    registry.Add("OnStickerButtonClicked", this, &M::OnStickerButtonClicked, stickerSets[0], "sticker");
    // From here on the digit in the name, the method and the index must agree.
    // OnStickerButtonClicked3 goes with stickerSets[3], which FromConfig reads from "stickers3".
    registry.Add("OnStickerButtonClicked1", this, &M::OnStickerButtonClicked1, stickerSets[1], "sticker");
    registry.Add("OnStickerButtonClicked2", this, &M::OnStickerButtonClicked2, stickerSets[2], "sticker");
    registry.Add("OnStickerButtonClicked3", this, &M::OnStickerButtonClicked3, stickerSets[3], "sticker");
    registry.Add("OnStickerButtonClicked4", this, &M::OnStickerButtonClicked4, stickerSets[4], "sticker");
    registry.Add("OnStickerButtonClicked5", this, &M::OnStickerButtonClicked5, stickerSets[5], "sticker");
    registry.Add("OnStickerButtonClicked6", this, &M::OnStickerButtonClicked6, stickerSets[6], "sticker");
    registry.Add("OnStickerButtonClicked7", this, &M::OnStickerButtonClicked7, stickerSets[7], "sticker");
    registry.Add("OnPatternButtonClicked", this, &M::OnPatternButtonClicked);
    registry.Add("OnPatternButtonClicked", this, &M::OnPatternButtonClicked, customPatterns, "pattern");
}

}  // namespace crayvelle
