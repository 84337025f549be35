#pragma once
#include <cstdint>

#include "platform/Vectors.h"

namespace crayvelle {

class ColoringBookCanvas;
class PreviewLayer;

// One frame of a stroke in canvas coordinates: the previous sample, the current one (the same
// on the press) and the pointer's screen position, which the spray spaces its stamps by.
struct ToolStroke {
    Vector2 from;
    Vector2 to;
    Vector2 screen;

    // Stamps and fills take the current sample's pixel.
    std::int32_t X() const { return static_cast<std::int32_t>(to.x); }
    std::int32_t Y() const { return static_cast<std::int32_t>(to.y); }
};

// A painting tool. It paints into the canvas through the canvas's stamps, lines and fills, which
// report the rectangles they change, so the history and the upload look only there. What it
// shows without painting (a guide, say) goes into a preview layer over the picture.
class PaintingTool {
public:
    virtual ~PaintingTool() = default;
    // The press, after the area lock has fixed the stroke's region.
    virtual void Press(ColoringBookCanvas& canvas, const ToolStroke& stroke);
    // Every frame the pointer is down on the canvas, the press included.
    virtual void Move(ColoringBookCanvas& canvas, const ToolStroke& stroke) = 0;
    // The release on the canvas, before the stroke goes into the history.
    virtual void Release(ColoringBookCanvas& canvas);
    // Once per frame while the tool is chosen, before the pointer's painting.
    virtual void Step(ColoringBookCanvas& canvas, float time);
    // What the tool shows over the picture while it is chosen, drawn into a clear layer of the
    // canvas's size when it is chosen; it is never painted into the picture. Nothing by default.
    virtual void DrawPreview(const ColoringBookCanvas& canvas, PreviewLayer& layer) const;
    // The tool paints only inside the stroke's region, so a stroke pressed on the outline waits
    // for a region to start in.
    virtual bool KeepsToRegion() const { return true; }
};

}  // namespace crayvelle
