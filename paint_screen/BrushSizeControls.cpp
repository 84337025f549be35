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
    const SizeChange change = FactsOf(drawMode).sizeChange;
    if (change == SizeChange::RebuildSticker) {
        ReselectSticker();
        OnChangeBrushSizeMenuButtonClicked();
    } else if (change == SizeChange::RebuildSpray) {
        ReadSprayModeTexture();
    }
}

// The bucket only fills for the pencil (colour fill) and the pattern tool (pattern fill); for
// the other tools it stays in its place, greyed and deaf to taps.
void ColoringBookManager::OnChangeBrushSizeMenuButtonClicked() {
    for (Button* button : buttonBrushesSize) ImageOf(*button).color = kTintWhite;
    UiImage& bucket = ImageOf(*paintBucketButton);
    bucket.color = kTintGray;
    const bool bucketCanAct = FactsOf(drawMode).bucketCanAct;
    paintBucketButton->interactable = bucketCanAct;
    if (!bucketCanAct) {
        paintBucketMode = false;
        bucket.color = kTintGrayFaded;
    }
    if (paintBucketMode) {
        bucket.color = kTintWhite;
        return;
    }
    auto size = std::find(brushesSize.begin(), brushesSize.end(), brushSize);
    if (size != brushesSize.end()) ImageOf(*buttonBrushesSize[size - brushesSize.begin()]).color = kTintBlack;
}

}  // namespace crayvelle
