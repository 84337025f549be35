#include "canvas/ColoringBookCanvas.h"
#include "canvas/Tools.h"

namespace crayvelle {

namespace {

// Circles blended toward the paint colour, so strokes build up where they cross.
class MarkerTool : public PaintingTool {
public:
    void Move(ColoringBookCanvas& canvas, const ToolStroke& stroke) override {
        canvas.DrawAdditiveCircle(stroke.X(), stroke.Y());
        if (canvas.Joins(stroke.from, stroke.to)) canvas.DrawAdditiveLine(stroke.from, stroke.to);
    }
};

}  // namespace

std::unique_ptr<PaintingTool> MakeMarkerTool() { return std::make_unique<MarkerTool>(); }

}  // namespace crayvelle
