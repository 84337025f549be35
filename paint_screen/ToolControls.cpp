#include "paint_screen/ColoringBookManager.h"
#include "paint_screen/ControlLook.h"
#include "platform/IndexOf.h"
#include "engine/UiImage.h"

namespace crayvelle {

void ColoringBookManager::OnChangeColorButtonClicked(std::int32_t num) {
    if (!IsIndexOf(canvas.paintColors, num)) return;
    selectedColorNumber = num;
    canvas.paintColor = canvas.paintColors[num];
    ShowBrushColor();
}

// The indicator drops any sticker or pattern picture and shows the flat paint colour.
void ColoringBookManager::ShowBrushColor() {
    brushColorImage->sprite = nullptr;
    brushColorImage->color = Color::FromPixel(canvas.paintColor);
}

void ColoringBookManager::OnPencilButtonClicked() {
    canvas.drawMode = DrawMode::Pencil;
    OnChangeColorButtonClicked(selectedColorNumber);
    OnChangeBrushSizeMenuButtonClicked();
}

void ColoringBookManager::OnMarkerButtonClicked() {
    canvas.drawMode = DrawMode::Marker;
    OnChangeColorButtonClicked(selectedColorNumber);
    OnChangeBrushSizeMenuButtonClicked();
}

void ColoringBookManager::OnSprayButtonClicked() {
    canvas.ReadSprayModeTexture();
    canvas.drawMode = DrawMode::Spray;
    OnChangeColorButtonClicked(selectedColorNumber);
    OnChangeBrushSizeMenuButtonClicked();
}

// The magic colour cycle repaints the indicator while this tool is on.
void ColoringBookManager::OnMagicButtonClicked() {
    canvas.drawMode = DrawMode::Magic;
    OnChangeBrushSizeMenuButtonClicked();
}

void ColoringBookManager::OnMirrorButtonClicked() {
    canvas.drawMode = DrawMode::Mirror;
    OnChangeColorButtonClicked(selectedColorNumber);
    OnChangeBrushSizeMenuButtonClicked();
}

// The eraser is the pencil in palette entry 2; selectedColorNumber stays, so the colour tools
// return to the child's last colour afterwards.
void ColoringBookManager::OnEraserButtonClicked() {
    canvas.drawMode = DrawMode::Pencil;
    canvas.paintColor = canvas.paintColors[2];
    ShowBrushColor();
    // The indicator shows an eraser, not a white square the child would take for white paint.
    if (eraserPicture) {
        brushColorImage->sprite = eraserPicture;
        brushColorImage->color = kTintWhite;
    }
    OnChangeBrushSizeMenuButtonClicked();
}

void ColoringBookManager::SetPaintBucketMode(bool value) { canvas.paintBucketMode = value; }

}  // namespace crayvelle
