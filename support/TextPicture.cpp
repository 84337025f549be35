/*
 * Wraps the text, sizes a picture to its longest line, then copies the glyphs in one character at
 * a time. Rows count upwards from the bottom, so lines and glyph rows are placed by subtracting
 * from a top row.
 */
#include "support/TextPicture.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "support/WrappedText.h"

namespace crayvelle {

namespace {

constexpr int kCellWidth = 6;
constexpr int kCellHeight = 7;
// Glyph height plus a gap of two rows.
constexpr int kLineHeight = 9;
constexpr char kFirst = ' ', kLast = '~';

std::vector<std::string> Lines(const std::string& text, std::size_t columns) {
    std::vector<std::string> lines;
    std::istringstream wrapped(WrapText(text, columns));
    for (std::string line; std::getline(wrapped, line);) lines.push_back(line);
    return lines;
}

// Bytes outside ASCII fail this test whether char is signed or not, so a UTF-8 letter of two bytes
// shows as two question marks.
int GlyphIndex(char c) { return c >= kFirst && c <= kLast ? c - kFirst : '?' - kFirst; }

// Copies one glyph's pixels, each as a dot × dot block, with its top-left corner at (x, top).
void DrawGlyph(const Texture& font, Texture& picture, char c, int x, int top, int dot) {
    const int cell = GlyphIndex(c) * kCellWidth;
    // The cell's last column is not copied; it stays as the gap between letters.
    for (int gy = 0; gy < kCellHeight; ++gy)
        for (int gx = 0; gx < kCellWidth - 1; ++gx) {
            const PixelColor ink = font.ReadPixel(cell + gx, font.Height() - 1 - gy);
            if (ink.a == 0) continue;
            for (int by = 0; by < dot; ++by)
                for (int bx = 0; bx < dot; ++bx) picture.WritePixel(x + gx * dot + bx, top - gy * dot - by, ink);
        }
}

}  // namespace

Texture TextPicture(const Texture& font, const std::string& text, std::size_t columns, int dot, std::size_t leastColumns) {
    const std::vector<std::string> lines = Lines(text, columns);
    // At least one column here and one row below, so an empty text still gives a picture with a
    // real size.
    std::size_t longest = std::max<std::size_t>(1, leastColumns);
    for (const std::string& line : lines) longest = std::max(longest, line.size());
    const int rows = std::max<int>(1, static_cast<int>(lines.size()));
    // The last line needs no gap under it, hence the 2: two lines at dot 3 are (2 * 9 - 2) * 3 =
    // 48 pixels high.
    Texture picture(static_cast<int>(longest) * kCellWidth * dot, (rows * kLineHeight - 2) * dot);
    for (std::size_t l = 0; l < lines.size(); ++l)
        for (std::size_t i = 0; i < lines[l].size(); ++i)
            DrawGlyph(font, picture, lines[l][i], static_cast<int>(i) * kCellWidth * dot,
                      picture.Height() - 1 - static_cast<int>(l) * kLineHeight * dot, dot);
    picture.Apply();
    return picture;
}

}  // namespace crayvelle
