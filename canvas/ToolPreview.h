#pragma once
#include "canvas/PreviewLayer.h"
#include "platform/Texture.h"

namespace crayvelle {

class ColoringBookCanvas;
class PaintingTool;

// The chosen tool's preview over the canvas: its layer and the texture that shows it. When
// another tool is chosen the layer is cleared and that tool draws into it; each frame only the
// pixels that changed go to the texture.
//
//     preview.Start(canvas);                           // after the canvas's set-up
//     show preview.tex over the canvas's texture;
//     preview.Follow(canvas, chosenTool);              // once per frame
//
// A tool draws its preview only when it is chosen; one that follows the pointer (a shape
// being dragged out) would need the layer in Move as well, which none does yet.
class ToolPreview {
public:
    TexturePtr tex;

    // A clear layer and texture of the canvas's size; no tool shown yet.
    void Start(const ColoringBookCanvas& canvas);
    void Follow(const ColoringBookCanvas& canvas, const PaintingTool& tool);
    // Something shows over the picture.
    bool Shows() const { return !layer.Empty(); }

private:
    PreviewLayer layer;
    const PaintingTool* shown = nullptr;
};

}  // namespace crayvelle
