#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "canvas/Bytes.h"
#include "canvas/DrawMode.h"
#include "canvas/FillScratch.h"
#include "canvas/LockMask.h"
#include "canvas/TileHistory.h"
#include "platform/PixelRect.h"
#include "platform/Texture.h"
#include "platform/Vectors.h"
#include "platform/PixelColor.h"

namespace crayvelle {

class PaintingTool;
class RandomSource;
class PreferencesStore;
class Log;

// The pointer in one frame as the canvas sees it: the painting screen has already decided that
// the touch belongs to the canvas, and found where on the canvas it is.
struct CanvasPointer {
    bool pressed = false;
    bool down = false;
    bool released = false;
    // Canvas coordinates of the pointer's hit on the canvas quad; none when it misses the quad.
    std::optional<Vector2> sample;
    // Screen position, for the spray's spacing.
    Vector2 screen;
};

// The painting screen's canvas: the pixel buffer every tool paints into, the brush data,
// the area lock and the history. Pixel (x, y) with y from the bottom starts at byte
// 4 × (y × texWidth + x) of every canvas-sized buffer. Plain code on bytes: coordinates come in,
// pixels and history come out; the screen around it lives with the painting screen's controller.
class ColoringBookCanvas {
public:
    // Picture selection; set by the chooser before it loads the painting screen.
    static std::int32_t maskTexIndex;
    static std::string ID;

    // Current tool and paint.
    PixelColor paintColor{255, 0, 0, 255};
    std::int32_t brushSize = 8;
    DrawMode drawMode = DrawMode::Pencil;
    bool useLockArea = true;
    bool paintBucketMode = false;
    // A replay reads the store and leaves every key as it found it.
    bool keepsStoreAsIs = false;
    PixelColor magicColor{255, 0, 0, 255};
    std::vector<PixelColor> paintColors;

    // Canvas buffers.
    Bytes pixels;
    Bytes maskPixels;
    LockMask lockMaskPixels;
    std::int32_t texWidth = 1024;
    std::int32_t texHeight = 576;

    // Sticker brush data.
    Bytes stickerBytes;
    std::int32_t stickerWidth = 0;
    std::int32_t stickerHeight = 0;
    std::int32_t stickerWidthHalf = 0;
    std::int32_t texWidthMinusStickerWidth = 0;
    std::int32_t texHeightMinusStickerHeight = 0;

    // Pattern brush data, column by column.
    Bytes patternBrushBytes;
    std::int32_t customPatternWidth = 0;
    std::int32_t customPatternHeight = 0;

    // Spray brush data.
    TexturePtr sprayModeBrush;
    Bytes sprayModeBrushBytes;
    std::int32_t sprayModeWidth = 0;
    std::int32_t sprayModeHeight = 0;
    std::int32_t sprayModeWidthHalf = 0;
    std::int32_t texWidthMinusSprayModeWidth = 0;
    std::int32_t texHeightMinusSprayModeHeight = 0;

    // History.
    TileHistory undoPixels;

    // What the bucket fills and the area lock keep from one search to the next.
    FillScratch fillScratch;

    // Outline pages (configuration), the open page's outline and the canvas texture.
    std::vector<TexturePtr> maskTexList;
    TexturePtr maskTex;
    TexturePtr tex;

    // Pointer strokes.
    float changeMagicColorTime = 0;
    Vector2 lastPaintedSprayModePos;
    bool wentOutside = false;
    // The stroke was pressed on the outline and has not yet entered a region to paint.
    bool seekingRegion = false;
    Vector2 pixelUV;
    Vector2 pixelUVOld;
    bool textureNeedsUpdate = false;

    // Services the pixel work draws on; owned by the platform.
    RandomSource* random = nullptr;
    PreferencesStore* preferences = nullptr;
    Log* log = nullptr;

    // Set-up: the canvas texture and buffers for the outline (none for a blank canvas), white,
    // the history started and the saved picture under ID loaded.
    void InitializeEverything(TexturePtr outline);
    void ReadMaskImage();
    // The history starts again from the pixels as they are, as when the picture is opened.
    void StartVisit();
    void ClearCanvas();
    // Sends the whole of pixels to the GPU texture, or only the rectangle the tools changed.
    void UploadCanvas();
    void UploadCanvas(PixelRect changed);
    // The clear's sweep as it passes: the texture shows pixels left of column and the picture
    // before the clear from there on. Only the texture changes; column texWidth ends the sweep.
    void ShowSweep(const Bytes& before, std::int32_t column);

