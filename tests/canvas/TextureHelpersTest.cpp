/*
 * Checks the static image helpers that copy, resize, rotate and flip a texture. Test images are
 * written as rows of letters, turned into textures, passed through a helper and compared with
 * expected rows, top row first. The helpers return a new image and leave their input alone, so
 * calls can be chained. The filter mode of the source decides how a resize samples, which is why a
 * copy has to carry it along.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "canvas/ColoringBookCanvas.h"
#include "platform/Texture.h"
#include "tests/support/CanvasStrings.h"

namespace crayvelle::test {
namespace {

using Canvas = ColoringBookCanvas;

// Letters a…z are distinct opaque colours, '.' is transparent black.
const Legend& Letters() {
    // Built once, on first use. Red alone separates the letters, going from 5 for 'a' to 230 for
    // 'z' in steps of 9, and no channel leaves the range of a byte.
    static const Legend legend = [] {
        Legend l{{'.', {0, 0, 0, 0}}};
        for (char ch = 'a'; ch <= 'z'; ++ch) {
            const int i = ch - 'a';
            l[ch] = {std::uint8_t(9 * i + 5), std::uint8_t(250 - 7 * i), std::uint8_t(3 * i), 255};
        }
        return l;
    }();
    return legend;
}

Texture ImageFromRows(const std::vector<std::string>& rowsTopToBottom, FilterMode filter = FilterMode::Bilinear,
                      TextureFormat format = TextureFormat::RGBA32) {
    StringCanvas canvas = CanvasFromRows(rowsTopToBottom, Letters());
    Texture image(canvas.width, canvas.height, format, false);
    image.LoadRawTextureData(canvas.bytes);
    image.filterMode = filter;
    return image;
}

// A copy and not a view, so bytes taken before a call can be compared with those after it.
Bytes BytesOf(const Texture& image) {
    return Bytes(image.Bytes().begin(), image.Bytes().end());
}

// Widened to int, so that a failed comparison prints numbers instead of characters.
std::array<int, 4> Rgba(PixelColor c) {
    return {c.r, c.g, c.b, c.a};
}

// The width and height are those expected of the result, given a source 3 wide and 2 high.
struct HelperCase {
    const char* name;
    std::function<TexturePtr(const Texture&)> run;
    int width;
    int height;
};

TEST(TextureHelpers, EachReturnsANewRgbaImageWithMipmapsAndLeavesTheInput) {
    const HelperCase cases[] = {
        {"duplicate", [](const Texture& t) { return Canvas::DuplicateTexture(t); }, 3, 2},
        {"resize", [](const Texture& t) { return Canvas::ResizeTexture(t, 5, 7); }, 5, 7},
        {"rotate", [](const Texture& t) { return Canvas::RotateTexture(t, 30.0f); }, 3, 2},
        {"flip left to right", [](const Texture& t) { return Canvas::FlipTexture(t, false); }, 3, 2},
        {"flip top to bottom", [](const Texture& t) { return Canvas::FlipTexture(t, true); }, 3, 2},
    };
    for (const HelperCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Texture source = ImageFromRows({"abc", "def"});
        const Bytes before = BytesOf(source);
        TexturePtr result = c.run(source);
        // Stops here on null, since the lines below read through the pointer.
        ASSERT_NE(result, nullptr);
        EXPECT_NE(result.get(), &source);
        EXPECT_EQ(result->Width(), c.width);
        EXPECT_EQ(result->Height(), c.height);
        EXPECT_EQ(result->Format(), TextureFormat::RGBA32);
        EXPECT_TRUE(result->HasMipmaps());
        EXPECT_EQ(BytesOf(source), before);
    }
}

TEST(DuplicateTexture, OnePixelKeepsItsColour) {
    const Texture source = ImageFromRows({"q"});
    TexturePtr copy = Canvas::DuplicateTexture(source);
    EXPECT_EQ(copy->Width(), 1);
    EXPECT_EQ(copy->Height(), 1);
    EXPECT_EQ(Rgba(copy->ReadPixel(0, 0)), Rgba(Letters().at('q')));
}

// The source format has no alpha channel, so the copy has to supply 255. The letters are opaque,
// which lets the same legend check it.
TEST(DuplicateTexture, OpaqueRgbSourceBecomesRgbaWithFullAlpha) {
    const Texture source = ImageFromRows({"ab", "cd"}, FilterMode::Bilinear, TextureFormat::RGB24);
    TexturePtr copy = Canvas::DuplicateTexture(source);
    EXPECT_EQ(copy->Format(), TextureFormat::RGBA32);
    EXPECT_TRUE(PixelsMatchRows(BytesOf(*copy), 2, {"ab", "cd"}, Letters()));
}

// Equal resized bytes show that the filter is in use on the copy and not just stored. The spray
// stamp needs this, as its source is duplicated before it is resized.
TEST(DuplicateTexture, CopyKeepsTheSourceFilterSoItResizesTheSameWay) {
    for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
        const Texture source = ImageFromRows({"ab", "cd"}, filter);
        TexturePtr copy = Canvas::DuplicateTexture(source);
        EXPECT_EQ(copy->filterMode, filter);
        EXPECT_EQ(BytesOf(*Canvas::ResizeTexture(*copy, 5, 3)), BytesOf(*Canvas::ResizeTexture(source, 5, 3)));
    }
}

TEST(ResizeTexture, PointSourceTakesTheNearestTexel) {
    struct Case {
        std::vector<std::string> source;
        int targetX;
        int targetY;
        std::vector<std::string> expected;
    };
    // The centre of each target pixel is scaled to the source and its fraction dropped. From 4 to
    // 2 wide, the centres 0.5 and 1.5 become 1 and 3, which picks b and d. From two rows to one,
    // 0.5 becomes 1, the upper row, so the last case gives "abb".
    const Case cases[] = {
        {{"ab", "cd"}, 4, 4, {"aabb", "aabb", "ccdd", "ccdd"}},
        {{"abcd", "efgh", "ijkl", "mnop"}, 2, 2, {"bd", "jl"}},
        {{"ab", "cd"}, 3, 1, {"abb"}},
    };
    for (const Case& c : cases) {
        const Texture source = ImageFromRows(c.source, FilterMode::Point);
        TexturePtr resized = Canvas::ResizeTexture(source, c.targetX, c.targetY);
        ASSERT_EQ(resized->Width(), c.targetX);
        ASSERT_EQ(resized->Height(), c.targetY);
        EXPECT_TRUE(PixelsMatchRows(BytesOf(*resized), c.targetX, c.expected, Letters()));
    }
}

TEST(ResizeTexture, BilinearSourceBlendsAtPixelCentres) {
    Texture row(2, 1);
    row.WritePixels(std::vector<PixelColor>{{0, 0, 0, 255}, {255, 255, 255, 255}});
    TexturePtr wide = Canvas::ResizeTexture(row, 4, 1);
    // Target centres fall at -0.25, 0.25, 0.75 and 1.25 between the two source centres. The outer
    // two are held at the edge colours, and the inner two give 63.75 and 191.25, rounded to 64 and
    // 191.
    const int expected[] = {0, 64, 191, 255};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(wide->ReadPixel(x, 0).r, expected[x]) << "x = " << x;

    Texture square(2, 2);
    // The single target centre lies in the middle of all four pixels, so red is their mean: (0 +
    // 100 + 200 + 40) / 4 = 85.
    square.WritePixels(std::vector<PixelColor>{{0, 0, 0, 255}, {100, 0, 0, 255}, {200, 0, 0, 255}, {40, 0, 0, 255}});
    TexturePtr one = Canvas::ResizeTexture(square, 1, 1);
    EXPECT_EQ(one->ReadPixel(0, 0).r, 85);
}

// Width and height differ and some pixels are transparent, so swapped axes or a centre off by one
// would show.
TEST(RotateTexture, ZeroDegreesIsAnIdenticalCopy) {
    const std::vector<std::string> rows{"abcdefg", "hijklmn", "opqrstu", "vwxyzab", "c.d.e.f"};
    const Texture source = ImageFromRows(rows);
    EXPECT_TRUE(PixelsMatchRows(BytesOf(*Canvas::RotateTexture(source, 0.0f)), 7, rows, Letters()));
}

TEST(RotateTexture, QuarterTurnsReadTheStatedSourcePixels) {
    // The turn is about pixel (2, 2), half of 4, which therefore keeps its colour. Pixel (0, 0)
    // would be read from (0, 4), above the top row 3, and comes out transparent.
    const Texture four = ImageFromRows({"abcd", "efgh", "ijkl", "mnop"});
    TexturePtr fourTurned = Canvas::RotateTexture(four, 90.0f);
    EXPECT_EQ(Rgba(fourTurned->ReadPixel(0, 0)), Rgba(PixelColor{0, 0, 0, 0}));
    EXPECT_EQ(Rgba(fourTurned->ReadPixel(2, 2)), Rgba(four.ReadPixel(2, 2)));

    // Half of 5 cut to a whole number is also 2, which is the true middle here, so the whole
    // square maps onto itself.
    const Texture five = ImageFromRows({"abcde", "fghij", "klmno", "pqrst", "uvwxy"});
    TexturePtr fiveTurned = Canvas::RotateTexture(five, 90.0f);
    // The bottom middle pixel moves to the right middle.
    EXPECT_EQ(Rgba(fiveTurned->ReadPixel(4, 2)), Rgba(five.ReadPixel(2, 0)));
    EXPECT_EQ(Rgba(fiveTurned->ReadPixel(2, 2)), Rgba(five.ReadPixel(2, 2)));
    // The bottom-right corner's source row lands just below 0, which truncation toward zero reads as row 0.
    EXPECT_EQ(Rgba(fiveTurned->ReadPixel(4, 0)), Rgba(five.ReadPixel(0, 0)));
}

// The turn is about (10, 10). Corner (0, 0) lies 10 away on both axes, and at 40 degrees one
// source coordinate is 10 - 10 * (0.766 + 0.643), about -4. That is outside the image, so the
// corner stays transparent. The centre pixel is read from itself.
TEST(RotateTexture, TiltedSquareLeavesItsCornersTransparent) {
    for (float angle : {40.0f, -40.0f}) {
        SCOPED_TRACE(std::to_string(angle) + " degrees");
        Texture source(20, 20);
        source.WritePixels(std::vector<PixelColor>(400, PixelColor{200, 100, 50, 255}));
        TexturePtr turned = Canvas::RotateTexture(source, angle);
        for (auto [x, y] : {std::array{0, 0}, {19, 0}, {0, 19}, {19, 19}})
            EXPECT_EQ(turned->ReadPixel(x, y).a, 0) << "corner (" << x << ", " << y << ")";
        EXPECT_EQ(Rgba(turned->ReadPixel(10, 10)), Rgba(PixelColor{200, 100, 50, 255}));
    }
}

// True reverses the order of the rows and false the order within each row. A middle row or column
// stays in place, as "cd" does among three rows.
TEST(FlipTexture, MirrorsAcrossTheChosenAxis) {
    struct Case {
        const char* name;
        std::vector<std::string> source;
        bool upSideDown;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"left to right", {"abc", "def"}, false, {"cba", "fed"}},
        {"width 1 unchanged", {"a", "b", "c"}, false, {"a", "b", "c"}},
        {"top to bottom of 2 x 3", {"ab", "cd", "ef"}, true, {"ef", "cd", "ab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Texture source = ImageFromRows(c.source);
        TexturePtr flipped = Canvas::FlipTexture(source, c.upSideDown);
        EXPECT_TRUE(PixelsMatchRows(BytesOf(*flipped), source.Width(), c.expected, Letters()));
    }
}

// The rows have no symmetry in either direction, so two flips that did nothing would also pass
// here; the test above shows that a single flip moves pixels.
TEST(FlipTexture, TwiceGivesBackTheSource) {
    const std::vector<std::string> rows{"ab.c", "d.ef", "ghij"};
    const Texture source = ImageFromRows(rows);
    for (bool upSideDown : {false, true}) {
        TexturePtr twice = Canvas::FlipTexture(*Canvas::FlipTexture(source, upSideDown), upSideDown);
        EXPECT_TRUE(PixelsMatchRows(BytesOf(*twice), 4, rows, Letters()));
    }
}

}  // namespace
}  // namespace crayvelle::test
