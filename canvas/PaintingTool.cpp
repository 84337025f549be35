#include "canvas/PaintingTool.h"

namespace crayvelle {

// Most tools paint only while they move.
void PaintingTool::Press(ColoringBookCanvas&, const ToolStroke&) {}
void PaintingTool::Release(ColoringBookCanvas&) {}
void PaintingTool::Step(ColoringBookCanvas&, float) {}

}  // namespace crayvelle
