#include <cstddef>

#include "paint_screen/ColoringBookManager.h"
#include "engine/UiImage.h"

namespace crayvelle {

// Only the first sticker set's buttons and the pattern buttons get their pictures here; the
// other sets show what the screen gives them until tapped.
void ColoringBookManager::OnStart() {
    for (std::size_t i = 0; i < canvas.paintColors.size(); ++i)
        buttonColors[i]->color = Color::FromPixel(canvas.paintColors[i]);
    OnChangeColorButtonClicked(selectedColorNumber);
    for (std::size_t i = 0; i < stickerSets[0].size(); ++i) buttonStickerSets[0][i]->sprite = stickerSets[0][i];
    for (std::size_t i = 0; i < customPatterns.size(); ++i) buttonPatterns[i]->sprite = customPatterns[i];
    OnChangeBrushSizeButtonClicked(2);
    LoadSetting();
}

}  // namespace crayvelle