    // The per-frame work: a new magic colour when more than 0.1 s of frame time has passed
    // (true when it changed), the pointer's strokes with the chosen tool, and one upload when
    // the canvas changed.
    bool ChangeMagicColor(float time);
    void PaintPointer(const CanvasPointer& pointer, PaintingTool& tool);
    void UpdateTexture();
    bool Joins(Vector2 from, Vector2 to) const;

    // Circle stamps and stroke lines.
    void DrawCircle(std::int32_t x, std::int32_t y);
    void DrawAdditiveCircle(std::int32_t x, std::int32_t y);
    void DrawMagicCircle(std::int32_t x, std::int32_t y);
    void DrawPatternCircle(std::int32_t x, std::int32_t y);
    void DrawLine(Vector2 start, Vector2 end);
    void DrawAdditiveLine(Vector2 start, Vector2 end);
    void DrawLineWithPattern(Vector2 start, Vector2 end);
    void DrawMagicLine(Vector2 start, Vector2 end);

    // Paint bucket.
    void FloodFillMaskOnlyWithThreshold(std::int32_t x, std::int32_t y);
    void FloodFillWithTreshold(std::int32_t x, std::int32_t y);
    void FloodFillPatternMaskOnlyWithThreshold(std::int32_t x, std::int32_t y);
    void FloodFillPatternWithTreshold(std::int32_t x, std::int32_t y);
    static bool CompareThreshold(std::uint8_t a, std::uint8_t b);
    void DrawPoint(std::int32_t pixel);
    void DrawPatternPaintBucketCircle(std::int32_t x, std::int32_t y);

    // Area lock.
    void CreateAreaLockMask(std::int32_t x, std::int32_t y);
    void LockAreaFillWithThresholdMaskOnly(std::int32_t x, std::int32_t y);
    // The outline image covers the canvas at this pixel, so paint under it would not show.
    bool OnOutline(Vector2 sample) const;

    // The part of pixels that may differ from the snapshot on show. Everything that paints
    // adds the rectangle it touched, so a history push looks only there.
    PixelRect ChangedRect() const { return changedSinceSnapshot; }
    void MarkChanged(PixelRect rect) {
        changedSinceSnapshot = changedSinceSnapshot.Including(rect);
        changedSinceUpload = changedSinceUpload.Including(rect);
    }

    // History.
    std::int32_t RedoIndex() const { return redoIndex; }
    void RedoIndex(std::int32_t value) { redoIndex = value; }
    bool CanUndo() const;
    bool CanRedo() const;
    void ResetHistory();
    void PushHistory();
    void DropRedoTail();
    void Undo();
    void Redo();

    // Saved pictures.
    std::optional<Bytes> LoadImage(const std::string& key);
    // An entry the opening could not use is kept aside under its unreadable key, in the same
    // save, before the new picture replaces it.
    void SaveImage(const std::string& key);

    // Texture helpers; each returns a new image and leaves its input unchanged.
    static TexturePtr DuplicateTexture(const Texture& originalTexture);
    static TexturePtr ResizeTexture(const Texture& originalTexture, std::int32_t targetX, std::int32_t targetY);
    static TexturePtr RotateTexture(const Texture& originalTexture, float eulerAngles);
    static TexturePtr FlipTexture(const Texture& originalTexture, bool upSideDown);

    // Sticker and spray stamps.
    void DrawSticker(std::int32_t px, std::int32_t py);
    void DrawSprayBrush(std::int32_t px, std::int32_t py);
    void ReadSprayModeTexture();

protected:
    std::int32_t redoIndex = 0;

private:
    PixelRect changedSinceSnapshot;
    PixelRect changedSinceUpload;
    // The entry found under the key at opening could not be used.
    bool entryUnusable = false;

    // The stages of a frame's painting; each returns false where the frame's painting stops.
    bool PressStage(const CanvasPointer& pointer, PaintingTool& tool);
    void StartStroke(const CanvasPointer& pointer, PaintingTool& tool);
    bool SeeksRegion(const CanvasPointer& pointer, const PaintingTool& tool) const;
    bool ReleaseStage(const CanvasPointer& pointer, PaintingTool& tool);
    void PaintStage(const CanvasPointer& pointer, PaintingTool& tool);
    bool StillOnCanvas(const CanvasPointer& pointer);
    void UpdateSample(Vector2 sample);
};

}  // namespace crayvelle
