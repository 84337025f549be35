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

}  // namespace crayvelle
