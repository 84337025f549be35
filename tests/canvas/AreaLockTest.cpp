/*
 * Checks the area lock of the colouring canvas, which confines painting to the region around the
 * pressed pixel. Pages are drawn as rows of characters that a shared legend turns into outline
 * colours, and the resulting mask or canvas is compared with rows of the same kind. The rows are
 * listed from the top while y counts from the bottom, so y = 2 on a page of three rows is the
 * first string. A mask has to be made before the strokes it is to confine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/ColoringBookCanvas.h"
#include "tests/canvas/RegionTestSupport.h"

namespace crayvelle::test {
namespace {

// The two greys lie on either side of the matching limit seen from white: 128 is 127 away and is
// taken, 126 is 129 away and is not.
const Legend& OutlineLegend() {
    static const Legend legend{{'.', {0, 0, 0, 0}},
                               {'K', {0, 0, 0, 255}},
                               {'W', {255, 255, 255, 255}},
                               {'g', {128, 128, 128, 255}},
                               {'d', {126, 126, 126, 255}}};
    return legend;
}

TEST(AreaLock, MarksTheRegionAroundThePressedPixel) {
    struct Case {
        const char* name;
        std::vector<std::string> outline;
        int x, y;
        std::vector<std::string> locked;
    };
    // In the second case 126 stays out although it is only 2 away from the 128 beside it, so every
    // pixel is compared with the pressed one and not with its neighbour. In the last case not even
    // the pressed pixel is marked.
    const Case cases[] = {
        {"transparent inside, opaque black lines",
         {"KKKKKK", "K....K", "K..K.K", "KKKKKK"},
         1, 1,
         {"......", ".####.", ".##.#.", "......"}},
        {"white region takes grey 128, and white beyond it, but not grey 126",
         {"WWWd", "WWgd", "ddgW"},
         0, 2,
         {"###.", "###.", "..##"}},
        {"press on a printed line marks the connected line only",
         {"K...K", "K...K", "KKKKK", "....."},
         0, 3,
         {"#...#", "#...#", "#####", "....."}},
        {"pressed pixel without a matching neighbour marks nothing",
         {"KKK", "K.K", "KKK"},
         1, 1,
         {"...", "...", "..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColoringBookCanvas page = PageWithOutline(c.outline, OutlineLegend());
        // The mask starts full of 9s, so any byte the call fails to overwrite shows up in the
        // checks below.
        page.lockMaskPixels.assign(page.lockMaskPixels.size(), 9);
        page.CreateAreaLockMask(c.x, c.y);
        EXPECT_EQ(LockRows(page), c.locked);
        EXPECT_TRUE(OnlyLockBytesSet(page.lockMaskPixels));
    }
}

TEST(AreaLock, LeavesTheCanvasAlone) {
    ColoringBookCanvas page = PageWithOutline({"K..", "K.."}, OutlineLegend());
    const Bytes before = page.pixels;
    page.CreateAreaLockMask(2, 0);
    EXPECT_EQ(page.pixels, before);
}

TEST(AreaLock, StrokeDraggedAcrossALineLeavesTheNextRegionUnchanged) {
    ColoringBookCanvas page = PageWithOutline({"...K...", "...K...", "...K..."}, OutlineLegend());
    page.paintColor = {0, 0, 255, 255};
    page.brushSize = 2;

    page.CreateAreaLockMask(1, 1);
    page.DrawCircle(1, 1);
    // The stroke runs over the printed line at x = 3 and ends in the right-hand region, where the
    // mask blocks it.
    page.DrawLine({1, 1}, {6, 1});
    page.DrawCircle(6, 1);
    EXPECT_TRUE(PixelsMatchRows(page.pixels, 7, {"BBBWWWW", "BBBWWWW", "BBBWWWW"}));

    // The new mask replaces the old one: now columns 4 to 6 take paint, and the blue on the left
    // stays as it was.
    page.CreateAreaLockMask(5, 1);
    page.DrawCircle(5, 1);
    EXPECT_TRUE(PixelsMatchRows(page.pixels, 7, {"BBBWBBB", "BBBWBBB", "BBBWBBB"}));
}

}  // namespace
}  // namespace crayvelle::test
