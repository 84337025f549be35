#include <utility>

#include "canvas/ColoringBookCanvas.h"
#include "canvas/Tools.h"

namespace crayvelle {

namespace {

// The pencil, painted twice: as drawn, and mirrored about the canvas's vertical centre line.
// On a colouring page the mirrored half keeps to the region under the mirrored press, so it
// needs an area-lock mask of its own.
class MirrorTool : public PaintingTool {
public:
    void Press(ColoringBookCanvas& canvas, const ToolStroke& stroke) override {
        if (!canvas.useLockArea) return;
        OnMirroredHalf(canvas, [&] { canvas.CreateAreaLockMask(MirroredX(canvas, stroke.X()), stroke.Y()); });
    }
    void Move(ColoringBookCanvas& canvas, const ToolStroke& stroke) override {
        Paint(canvas, stroke);
        const ToolStroke mirrored{Mirrored(canvas, stroke.from), Mirrored(canvas, stroke.to), stroke.screen};
        OnMirroredHalf(canvas, [&] { Paint(canvas, mirrored); });
    }

private:
    static void Paint(ColoringBookCanvas& canvas, const ToolStroke& stroke) {
        canvas.DrawCircle(stroke.X(), stroke.Y());
        if (canvas.Joins(stroke.from, stroke.to)) canvas.DrawLine(stroke.from, stroke.to);
    }
    static std::int32_t MirroredX(const ColoringBookCanvas& canvas, std::int32_t x) { return canvas.texWidth - 1 - x; }
    // Whole pixels, so the stamps and lines land exactly on the mirror image of the drawn half.
    static Vector2 Mirrored(const ColoringBookCanvas& canvas, Vector2 sample) {
        return {static_cast<float>(MirroredX(canvas, static_cast<std::int32_t>(sample.x))), sample.y};
    }
    // The canvas's stamps and area lock work on the mirrored half's mask while paint runs. A
    // stroke that continues without a press of its own finds nothing open on that half.
    template <class Paint>
    void OnMirroredHalf(ColoringBookCanvas& canvas, Paint paint) {
        if (mirroredLock.size() != canvas.lockMaskPixels.size()) mirroredLock.assign(canvas.lockMaskPixels.size(), 0);
        std::swap(canvas.lockMaskPixels, mirroredLock);
        paint();
        std::swap(canvas.lockMaskPixels, mirroredLock);
    }

    LockMask mirroredLock;
};

}  // namespace

std::unique_ptr<PaintingTool> MakeMirrorTool() { return std::make_unique<MirrorTool>(); }

}  // namespace crayvelle
