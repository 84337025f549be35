/*
 * Prepares the canvas for a picture and copies its pixels to the texture. InitializeEverything
 * sizes the buffers from the outline, clears to white, lets a saved picture replace the white, and
 * then starts the history. The painted state lives in pixels; ShowSweep alone gives the texture a
 * mixture that pixels does not hold.
 */
#include <algorithm>
#include <span>

#include "canvas/ColoringBookCanvas.h"
#include "canvas/PixelBytes.h"
#include "canvas/RectUpload.h"

namespace crayvelle {

std::int32_t ColoringBookCanvas::maskTexIndex = -1;
std::string ColoringBookCanvas::ID = "0";

void ColoringBookCanvas::InitializeEverything(TexturePtr outline) {
    maskTex = std::move(outline);
    if (maskTex) {
        texWidth = maskTex->Width();
        texHeight = maskTex->Height();
        useLockArea = true;
    } else {
        texWidth = 1024;
        texHeight = 576;
        useLockArea = false;
    }
    tex = std::make_shared<Texture>(texWidth, texHeight, TextureFormat::RGBA32, false);
    pixels.assign(static_cast<std::size_t>(texWidth) * texHeight * 4, 0);
    // Needs tex and the sized pixels buffer from the lines above, as it fills the buffer in place
    // and uploads it.
    ClearCanvas();
    tex->filterMode = FilterMode::Point;
    tex->clamp = true;
    if (maskTex) ReadMaskImage();
    if (std::optional<Bytes> saved = LoadImage(ID)) {
        pixels = std::move(*saved);
        UploadCanvas();
    }
    StartVisit();
}

void ColoringBookCanvas::StartVisit() {
    ResetHistory();
    // Runs after any saved picture is loaded, so the first history entry is the picture as opened.
    // Pixels and snapshot then agree, which is why the changed rectangle is emptied.
    undoPixels.ReplaceFirst(pixels);
    changedSinceSnapshot = {};
    if (maskTex) lockMaskPixels.assign(static_cast<std::size_t>(texWidth) * texHeight * 4, 0);
}

void ColoringBookCanvas::ReadMaskImage() {
    maskPixels.assign(static_cast<std::size_t>(texWidth) * texHeight * 4, 0);
    for (std::int32_t y = 0; y < texHeight; ++y)
        for (std::int32_t x = 0; x < texWidth; ++x)
            WritePixelBytes(*maskTex, x, y, &maskPixels[4 * (static_cast<std::size_t>(y) * texWidth + x)]);
}

void ColoringBookCanvas::ClearCanvas() {
    std::fill(pixels.begin(), pixels.end(), std::uint8_t{255});
    MarkChanged(PixelRect::Whole(texWidth, texHeight));
    UploadCanvas();
    DropRedoTail();
}

void ColoringBookCanvas::UploadCanvas() {
    if (!tex) return;
    tex->LoadRawTextureData(pixels);
    changedSinceUpload = {};
    tex->Apply(false);
}

void ColoringBookCanvas::ShowSweep(const Bytes& before, std::int32_t column) {
    // Both pictures are read at the same row offsets, so a size mismatch leaves the texture
    // untouched.
    if (!tex || before.size() != pixels.size()) return;
    // The split is in bytes: at width 1024, column 100 takes 400 bytes of each row from pixels and
    // 3696 from before. Clamping keeps both lengths within the row.
    const std::size_t split = 4 * static_cast<std::size_t>(std::clamp(column, 0, texWidth));
    const std::size_t rowBytes = 4 * static_cast<std::size_t>(texWidth);
    std::span<std::uint8_t> texels = tex->MutableBytes();
    for (std::size_t row = 0; row < pixels.size(); row += rowBytes) {
        std::copy_n(pixels.begin() + row, split, texels.begin() + row);
        std::copy_n(before.begin() + row + split, rowBytes - split, texels.begin() + row + split);
    }
    tex->Apply(false);
}

// Only the rows and columns of changed go over; the rest of the texture already matches pixels.
void ColoringBookCanvas::UploadCanvas(PixelRect changed) {
    if (!tex) return;
    changedSinceUpload = {};
    UploadRect(pixels, *tex, changed);
}

}  // namespace crayvelle
