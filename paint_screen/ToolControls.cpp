#include "paint_screen/ColoringBookManager.h"
#include "paint_screen/ControlLook.h"
#include "platform/IndexOf.h"
#include "engine/UiImage.h"

namespace crayvelle {

void ColoringBookManager::OnChangeColorButtonClicked(std::int32_t num) {
    if (!IsIndexOf(paintColors, num)) return;
    selectedColorNumber = num;
    paintColor = paintColors[num];
    ShowBrushColor();
}

// The indicator drops any sticker or pattern picture and shows the flat paint colour.
void ColoringBookManager::ShowBrushColor() {
    brushColorImage->sprite = nullptr;
    brushColorImage->color = Color::FromPixel(paintColor);
}

void ColoringBookManager::OnPencilButtonClicked() {
    drawMode = DrawMode::Pencil;
    OnChangeColorButtonClicked(selectedColorNumber);
    OnChangeBrushSizeMenuButtonClicked();
}

void ColoringBookManager::OnMarkerButtonClicked() {
    drawMode = DrawMode::Marker;
    OnChangeColorButtonClicked(selectedColorNumber);
    OnChangeBrushSizeMenuButtonClicked();
}

void ColoringBookManager::OnSprayButtonClicked() {
    ReadSprayModeTexture();
    drawMode = DrawMode::Spray;
    OnChangeColorButtonClicked(selectedColorNumber);
    OnChangeBrushSizeMenuButtonClicked();
}

// The magic colour cycle repaints the indicator while this tool is on.
void ColoringBookManager::OnMagicButtonClicked() {
    drawMode = DrawMode::Magic;
    OnChangeBrushSizeMenuButtonClicked();
}

// The eraser is the pencil in palette entry 2; selectedColorNumber stays, so the colour tools
// return to the child's last colour afterwards.
void ColoringBookManager::OnEraserButtonClicked() {
    drawMode = DrawMode::Pencil;
    paintColor = paintColors[2];
    ShowBrushColor();
    // The indicator shows an eraser, not a white square the child would take for white paint.
    if (eraserPicture) {
        brushColorImage->sprite = eraserPicture;
        brushColorImage->color = kTintWhite;
    }
    OnChangeBrushSizeMenuButtonClicked();
}

void ColoringBookManager::SetPaintBucketMode(bool value) { paintBucketMode = value; }

}  // namespace crayvelle
