#include <cstddef>

#include "canvas/PixelBytes.h"
#include "paint_screen/ColoringBookManager.h"
#include "platform/IndexOf.h"
#include "paint_screen/ControlLook.h"
#include "engine/UiImage.h"

namespace crayvelle {

void ColoringBookManager::OnPatternButtonClicked() {
    canvas.drawMode = DrawMode::Pattern;
    OnPatternButtonClicked(selectedPattern);
    OnChangeBrushSizeMenuButtonClicked();
}

// The tile keeps its own size at every brush size and is stored column by column, the order
// in which the pattern brushes and fills read it.
void ColoringBookManager::OnPatternButtonClicked(std::int32_t num) {
    if (!IsIndexOf(customPatterns, num)) return;
    selectedPattern = num;
    const TexturePtr& pattern = customPatterns[selectedPattern];
    brushColorImage->color = kTintWhite;
    brushColorImage->sprite = pattern;

    TexturePtr tile = ColoringBookCanvas::DuplicateTexture(*pattern);
    canvas.customPatternWidth = tile->Width();
    canvas.customPatternHeight = tile->Height();
    canvas.patternBrushBytes =
        Bytes(static_cast<std::size_t>(canvas.customPatternWidth) * canvas.customPatternHeight * 4);
    for (std::int32_t x = 0; x < canvas.customPatternWidth; ++x)
        for (std::int32_t y = 0; y < canvas.customPatternHeight; ++y)
            WritePixelBytes(
                *tile, x, y,
                &canvas.patternBrushBytes[(static_cast<std::size_t>(x) * canvas.customPatternHeight + y) * 4]);
}

}  // namespace crayvelle
