/*
 * Paints a circle at the stroke's position on each move, and a line between the stroke's two ends
 * where the canvas says they join.
 */
#include "canvas/ColoringBookCanvas.h"
#include "canvas/Tools.h"

namespace crayvelle {

namespace {

// Speckled circles in the cycling magic colour.
class MagicTool : public PaintingTool {
public:
    void Move(ColoringBookCanvas& canvas, const ToolStroke& stroke) override {
        canvas.DrawMagicCircle(stroke.X(), stroke.Y());
        if (canvas.Joins(stroke.from, stroke.to)) canvas.DrawMagicLine(stroke.from, stroke.to);
    }
};

}  // namespace

std::unique_ptr<PaintingTool> MakeMagicTool() { return std::make_unique<MagicTool>(); }

}  // namespace crayvelle
