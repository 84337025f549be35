#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "canvas/DrawMode.h"
#include "engine/MeshView.h"
#include "engine/Physics.h"
#include "platform/Texture.h"
#include "platform/Types.h"

namespace crayvelle {

class RandomSource;
class PreferencesStore;
class Log;
class Button;
class Camera;
class Engine;
class SceneObject;
class UiImage;

using Bytes = std::vector<std::uint8_t>;

// The painting screen's canvas: the pixel buffer every tool paints into, the brush data,
// the area lock and the history. Pixel (x, y) with y from the bottom starts at byte
// 4 × (y × texWidth + x) of every canvas-sized buffer.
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
    PixelColor magicColor{255, 0, 0, 255};
    std::vector<PixelColor> paintColors;

    // Canvas buffers.
    Bytes pixels;
    Bytes maskPixels;
    Bytes lockMaskPixels;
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
    std::vector<Bytes> undoPixels;
    Button* undoButton = nullptr;
    Button* redoButton = nullptr;

    // The screen around the canvas; set from configuration and at set-up.
    Engine* host = nullptr;        // the engine running the painting screen
    SceneObject* board = nullptr;  // the canvas object: renderer, mesh and mesh collider
    MaterialPtr maskTexMaterial;
    std::vector<TexturePtr> maskTexList;
    TexturePtr maskTex;
    TexturePtr tex;
    Camera* mainCamera = nullptr;
    UiImage* brushColorImage = nullptr;

    // Pointer strokes.
    float changeMagicColorTime = 0;
    Vector2 lastPaintedSprayModePos;
    std::optional<RayHit> hit;
    bool wentOutside = false;
    Vector2 pixelUV;
    Vector2 pixelUVOld;
    bool textureNeedsUpdate = false;
    bool clickOnUI = false;

    // Services the pixel work draws on; owned by the platform.
    RandomSource* random = nullptr;
    PreferencesStore* preferences = nullptr;
    Log* log = nullptr;

    // Set-up when the painting screen's objects are created, after the sticker-set overlays.
    void SetUpCanvas();
    void InitializeEverything();
    void CreateFullScreenQuad();
    void ReadMaskImage();
    void OnClearButtonClicked();
    // Sends the whole of pixels to the GPU texture.
    void UploadCanvas();

    // Once per frame, after all other per-frame work.
    void CanvasFrameStep();
    void ChangeMagicColor();
    void MousePaint();
    void UpdateTexture();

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

    // History.
    std::int32_t RedoIndex() const { return redoIndex; }
    void RedoIndex(std::int32_t value);
    void ResetHistory();
    void PushHistory();
    void DropRedoTail();
    void OnUndoButtonClicked();
    void OnRedoButtonClicked();

    // Saved pictures.
    std::optional<Bytes> LoadImage(const std::string& key);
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
    // The stages of MousePaint.
    bool PressStage();
    bool ReleaseStage();
    bool PaintStage();
    void JoinStage();
    void SpacedSpray(std::int32_t x, std::int32_t y);
    bool CanvasRaycast();
    bool StillOnCanvas();
    Vector2 HitSample() const;
    void UpdateSample();
};

}  // namespace crayvelle
