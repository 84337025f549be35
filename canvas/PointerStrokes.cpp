#include <cmath>

#include "canvas/ColoringBookCanvas.h"
#include "platform/RandomSource.h"

namespace crayvelle {

namespace {

float Distance(Vector2 a, Vector2 b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

bool ColoringBookCanvas::ChangeMagicColor(float time) {
    if (!(time - changeMagicColorTime > 0.1f)) return false;
    changeMagicColorTime = time;
    if (paintColors.empty()) return false;
    magicColor = paintColors[random->Range(0, static_cast<int>(paintColors.size()))];
    return true;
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

void ColoringBookCanvas::PaintPointer(const CanvasPointer& pointer) {
    if (pointer.pressed && !PressStage(pointer)) return;
    if (pointer.released && !ReleaseStage(pointer)) return;
    if (pointer.down && !PaintStage(pointer)) return;
    JoinStage(pointer);
}

bool ColoringBookCanvas::PressStage(const CanvasPointer& pointer) {
    if (useLockArea) {
        if (!pointer.sample) return false;
        CreateAreaLockMask(static_cast<std::int32_t>(pointer.sample->x), static_cast<std::int32_t>(pointer.sample->y));
    }
    if (!StillOnCanvas(pointer)) return false;
    UpdateSample(*pointer.sample);
    auto x = static_cast<std::int32_t>(pixelUV.x);
    auto y = static_cast<std::int32_t>(pixelUV.y);
    if (drawMode == DrawMode::Spray) {
        lastPaintedSprayModePos = pointer.screen;
        DrawSprayBrush(x, y);
    } else if (drawMode == DrawMode::Sticker) {
        DrawSticker(x, y);
    }
    textureNeedsUpdate = true;
    return true;
}

bool ColoringBookCanvas::ReleaseStage(const CanvasPointer& pointer) {
    if (!StillOnCanvas(pointer)) return false;
    PushHistory();
    return true;
}

bool ColoringBookCanvas::PaintStage(const CanvasPointer& pointer) {
    if (!StillOnCanvas(pointer)) return false;
    UpdateSample(*pointer.sample);
    auto x = static_cast<std::int32_t>(pixelUV.x);
    auto y = static_cast<std::int32_t>(pixelUV.y);
    switch (drawMode) {
    case DrawMode::Pencil:
        if (!paintBucketMode)
            DrawCircle(x, y);
        else if (maskTex)
            FloodFillMaskOnlyWithThreshold(x, y);
        else
            FloodFillWithTreshold(x, y);
        break;
    case DrawMode::Marker: DrawAdditiveCircle(x, y); break;
    case DrawMode::Spray: SpacedSpray(x, y, pointer.screen); break;
    case DrawMode::Sticker: break;
    case DrawMode::Pattern:
        if (!paintBucketMode)
            DrawPatternCircle(x, y);
        else if (maskTex)
            FloodFillPatternMaskOnlyWithThreshold(x, y);
        else
            FloodFillPatternWithTreshold(x, y);
        break;
    case DrawMode::Magic: DrawMagicCircle(x, y); break;
    }
    textureNeedsUpdate = true;
    return true;
}

// Spray stamps follow each other at screen distances of two thirds of the stamp width.
void ColoringBookCanvas::SpacedSpray(std::int32_t x, std::int32_t y, Vector2 screen) {
    if (Distance(lastPaintedSprayModePos, screen) < static_cast<float>(2 * sprayModeWidthHalf) / 3.0f) return;
    lastPaintedSprayModePos = screen;
    DrawSprayBrush(x, y);
}

void ColoringBookCanvas::JoinStage(const CanvasPointer& pointer) {
    if (pointer.pressed) {
        if (!pointer.sample) return;
        pixelUVOld = pixelUV;
    }
    if (!(Distance(pixelUV, pixelUVOld) > static_cast<float>(brushSize))) return;
    switch (drawMode) {
    case DrawMode::Pencil:
        if (!paintBucketMode) DrawLine(pixelUVOld, pixelUV);
        break;
    case DrawMode::Pattern:
        if (!paintBucketMode) DrawLineWithPattern(pixelUVOld, pixelUV);
        break;
    case DrawMode::Marker: DrawAdditiveLine(pixelUVOld, pixelUV); break;
    case DrawMode::Magic: DrawMagicLine(pixelUVOld, pixelUV); break;
    case DrawMode::Spray:
    case DrawMode::Sticker: break;
    }
    pixelUVOld = pixelUV;
    textureNeedsUpdate = true;
}

void ColoringBookCanvas::UpdateTexture() {
    if (!textureNeedsUpdate) return;
    textureNeedsUpdate = false;
    UploadCanvas();
}

}  // namespace crayvelle
