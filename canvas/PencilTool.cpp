#include "canvas/ColoringBookCanvas.h"
#include "canvas/Tools.h"

namespace crayvelle {

namespace {

// Plain circles of the paint colour (the eraser is this tool in the eraser colour); with the
// paint bucket, a fill of the region under the pointer instead.
class PencilTool : public PaintingTool {
public:
    void Move(ColoringBookCanvas& canvas, const ToolStroke& stroke) override {
        if (canvas.paintBucketMode) return Fill(canvas, stroke);
        canvas.DrawCircle(stroke.X(), stroke.Y());
        if (canvas.Joins(stroke.from, stroke.to)) canvas.DrawLine(stroke.from, stroke.to);
    }

private:
    // A colouring page fills by its outline, whatever the child has painted.
    static void Fill(ColoringBookCanvas& canvas, const ToolStroke& stroke) {
        if (canvas.maskTex)
            canvas.FloodFillMaskOnlyWithThreshold(stroke.X(), stroke.Y());
        else
            canvas.FloodFillWithTreshold(stroke.X(), stroke.Y());
    }
};

}  // namespace

std::unique_ptr<PaintingTool> MakePencilTool() { return std::make_unique<PencilTool>(); }

}  // namespace crayvelle
