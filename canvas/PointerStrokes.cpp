#include <cmath>

#include "canvas/ColoringBookCanvas.h"
#include "canvas/PaintingTool.h"
#include "platform/RandomSource.h"

namespace crayvelle {

bool ColoringBookCanvas::ChangeMagicColor(float time) {
    if (!(time - changeMagicColorTime > 0.1f)) return false;
    changeMagicColorTime = time;
    if (paintColors.empty()) return false;
    magicColor = paintColors[random->Range(0, static_cast<int>(paintColors.size()))];
    return true;
}

// Samples farther apart than the brush are joined by a line.
bool ColoringBookCanvas::Joins(Vector2 from, Vector2 to) const {
    float dx = to.x - from.x;
    float dy = to.y - from.y;
    return std::sqrt(dx * dx + dy * dy) > static_cast<float>(brushSize);
}

// A miss means the pointer left the canvas: the next sample starts a new segment.
bool ColoringBookCanvas::StillOnCanvas(const CanvasPointer& pointer) {
    if (pointer.sample) return true;
    wentOutside = true;
    return false;
}

void ColoringBookCanvas::UpdateSample(Vector2 sample) {
    pixelUVOld = pixelUV;
    pixelUV = sample;
    if (wentOutside) {
        pixelUVOld = pixelUV;
        wentOutside = false;
    }
}

// The press, release and drag of one frame, in that order. Every frame ends with the two
// samples equal, so a frame without the pointer down joins nothing.
void ColoringBookCanvas::PaintPointer(const CanvasPointer& pointer, PaintingTool& tool) {
    if (pointer.pressed && !PressStage(pointer, tool)) return;
    if (pointer.released && !ReleaseStage(pointer, tool)) return;
    if (pointer.down) PaintStage(pointer, tool);
}

// A press on the outline would paint only under the line, where nothing shows: the stroke
// waits, painting nothing, for the first sample inside a region, and starts there.
bool ColoringBookCanvas::SeeksRegion(const CanvasPointer& pointer, const PaintingTool& tool) const {
    return useLockArea && pointer.sample && tool.KeepsToRegion() && OnOutline(*pointer.sample);
}

bool ColoringBookCanvas::PressStage(const CanvasPointer& pointer, PaintingTool& tool) {
    seekingRegion = SeeksRegion(pointer, tool);
    if (seekingRegion) return true;
    if (useLockArea && !pointer.sample) return false;
    if (!StillOnCanvas(pointer)) return false;
    StartStroke(pointer, tool);
    return true;
}

// The area lock fixes the stroke's region before anything of the stroke is painted.
void ColoringBookCanvas::StartStroke(const CanvasPointer& pointer, PaintingTool& tool) {
    if (useLockArea)
        CreateAreaLockMask(static_cast<std::int32_t>(pointer.sample->x), static_cast<std::int32_t>(pointer.sample->y));
    UpdateSample(*pointer.sample);
    tool.Press(*this, {pixelUV, pixelUV, pointer.screen});
    textureNeedsUpdate = true;
}

bool ColoringBookCanvas::ReleaseStage(const CanvasPointer& pointer, PaintingTool& tool) {
    seekingRegion = false;
    if (!StillOnCanvas(pointer)) return false;
    tool.Release(*this);
    PushHistory();
    return true;
}

void ColoringBookCanvas::PaintStage(const CanvasPointer& pointer, PaintingTool& tool) {
    if (!StillOnCanvas(pointer)) return;
    if (seekingRegion) {
        if (OnOutline(*pointer.sample)) return;
        seekingRegion = false;
        StartStroke(pointer, tool);
    }
    UpdateSample(*pointer.sample);
    tool.Move(*this, {pixelUVOld, pixelUV, pointer.screen});
    pixelUVOld = pixelUV;
    textureNeedsUpdate = true;
}

void ColoringBookCanvas::UpdateTexture() {
    if (!textureNeedsUpdate) return;
    textureNeedsUpdate = false;
    UploadCanvas(changedSinceUpload);
}

}  // namespace crayvelle
