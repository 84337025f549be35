#include <cmath>

#include "canvas/ColoringBookCanvas.h"
#include "canvas/Tools.h"

namespace crayvelle {

namespace {

float ScreenDistance(Vector2 a, Vector2 b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Spray stamps: one on the press, then one whenever the pointer has moved two thirds of the
// stamp's width on screen. No line joins them.
class SprayTool : public PaintingTool {
public:
    void Press(ColoringBookCanvas& canvas, const ToolStroke& stroke) override {
        canvas.lastPaintedSprayModePos = stroke.screen;
        canvas.DrawSprayBrush(stroke.X(), stroke.Y());
    }
    void Move(ColoringBookCanvas& canvas, const ToolStroke& stroke) override {
        const float spacing = static_cast<float>(2 * canvas.sprayModeWidthHalf) / 3.0f;
        if (ScreenDistance(canvas.lastPaintedSprayModePos, stroke.screen) < spacing) return;
        canvas.lastPaintedSprayModePos = stroke.screen;
        canvas.DrawSprayBrush(stroke.X(), stroke.Y());
    }
};

}  // namespace

std::unique_ptr<PaintingTool> MakeSprayTool() { return std::make_unique<SprayTool>(); }

}  // namespace crayvelle
