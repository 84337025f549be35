#include <algorithm>

#include "paint_screen/ColoringBookManager.h"
#include "platform/IndexOf.h"
#include "paint_screen/ControlLook.h"
#include "engine/Button.h"

namespace crayvelle {

void ColoringBookManager::OnChangeBrushSizeButtonClicked(std::int32_t num) {
    if (!IsIndexOf(brushesSize, num) || !IsIndexOf(buttonBrushesSize, num)) return;
    brushSize = brushesSize[num];
    ImageOf(*buttonBrushesSize[num]).color = kTintBlack;
    paintBucketMode = false;
    OnChangeBrushSizeMenuButtonClicked();
    if (drawMode == DrawMode::Sticker) {
        drawMode = DrawMode::Sticker;
        ReselectSticker();
        OnChangeBrushSizeMenuButtonClicked();
    } else if (drawMode == DrawMode::Spray) {
        ReadSprayModeTexture();
    }
}

// The bucket only fills for the pencil (colour fill) and the pattern tool (pattern fill); for
// the other tools it stays in its place, greyed and deaf to taps.
void ColoringBookManager::OnChangeBrushSizeMenuButtonClicked() {
    for (Button* button : buttonBrushesSize) ImageOf(*button).color = kTintWhite;
    UiImage& bucket = ImageOf(*paintBucketButton);
    bucket.color = kTintGray;
    switch (drawMode) {
        case DrawMode::Marker:
        case DrawMode::Spray:
        case DrawMode::Sticker:
        case DrawMode::Magic:
            paintBucketMode = false;
            paintBucketButton->interactable = false;
            bucket.color = kTintGrayFaded;
            break;
        case DrawMode::Pencil:
        case DrawMode::Pattern:
            paintBucketButton->interactable = true;
            break;
    }
    if (paintBucketMode) {
        bucket.color = kTintWhite;
        return;
    }
    auto size = std::find(brushesSize.begin(), brushesSize.end(), brushSize);
    if (size != brushesSize.end()) ImageOf(*buttonBrushesSize[size - brushesSize.begin()]).color = kTintBlack;
}

}  // namespace crayvelle
