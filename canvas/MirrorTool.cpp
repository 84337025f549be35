#include <cstdlib>
#include <utility>

#include "canvas/ColoringBookCanvas.h"
#include "canvas/PreviewLayer.h"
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
    // The mirror line, soft and dashed, where the halves meet, so the child sees what mirrors.
    void DrawPreview(const ColoringBookCanvas& canvas, PreviewLayer& layer) const override {
        const std::int32_t centre = canvas.texWidth / 2;
        for (std::int32_t x = centre - 2; x <= centre + 1; ++x)
            for (std::int32_t y = 0; y < canvas.texHeight; ++y)
                if (const std::uint8_t alpha = LineAlpha(canvas, x, y))
                    layer.Mark(x, y, {kLine.r, kLine.g, kLine.b, alpha});
    }

private:
    static constexpr PixelColor kLine{92, 107, 192, 255};
    static constexpr std::int32_t kDashRows = 14;
    static constexpr std::int32_t kGapRows = 10;

    // Twice the distance from the centre line picks the column's strength: a strong middle (two
    // columns, one on an odd width) with a faint column either side, so the line is its own
    // mirror image. Dashes start at the bottom row.
    static std::uint8_t LineAlpha(const ColoringBookCanvas& canvas, std::int32_t x, std::int32_t y) {
        const std::int32_t fromCentre = std::abs(2 * x - (canvas.texWidth - 1));
        if (fromCentre > 3 || y % (kDashRows + kGapRows) >= kDashRows) return 0;
        return fromCentre <= 1 ? 170 : 70;
    }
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
