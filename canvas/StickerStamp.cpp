#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "canvas/ColoringBookCanvas.h"
#include "canvas/RectangleStamp.h"

namespace crayvelle {

// Stickers ignore the area lock: they are meant to cover lines and neighbouring regions.
void ColoringBookCanvas::DrawSticker(std::int32_t px, std::int32_t py) {
    const BrushImage brush{stickerBytes,
                           stickerWidth,
                           stickerHeight,
                           stickerWidthHalf,
                           texWidthMinusStickerWidth,
                           texHeightMinusStickerHeight};
    StampRectangle(*this, brush, px, py, [this](const std::uint8_t* brushPixel, std::size_t index) {
        std::copy_n(brushPixel, 4, &pixels[index]);
    });
}

}  // namespace crayvelle
