#include <algorithm>

#include "canvas/ColoringBookCanvas.h"
#include "canvas/PixelBytes.h"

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
    ClearCanvas();
    tex->filterMode = FilterMode::Point;
    tex->clamp = true;
    if (maskTex) ReadMaskImage();
    ResetHistory();
    if (std::optional<Bytes> saved = LoadImage(ID)) {
        pixels = std::move(*saved);
        std::copy(pixels.begin(), pixels.end(), undoPixels[0].begin());
        UploadCanvas();
    } else {
        std::copy(pixels.begin(), pixels.end(), undoPixels[0].begin());
    }
    if (useLockArea) lockMaskPixels.assign(static_cast<std::size_t>(texWidth) * texHeight * 4, 0);
}

void ColoringBookCanvas::ReadMaskImage() {
    maskPixels.assign(static_cast<std::size_t>(texWidth) * texHeight * 4, 0);
    for (std::int32_t y = 0; y < texHeight; ++y)
        for (std::int32_t x = 0; x < texWidth; ++x)
            WritePixelBytes(*maskTex, x, y, &maskPixels[4 * (static_cast<std::size_t>(y) * texWidth + x)]);
}

void ColoringBookCanvas::ClearCanvas() {
    std::fill(pixels.begin(), pixels.end(), std::uint8_t{255});
    UploadCanvas();
    DropRedoTail();
}

void ColoringBookCanvas::UploadCanvas() {
    if (!tex) return;
    tex->LoadRawTextureData(pixels);
    tex->Apply(false);
}

}  // namespace crayvelle
