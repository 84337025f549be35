// Marks that show the child's current choice; they change none of the handlers' effects.
#include "engine/SceneObject.h"
#include "paint_screen/ColoringBookManager.h"
#include "platform/IndexOf.h"

namespace crayvelle {

namespace {
// The places of the tools in toolRings.
enum class Tool { Pencil, Marker, Spray, Magic, Eraser, Stickers, Patterns };
}  // namespace

// The eraser is the pencil in palette entry 2 while another colour stays chosen.
bool ColoringBookManager::Erasing() const {
    return drawMode == DrawMode::Pencil && paintColor == paintColors[2] && selectedColorNumber != 2;
}

void ColoringBookManager::ShowChoices() {
    Tool tool = Tool::Pencil;
    switch (drawMode) {
        case DrawMode::Pencil: tool = Erasing() ? Tool::Eraser : Tool::Pencil; break;
        case DrawMode::Marker: tool = Tool::Marker; break;
        case DrawMode::Spray: tool = Tool::Spray; break;
        case DrawMode::Sticker: tool = Tool::Stickers; break;
        case DrawMode::Pattern: tool = Tool::Patterns; break;
        case DrawMode::Magic: tool = Tool::Magic; break;
    }
    for (std::size_t i = 0; i < toolRings.size(); ++i) toolRings[i]->SetShown(i == static_cast<std::size_t>(tool));
    const bool paintsWithPalette = tool == Tool::Pencil || tool == Tool::Marker || tool == Tool::Spray;
    for (std::size_t i = 0; i < colorRings.size(); ++i)
        colorRings[i]->SetShown(paintsWithPalette && static_cast<std::int32_t>(i) == selectedColorNumber);
}

}  // namespace crayvelle
