#include "canvas/ToolPreview.h"

#include <memory>

#include "canvas/ColoringBookCanvas.h"
#include "canvas/PaintingTool.h"
#include "canvas/RectUpload.h"

namespace crayvelle {

// Point sampled and clamped as the canvas's texture is, so every mark lies on its canvas pixel.
void ToolPreview::Start(const ColoringBookCanvas& canvas) {
    layer.Resize(canvas.texWidth, canvas.texHeight);
    layer.Uploaded();
    tex = std::make_shared<Texture>(canvas.texWidth, canvas.texHeight, TextureFormat::RGBA32, false);
    tex->filterMode = FilterMode::Point;
    tex->clamp = true;
    shown = nullptr;
}

void ToolPreview::Follow(const ColoringBookCanvas& canvas, const PaintingTool& tool) {
    if (!tex) return;
    if (&tool != shown) {
        layer.Clear();
        tool.DrawPreview(canvas, layer);
        shown = &tool;
    }
    UploadRect(layer.Pixels(), *tex, layer.Changed());
    layer.Uploaded();
}

}  // namespace crayvelle
