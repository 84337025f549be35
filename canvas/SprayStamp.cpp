#include <cstddef>
#include <cstdint>

#include "canvas/ColoringBookCanvas.h"
#include "canvas/PixelRules.h"
#include "canvas/RectangleStamp.h"
#include "platform/RandomSource.h"

namespace crayvelle {

// Each spray stamp gets its own random mirror and tilt of the source image, at the current size.
void ColoringBookCanvas::ReadSprayModeTexture() {
    const std::int32_t side = 2 * brushSize;
    TexturePtr stamp = DuplicateTexture(*sprayModeBrush);
    stamp = ResizeTexture(*stamp, side, side);
    if (random->Range(0, 2) == 1) stamp = FlipTexture(*stamp, false);
    const int angle = random->Range(-40, 40);
    stamp = RotateTexture(*stamp, static_cast<float>(angle));

    sprayModeWidth = stamp->Width();
    sprayModeHeight = stamp->Height();
    sprayModeBrushBytes = Bytes(stamp->Bytes().begin(), stamp->Bytes().end());
    texWidthMinusSprayModeWidth = texWidth - sprayModeWidth;
    texHeightMinusSprayModeHeight = texHeight - sprayModeHeight;
    sprayModeWidthHalf = static_cast<std::int32_t>(static_cast<float>(sprayModeWidth) * 0.5f);
}

// The spray image only says where to paint; the colour is the paint colour, each pixel either
// set outright or marker-blended, chosen by one random bit per painted pixel.
void ColoringBookCanvas::DrawSprayBrush(std::int32_t px, std::int32_t py) {
    ReadSprayModeTexture();
    const PixelColor solid{paintColor.r, paintColor.g, paintColor.b, 255};
    const MarkerBlend blend(paintColor);
    const BrushImage brush{
        sprayModeBrushBytes,          sprayModeWidth, sprayModeHeight, sprayModeWidthHalf, texWidthMinusSprayModeWidth,
        texHeightMinusSprayModeHeight};
    StampRectangle(*this, brush, px, py, [&](const std::uint8_t*, std::size_t index) {
        if (!PassesLockGate(*this, index)) return;
        std::uint8_t* pixel = &pixels[index];
        if (random->Range(0, 2) == 1)
            blend.Apply(pixel);
        else
            CopyColor(pixel, solid);
    });
}

}  // namespace crayvelle
