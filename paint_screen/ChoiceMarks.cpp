// Marks that show the child's current choice; they change none of the handlers' effects.
#include "engine/SceneObject.h"
#include "paint_screen/ColoringBookManager.h"
#include "platform/IndexOf.h"

namespace crayvelle {

namespace {
// The eraser's place in toolRings; the tools' own places are in the tool table.
constexpr std::size_t kEraserRing = 4;
}  // namespace

// The eraser is the pencil in palette entry 2 while another colour stays chosen.
bool ColoringBookManager::Erasing() const {
    return FactsOf(canvas.drawMode).erases && canvas.paintColor == canvas.paintColors[2] && selectedColorNumber != 2;
}

void ColoringBookManager::ShowChoices() {
    const ToolFacts& facts = FactsOf(canvas.drawMode);
    const bool erasing = Erasing();
    const std::size_t ring = erasing ? kEraserRing : static_cast<std::size_t>(facts.ring);
    for (std::size_t i = 0; i < toolRings.size(); ++i) toolRings[i]->SetShown(i == ring);
    const bool paintsWithPalette = facts.showsPaletteRing && !erasing;
    for (std::size_t i = 0; i < colorRings.size(); ++i)
        colorRings[i]->SetShown(paintsWithPalette && static_cast<std::int32_t>(i) == selectedColorNumber);
}

}  // namespace crayvelle
