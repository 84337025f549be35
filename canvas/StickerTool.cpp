#include "canvas/ColoringBookCanvas.h"
#include "canvas/Tools.h"

namespace crayvelle {

namespace {

// One sticker per press; holding and dragging places no more.
class StickerTool : public PaintingTool {
public:
    void Press(ColoringBookCanvas& canvas, const ToolStroke& stroke) override {
        canvas.DrawSticker(stroke.X(), stroke.Y());
    }
    void Move(ColoringBookCanvas&, const ToolStroke&) override {}
    // Stickers cover lines and neighbouring regions alike.
    bool KeepsToRegion() const override { return false; }
};

}  // namespace

std::unique_ptr<PaintingTool> MakeStickerTool() { return std::make_unique<StickerTool>(); }

}  // namespace crayvelle
