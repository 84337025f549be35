#include "canvas/PaintingTool.h"

namespace crayvelle {

// Most tools paint only while they move, and show nothing but their paint.
void PaintingTool::Press(ColoringBookCanvas&, const ToolStroke&) {}
void PaintingTool::Release(ColoringBookCanvas&) {}
void PaintingTool::Step(ColoringBookCanvas&, float) {}
void PaintingTool::DrawPreview(const ColoringBookCanvas&, PreviewLayer&) const {}

}  // namespace crayvelle
