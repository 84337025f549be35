#include <algorithm>

#include "paint_screen/ColoringBookManager.h"
#include "platform/IndexOf.h"
#include "paint_screen/ControlLook.h"
#include "engine/Button.h"

namespace crayvelle {

void ColoringBookManager::OnChangeBrushSizeButtonClicked(std::int32_t num) {
    if (!IsIndexOf(brushesSize, num) || !IsIndexOf(buttonBrushesSize, num)) return;
    canvas.brushSize = brushesSize[num];
    ImageOf(*buttonBrushesSize[num]).color = kTintBlack;
    canvas.paintBucketMode = false;
    OnChangeBrushSizeMenuButtonClicked();
    const SizeChange change = FactsOf(canvas.drawMode).sizeChange;
    if (change == SizeChange::RebuildSticker) {
        ReselectSticker();
        OnChangeBrushSizeMenuButtonClicked();
    } else if (change == SizeChange::RebuildSpray) {
        canvas.ReadSprayModeTexture();
    }
}

// The bucket only fills for the pencil (colour fill) and the pattern tool (pattern fill); for
// the other tools it stays in its place, greyed and deaf to taps.
void ColoringBookManager::OnChangeBrushSizeMenuButtonClicked() {
    for (Button* button : buttonBrushesSize) ImageOf(*button).color = kTintWhite;
    UiImage& bucket = ImageOf(*paintBucketButton);
    bucket.color = kTintGray;
    const bool bucketCanAct = FactsOf(canvas.drawMode).bucketCanAct;
    paintBucketButton->interactable = bucketCanAct;
    if (!bucketCanAct) {
        canvas.paintBucketMode = false;
        bucket.color = kTintGrayFaded;
    }
    if (canvas.paintBucketMode) {
        bucket.color = kTintWhite;
        return;
    }
    auto size = std::find(brushesSize.begin(), brushesSize.end(), canvas.brushSize);
    if (size != brushesSize.end()) ImageOf(*buttonBrushesSize[size - brushesSize.begin()]).color = kTintBlack;
}

}  // namespace crayvelle
