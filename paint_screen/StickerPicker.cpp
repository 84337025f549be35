/*
 * Selects a sticker and builds the stamp the canvas paints with. The numbered handlers, each fixed
 * to one sheet, and ReselectSticker, which repeats the last choice, all end in ChooseSticker. That
 * updates the sheet's button and the brush preview, then fills the canvas's stamp bytes and the
 * sizes derived from them, which must change together.
 */
#include <cstddef>

#include "canvas/PixelBytes.h"
#include "paint_screen/ColoringBookManager.h"
#include "paint_screen/ControlLook.h"
#include "platform/IndexOf.h"
#include "engine/UiImage.h"

namespace crayvelle {

void ColoringBookManager::OnStickerButtonClicked() {
    canvas.drawMode = DrawMode::Sticker;
    // Rebuilds the stamp at the current brush size, since its side depends on it.
    ReselectSticker();
    OnChangeBrushSizeMenuButtonClicked();
}

// A re-selection rebuilds the stamp from the sheet the sticker was chosen in, so the
// child's sticker stays the same one.
void ColoringBookManager::ReselectSticker() { ChooseSticker(selectedStickerSet, selectedSticker); }

void ColoringBookManager::OnStickerButtonClicked(std::int32_t num) { ChooseSticker(0, num); }
void ColoringBookManager::OnStickerButtonClicked1(std::int32_t num) { ChooseSticker(1, num); }
void ColoringBookManager::OnStickerButtonClicked2(std::int32_t num) { ChooseSticker(2, num); }
void ColoringBookManager::OnStickerButtonClicked3(std::int32_t num) { ChooseSticker(3, num); }
void ColoringBookManager::OnStickerButtonClicked4(std::int32_t num) { ChooseSticker(4, num); }
void ColoringBookManager::OnStickerButtonClicked5(std::int32_t num) { ChooseSticker(5, num); }
void ColoringBookManager::OnStickerButtonClicked6(std::int32_t num) { ChooseSticker(6, num); }
void ColoringBookManager::OnStickerButtonClicked7(std::int32_t num) { ChooseSticker(7, num); }

// The stamp is the sticker squeezed into a square of 5 × brushSize, whatever its shape,
// stored row by row from the bottom.
void ColoringBookManager::ChooseSticker(int set, std::int32_t num) {
    // A number outside the sheet leaves the earlier sticker and stamp untouched. The set itself is
    // not checked and must be a valid index.
    if (!IsIndexOf(stickerSets[set], num)) return;
    selectedSticker = num;
    selectedStickerSet = set;
    const TexturePtr& sticker = stickerSets[set][selectedSticker];
    // The button list is checked separately, so a sticker without a button can still be chosen.
    if (IsIndexOf(buttonStickerSets[set], num)) buttonStickerSets[set][num]->sprite = sticker;
    brushColorImage->sprite = sticker;
    brushColorImage->color = kTintWhite;

    // A brush size of 12 gives a side of 60 and, at four bytes a pixel, 14400 bytes.
    const std::int32_t side = 5 * canvas.brushSize;
    TexturePtr scaled = ColoringBookCanvas::ResizeTexture(*ColoringBookCanvas::DuplicateTexture(*sticker), side, side);
    canvas.stickerWidth = scaled->Width();
    canvas.stickerHeight = scaled->Height();
    canvas.stickerBytes = Bytes(static_cast<std::size_t>(canvas.stickerWidth) * canvas.stickerHeight * 4);
    // In a stamp 60 wide, the pixel at x 2, y 1 starts at byte (60 + 2) * 4 = 248. Patterns are
    // stored by column instead, so the two layouts cannot be swapped.
    for (std::int32_t y = 0; y < canvas.stickerHeight; ++y)
        for (std::int32_t x = 0; x < canvas.stickerWidth; ++x)
            WritePixelBytes(*scaled, x, y,
                            &canvas.stickerBytes[(static_cast<std::size_t>(y) * canvas.stickerWidth + x) * 4]);
    // Depends on the new stamp size: a canvas 1000 wide and a stamp 60 wide give 940, the last
    // left edge at which the stamp fits.
    canvas.texWidthMinusStickerWidth = canvas.texWidth - canvas.stickerWidth;
    canvas.texHeightMinusStickerHeight = canvas.texHeight - canvas.stickerHeight;
    // The half is cut to a whole pixel: a width of 25 gives 12.
    canvas.stickerWidthHalf = static_cast<std::int32_t>(static_cast<float>(canvas.stickerWidth) * 0.5f);
}

}  // namespace crayvelle
