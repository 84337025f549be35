// The canvas texture takes the rectangle the tools changed, and the whole canvas when asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "canvas/ColoringBookCanvas.h"
#include "tests/canvas/StampTestSupport.h"

namespace crayvelle::test {

namespace {

constexpr PixelColor kWhite{255, 255, 255, 255};
constexpr PixelColor kRed{255, 0, 0, 255};

// A 4 × 3 white canvas whose texture shows it, then pixels (1, 1) and (3, 2) painted red
// behind the texture's back.
ColoringBookCanvas PaintedBehindTexture() {
    ColoringBookCanvas canvas = MakeCanvas(4, 3, kWhite);
    canvas.tex = std::make_shared<Texture>(4, 3);
    // Uploaded before the pixels change, so the texture holds plain white and any red seen in it
    // must come from a later upload.
    canvas.UploadCanvas();
    for (auto [x, y] : {std::pair{1, 1}, std::pair{3, 2}}) {
        // Four bytes a pixel and four pixels a row: (1, 1) starts at byte 20 and (3, 2) at byte
        // 44. Clearing green and blue is enough to turn white into red.
        std::uint8_t* p = &canvas.pixels[4 * (y * 4 + x)];
        p[1] = p[2] = 0;
    }
    return canvas;
}

PixelColor Shown(const ColoringBookCanvas& canvas, int x, int y) { return canvas.tex->ReadPixel(x, y); }

}  // namespace

TEST(CanvasUpload, TheChangedRectangleGoesOverAndNothingElse) {
    ColoringBookCanvas canvas = PaintedBehindTexture();
    const std::uint64_t before = canvas.tex->Revision();
    // The rectangle covers x and y from 1 to 2, so it takes in the first red pixel and stops one
    // column short of the second.
    canvas.UploadCanvas(PixelRect{1, 1, 2, 2});
    EXPECT_EQ(Shown(canvas, 1, 1), kRed);
    EXPECT_EQ(Shown(canvas, 3, 2), kWhite) << "outside the rectangle the texture keeps its bytes";
    // The revision has to grow with a partial upload too, not only with a whole one.
    EXPECT_GT(canvas.tex->Revision(), before);
}

TEST(CanvasUpload, WholeCanvasAndRectanglesPastTheEdgeStayCorrect) {
    ColoringBookCanvas whole = PaintedBehindTexture();
    whole.UploadCanvas();
    EXPECT_TRUE(std::equal(whole.pixels.begin(), whole.pixels.end(), whole.tex->Bytes().begin()));
    ColoringBookCanvas past = PaintedBehindTexture();
    // The rectangle starts below the canvas and ends beyond its right and top edges. It still
    // covers both changed pixels, so after clipping the whole texture must equal the canvas.
    past.UploadCanvas(PixelRect{1, -5, 9, 9});
    EXPECT_TRUE(std::equal(past.pixels.begin(), past.pixels.end(), past.tex->Bytes().begin()));
}

TEST(CanvasUpload, AFrameUploadsWhatTheStampsReported) {
    ColoringBookCanvas canvas = PaintedBehindTexture();
    canvas.brushSize = 1;
    canvas.paintColor = kRed;
    // The stamp reports only its own surroundings. Pixel (3, 2) was changed without any report, so
    // the frame's upload must leave it white in the texture.
    canvas.DrawCircle(1, 1);
    canvas.textureNeedsUpdate = true;
    canvas.UpdateTexture();
    EXPECT_EQ(Shown(canvas, 1, 1), kRed);
    EXPECT_EQ(Shown(canvas, 3, 2), kWhite) << "the unreported pixel waits for a whole upload";
}

}  // namespace crayvelle::test
