// Marks that show the child's current choice; they change none of the handlers' effects.
#include <algorithm>

#include "engine/SceneObject.h"
#include "paint_screen/ColoringBookManager.h"

namespace crayvelle {

// The eraser is the pencil in palette entry 2 while another colour stays chosen.
bool ColoringBookManager::Erasing() const {
    return FactsOf(canvas.drawMode).erases && canvas.paintColor == canvas.paintColors[2] && selectedColorNumber != 2;
}

void ColoringBookManager::ShowChoices() {
    const ToolFacts& facts = FactsOf(canvas.drawMode);
    const bool erasing = Erasing();
    const std::size_t ring = static_cast<std::size_t>(erasing ? kEraserRing : facts.ring);
    for (std::size_t i = 0; i < toolRings.size(); ++i) toolRings[i]->SetShown(i == ring);
    const bool paintsWithPalette = facts.showsPaletteRing && !erasing;
    for (std::size_t i = 0; i < colorRings.size(); ++i)
        colorRings[i]->SetShown(paintsWithPalette && static_cast<std::int32_t>(i) == selectedColorNumber);
    ShowSizeOrBucket();
}

// In bucket mode the size does not matter, so the bucket carries the ring instead of the size.
void ColoringBookManager::ShowSizeOrBucket() {
    const bool filling = canvas.paintBucketMode && FactsOf(canvas.drawMode).bucketCanAct;
    if (bucketRing) bucketRing->SetShown(filling);
    const auto chosen = std::find(brushesSize.begin(), brushesSize.end(), canvas.brushSize) - brushesSize.begin();
    for (std::size_t i = 0; i < sizeRings.size(); ++i)
        sizeRings[i]->SetShown(!filling && static_cast<std::ptrdiff_t>(i) == chosen);
}

}  // namespace crayvelle
