/*
 * Builds the area lock from the outline image: a search over maskPixels starts at the touched
 * pixel, clamped to the canvas, and the claimed region is written to lockMaskPixels.
 */
#include "canvas/ColoringBookCanvas.h"
#include "canvas/RegionSearch.h"

namespace crayvelle {

void ColoringBookCanvas::CreateAreaLockMask(std::int32_t x, std::int32_t y) { LockAreaFillWithThresholdMaskOnly(x, y); }

void ColoringBookCanvas::LockAreaFillWithThresholdMaskOnly(std::int32_t x, std::int32_t y) {
    const CanvasPixel start = ClampToCanvas(x, y, texWidth, texHeight);
    ClaimMap& claims = fillScratch.Claims();
    ClaimMatchingRegion(claims, maskPixels.data(), texWidth, texHeight, start, [](std::size_t, std::size_t) {});
    claims.WriteVisitedMap(lockMaskPixels);
}

bool ColoringBookCanvas::OnOutline(Vector2 sample) const {
    const CanvasPixel pixel =
        ClampToCanvas(static_cast<std::int32_t>(sample.x), static_cast<std::int32_t>(sample.y), texWidth, texHeight);
    // Byte offset of the pixel's alpha: at width 1024, pixel (2, 1) gives 4 * 1026 + 3 = 4107.
    const std::size_t alpha = 4 * (static_cast<std::size_t>(pixel.y) * texWidth + pixel.x) + 3;
    return !CompareThreshold(maskPixels[alpha], 0);
}

}  // namespace crayvelle
