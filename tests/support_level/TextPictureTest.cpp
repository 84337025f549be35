// The app's own words drawn with its font: each glyph's pixels at its place, dot by dot, and
// lines broken as WrapText breaks them.
#include <gtest/gtest.h>

#include "support/TextPicture.h"

namespace crayvelle {
namespace {

// A font of every cell blank but "A"'s (index 33), whose top-left pixel alone is inked.
Texture OneDotFont() {
    Texture font(95 * 6, 7);
    font.WritePixel(33 * 6, 6, {1, 2, 3, 255});
    return font;
}

TEST(TextPicture, DrawsEachGlyphPixelAsABlockAtItsCell) {
    const Texture font = OneDotFont();
    const Texture picture = TextPicture(font, "bA", 10, 2);
    EXPECT_EQ(picture.Width(), 2 * 6 * 2);
    EXPECT_EQ(picture.Height(), 7 * 2);
    const int top = picture.Height() - 1;
    for (int x = 0; x < picture.Width(); ++x)
        for (int y = 0; y < picture.Height(); ++y) {
            const bool inked = (x == 12 || x == 13) && (y == top || y == top - 1);
            EXPECT_EQ(picture.ReadPixel(x, y).a, inked ? 255 : 0) << x << "," << y;
        }
}

TEST(TextPicture, BreaksLinesAndShowsUnknownCharactersAsAQuestionMark) {
    Texture font(95 * 6, 7);
    font.WritePixel(('?' - 32) * 6, 6, {1, 2, 3, 255});
    const Texture picture = TextPicture(font, "ab \xc3", 2, 1);
    EXPECT_EQ(picture.Height(), 9 + 7) << "two lines";
    EXPECT_EQ(picture.ReadPixel(0, picture.Height() - 1 - 9).a, 255) << "the second line's first character";
}

}  // namespace
}  // namespace crayvelle
