/*
 * Turns the pointer state of one frame into paint on the canvas. The press, release, paint and
 * join stages run in that order, and a stage that returns false ends the frame's painting.
 * Raycasts leave their result in hit, from which pixelUV is computed; pixelUVOld keeps the earlier
 * sample so that JoinStage can bridge a fast movement with a line. Stages only set
 * textureNeedsUpdate, and UpdateTexture runs last to send the result once.
 */
#include <cmath>

#include "canvas/ColoringBookCanvas.h"
#include "engine/Engine.h"
#include "platform/RandomSource.h"
#include "engine/SceneObject.h"
#include "engine/UiImage.h"

namespace crayvelle {

namespace {

bool IsBoard(const SceneObject* object) {
    return object && object->name.find("PaintingBoard") != std::string::npos;
}

// Nearest collider under the pointer on any layer, else the 2D collider at its world point.
bool BoardTest(const Engine& engine, Vector2 position) {
    // A hit on anything but the board answers false at once, so an object in front blocks the
    // board; the 2D lookup runs only when the ray meets nothing.
    if (auto any = engine.RaycastFromScreen(position, ~0u)) return IsBoard(any->collider->owner);
    const Camera* camera = engine.MainCamera();
    if (!camera) return false;
    Vector3 world = camera->ScreenToWorld({position.x, position.y, 0});
    HitBox* box = HitBoxAt(engine.Roots(), {world.x, world.y});
    return box && IsBoard(box->owner);
}

float Distance(Vector2 a, Vector2 b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void ColoringBookCanvas::CanvasFrameStep() {
    ChangeMagicColor();
    MousePaint();
    UpdateTexture();
}

void ColoringBookCanvas::ChangeMagicColor() {
    float t = host->Clock().Time();
    if (!(t - changeMagicColorTime > 0.1f)) return;
    changeMagicColorTime = t;
    if (paintColors.empty()) return;
    magicColor = paintColors[random->Range(0, static_cast<int>(paintColors.size()))];
    if (drawMode == DrawMode::Magic && brushColorImage) {
        brushColorImage->sprite = nullptr;
        brushColorImage->color = Color::FromPixel(magicColor);
    }
}

bool ColoringBookCanvas::CanvasRaycast() {
    // The mask has only its lowest bit set, unlike the all-layer mask in BoardTest. A miss leaves
    // hit empty, so HitSample may be called only after this returned true.
    hit = host->RaycastFromScreen(host->Pointer().position, 1u);
    return hit.has_value();
}

// A miss means the pointer left the canvas: the next sample starts a new segment.
bool ColoringBookCanvas::StillOnCanvas() {
    if (CanvasRaycast()) return true;
    wentOutside = true;
    return false;
}

Vector2 ColoringBookCanvas::HitSample() const {
    return {hit->uv.x * static_cast<float>(texWidth), hit->uv.y * static_cast<float>(texHeight)};
}

void ColoringBookCanvas::UpdateSample() {
    pixelUVOld = pixelUV;
    pixelUV = HitSample();
    // Making both samples equal gives JoinStage a distance of zero, so no line is drawn across the
    // stretch spent off the canvas.
    if (wentOutside) {
        pixelUVOld = pixelUV;
        wentOutside = false;
    }
}

// Each stage returns false where the frame's painting stops.
void ColoringBookCanvas::MousePaint() {
    const PointerState& pointer = host->Pointer();
    if (pointer.down) {
        clickOnUI = host->UiHitTest(pointer.position) != nullptr;
        if (!BoardTest(*host, pointer.position)) return;
    }
    // A touch that began on the UI stays on the UI, up to its release.
    if (clickOnUI) return;
    if (pointer.pressed && !PressStage()) return;
    if (pointer.released && !ReleaseStage()) return;
    if (pointer.down && !PaintStage()) return;
    JoinStage();
}

bool ColoringBookCanvas::PressStage() {
    // The lock mask is rebuilt from the pressed pixel before the stroke paints, because the circle
    // stamps check the lock gate for each pixel.
    if (useLockArea) {
        if (!CanvasRaycast()) return false;
        Vector2 s = HitSample();
        CreateAreaLockMask(static_cast<std::int32_t>(s.x), static_cast<std::int32_t>(s.y));
    }
    if (!StillOnCanvas()) return false;
    UpdateSample();
    auto x = static_cast<std::int32_t>(pixelUV.x);
    auto y = static_cast<std::int32_t>(pixelUV.y);
    if (drawMode == DrawMode::Spray) {
        // Recorded at the press so that SpacedSpray, if it runs in this same frame, measures no
        // movement and does not stamp a second time for a brush of non-zero width.
        lastPaintedSprayModePos = host->Pointer().position;
        DrawSprayBrush(x, y);
    } else if (drawMode == DrawMode::Sticker) {
        // A sticker is stamped once for each press; PaintStage and JoinStage leave this mode
        // alone.
        DrawSticker(x, y);
    }
    textureNeedsUpdate = true;
    return true;
}

bool ColoringBookCanvas::ReleaseStage() {
    if (!StillOnCanvas()) return false;
    PushHistory();
    return true;
}

bool ColoringBookCanvas::PaintStage() {
    if (!StillOnCanvas()) return false;
    UpdateSample();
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
    case DrawMode::Spray: SpacedSpray(x, y); break;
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
void ColoringBookCanvas::SpacedSpray(std::int32_t x, std::int32_t y) {
    Vector2 position = host->Pointer().position;
    // With sprayModeWidthHalf 30 the limit is 60 / 3 = 20 screen units: 19 is skipped and 20
    // stamps. The stored position moves only with a stamp, so slow movement adds up until it
    // reaches the limit.
    if (Distance(lastPaintedSprayModePos, position) < static_cast<float>(2 * sprayModeWidthHalf) / 3.0f) return;
    lastPaintedSprayModePos = position;
    DrawSprayBrush(x, y);
}

void ColoringBookCanvas::JoinStage() {
    if (host->Pointer().pressed) {
        if (!CanvasRaycast()) return;
        // At a press pixelUVOld may still belong to the previous stroke; equal samples keep a line
        // from joining the two strokes.
        pixelUVOld = pixelUV;
    }
    // The circle stamps have radius brushSize, so nearby samples overlap without a line: at
    // brushSize 8 a gap of 8 is left alone and one of 8.5 is joined.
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
    // Marks the gap as bridged, since this stage can run again in a frame that takes no new
    // sample.
    pixelUVOld = pixelUV;
    textureNeedsUpdate = true;
}

void ColoringBookCanvas::UpdateTexture() {
    if (!textureNeedsUpdate) return;
    textureNeedsUpdate = false;
    UploadCanvas();
}

}  // namespace crayvelle
