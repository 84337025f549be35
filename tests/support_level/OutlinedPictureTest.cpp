// A picture in progress as the painting screen shows it: canvas on white, the outline blended over.
#include "support/OutlinedPicture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace crayvelle {
namespace {

std::vector<std::uint8_t> Pixels(std::initializer_list<PixelColor> colors) {
    std::vector<std::uint8_t> bytes;
    for (PixelColor c : colors) bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
    return bytes;
}

TEST(OutlinedPictureTest, TheCanvasLiesOnWhiteAndTheOutlineOverIt) {
    // Opaque red, half-transparent blue, clear, and a pixel the outline's black ink covers.
    const std::vector<std::uint8_t> canvas =
        Pixels({{255, 0, 0, 255}, {0, 0, 255, 128}, {9, 9, 9, 0}, {0, 255, 0, 255}});
    Texture outline(2, 2);
    outline.WritePixels(std::vector<PixelColor>{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 255}});
    EXPECT_EQ(OutlinedPicture(canvas, 2, 2, &outline).ReadPixels(),
              (std::vector<PixelColor>{{255, 0, 0, 255}, {127, 127, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}}));
    EXPECT_EQ(OutlinedPicture(canvas, 2, 2, nullptr).ReadPixel(1, 1), (PixelColor{0, 255, 0, 255}));
}

TEST(OutlinedPictureTest, SizesThatDoNotFitAreRefused) {
    const std::vector<std::uint8_t> canvas(2 * 2 * 4, 255);
    Texture wrongOutline(3, 2);
    EXPECT_THROW(OutlinedPicture(canvas, 2, 3, nullptr), std::invalid_argument);
    EXPECT_THROW(OutlinedPicture(canvas, 2, 2, &wrongOutline), std::invalid_argument);
}

}  // namespace
}  // namespace crayvelle
