// The app's own words drawn with its font: each glyph's pixels at its place, dot by dot, and
// lines broken as WrapText breaks them.
#include <gtest/gtest.h>

#include "support/TextPicture.h"

#include <string>
#include <vector>

#include "tests/support/CanvasStrings.h"

namespace crayvelle {
namespace {

using test::CanvasFromRows;
using test::PixelsMatch;
using test::StringCanvas;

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

TEST(TextPicture, IsAtLeastTheColumnsAskedForWithTheTextAtTheLeft) {
    const Texture font = OneDotFont();
    const Texture shortText = TextPicture(font, "A", 10, 2, 8);
    EXPECT_EQ(shortText.Width(), 8 * 6 * 2);
    EXPECT_EQ(shortText.ReadPixel(0, shortText.Height() - 1).a, 255);
    EXPECT_EQ(TextPicture(font, "AAAAAAAAA", 10, 2, 8).Width(), 9 * 6 * 2) << "a longer text is as wide as it is";
}

TEST(TextPicture, BreaksLinesAndShowsUnknownCharactersAsAQuestionMark) {
    Texture font(95 * 6, 7);
    font.WritePixel(('?' - 32) * 6, 6, {1, 2, 3, 255});
    const Texture picture = TextPicture(font, "ab \xc3", 2, 1);
    EXPECT_EQ(picture.Height(), 9 + 7) << "two lines";
    EXPECT_EQ(picture.ReadPixel(0, picture.Height() - 1 - 9).a, 255) << "the second line's first character";
}

// A font of blank cells but "A" and "B", drawn from rows of a string canvas at one pixel a dot.
Texture TwoGlyphFont() {
    const std::vector<std::string> rows = {"KKKKK.K....", "K...K.K....", "K...K.KKK..", "KKKKK.K..K.",
                                           "K...K.K..K.", "K...K.K..K.", "K...K.KKKK."};
    const StringCanvas glyphs = CanvasFromRows(rows);
    Texture font(95 * 6, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 11; ++x) {
            const std::size_t at = 4 * (static_cast<std::size_t>(y) * 11 + static_cast<std::size_t>(x));
            font.WritePixel(('A' - 32) * 6 + x, y, {glyphs.bytes[at], glyphs.bytes[at + 1], glyphs.bytes[at + 2], glyphs.bytes[at + 3]});
        }
    return font;
}

// Rows of the expected picture at one pixel a dot, top first, each pixel a dot × dot block.
std::vector<std::string> Scaled(const std::vector<std::string>& rows, int dot) {
    std::vector<std::string> scaled;
    for (const std::string& row : rows) {
        std::string wide;
        for (char c : row) wide += std::string(static_cast<std::size_t>(dot), c);
        for (int i = 0; i < dot; ++i) scaled.push_back(wide);
    }
    return scaled;
}

struct Written {
    const char* text;
    std::size_t columns;
    int dot;
    std::vector<std::string> rows;
};

// "AB AZ" on lines of 3 is "AB" then "AZ", the blank Z a gap; "BA" at three pixels a dot.
const Written kWritten[] = {
    {"AB AZ", 3, 1, {"KKKKK.K.....", "K...K.K.....", "K...K.KKK...", "KKKKK.K..K..", "K...K.K..K..",
                     "K...K.K..K..", "K...K.KKKK..", "............", "............", "KKKKK.......",
                     "K...K.......", "K...K.......", "KKKKK.......", "K...K.......", "K...K.......",
                     "K...K......."}},
    {"BA", 10, 3, {"K.....KKKKK.", "K.....K...K.", "KKK...K...K.", "K..K..KKKKK.", "K..K..K...K.",
                   "K..K..K...K.", "KKKK..K...K."}},
};

TEST(TextPicture, WritesWholeGlyphsInWrappedLinesAtTheDotsSize) {
    const Texture font = TwoGlyphFont();
    for (const Written& c : kWritten) {
        const Texture picture = TextPicture(font, c.text, c.columns, c.dot);
        const StringCanvas expected = CanvasFromRows(Scaled(c.rows, c.dot));
        ASSERT_EQ(picture.Width(), expected.width) << c.text;
        ASSERT_EQ(picture.Height(), expected.height) << c.text;
        EXPECT_TRUE(PixelsMatch({picture.Bytes().begin(), picture.Bytes().end()}, expected.bytes, expected.width)) << c.text;
    }
}

}  // namespace
}  // namespace crayvelle
