/*
 * Paints the chosen pattern on every frame the pointer is down, either as one flood fill or as a
 * stamp plus a joining line, and keeps no state between frames.
 */
#include "canvas/ColoringBookCanvas.h"
#include "canvas/Tools.h"

namespace crayvelle {

namespace {

// Circles showing the chosen pattern; with the paint bucket, a pattern fill instead.
class PatternTool : public PaintingTool {
public:
    void Move(ColoringBookCanvas& canvas, const ToolStroke& stroke) override {
        if (canvas.paintBucketMode) return Fill(canvas, stroke);
        canvas.DrawPatternCircle(stroke.X(), stroke.Y());
        // The stamp covers only the current sample, so the line closes the gap to the previous
        // one.
        if (canvas.Joins(stroke.from, stroke.to)) canvas.DrawLineWithPattern(stroke.from, stroke.to);
    }

private:
    static void Fill(ColoringBookCanvas& canvas, const ToolStroke& stroke) {
        if (canvas.maskTex)
            canvas.FloodFillPatternMaskOnlyWithThreshold(stroke.X(), stroke.Y());
        else
            canvas.FloodFillPatternWithTreshold(stroke.X(), stroke.Y());
    }
};

}  // namespace

std::unique_ptr<PaintingTool> MakePatternTool() { return std::make_unique<PatternTool>(); }

}  // namespace crayvelle
