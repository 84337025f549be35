/*
 * Turns a picture typed as text into the RGBA bytes of a canvas, and checks a buffer against such
 * a picture. CanvasFromRows looks each character up in a legend and flips the rows.
 * PixelsMatchRows builds its expected bytes that way and leaves the comparison to PixelsMatch,
 * whose gtest result describes the first difference.
 */
#pragma once
// Tiny canvases written as strings, one character a pixel, rows top to bottom as people
// view pictures. The canvas layout stores rows bottom to top; these helpers convert.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/PixelColor.h"

namespace crayvelle::test {

using Legend = std::map<char, PixelColor>;

// Built on the first call and shared by reference afterwards. A dot is a fully clear pixel.
inline const Legend& DefaultLegend() {
    static const Legend legend{
        {'W', {255, 255, 255, 255}}, {'K', {0, 0, 0, 255}},   {'R', {255, 0, 0, 255}},
        {'G', {0, 255, 0, 255}},     {'B', {0, 0, 255, 255}}, {'Y', {255, 255, 0, 255}},
        {'.', {0, 0, 0, 0}},
    };
    return legend;
}

struct StringCanvas {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
};

// Throws std::invalid_argument when a row's length differs from the first row's, and
// std::out_of_range for a character the legend lacks. No rows give a 0 by 0 canvas.
inline StringCanvas CanvasFromRows(const std::vector<std::string>& rowsTopToBottom,
                                   const Legend& legend = DefaultLegend()) {
    StringCanvas canvas;
    canvas.height = static_cast<int>(rowsTopToBottom.size());
    canvas.width = canvas.height ? static_cast<int>(rowsTopToBottom[0].size()) : 0;
    canvas.bytes.assign(static_cast<std::size_t>(canvas.width) * canvas.height * 4, 0);
    for (int row = 0; row < canvas.height; ++row) {
        const std::string& line = rowsTopToBottom[row];
        if (static_cast<int>(line.size()) != canvas.width) throw std::invalid_argument("ragged canvas rows");
        // Of three rows, row 0 lands at y = 2 and row 2 at y = 0.
        int y = canvas.height - 1 - row;
        for (int x = 0; x < canvas.width; ++x) {
            PixelColor c = legend.at(line[x]);
            std::uint8_t* p = &canvas.bytes[4 * (static_cast<std::size_t>(y) * canvas.width + x)];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return canvas;
}

inline std::string DescribePixel(const std::uint8_t* p) {
    std::ostringstream out;
    // Without the int casts the stream would print each byte as a character.
    out << "(" << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2]) << ", " << int(p[3]) << ")";
    return out.str();
}

// Compares a canvas-layout buffer with expected bytes and names the first wrong pixel,
// counting x from the left and y from the bottom.
inline ::testing::AssertionResult PixelsMatch(const std::vector<std::uint8_t>& actual,
                                              const std::vector<std::uint8_t>& expected, int width) {
    // Checked first, since the loop indexes both buffers by the length of actual.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure()
               << "buffer holds " << actual.size() << " bytes, expected " << expected.size();
    for (std::size_t i = 0; i < actual.size(); i += 4) {
        if (actual[i] == expected[i] && actual[i + 1] == expected[i + 1] && actual[i + 2] == expected[i + 2] &&
            actual[i + 3] == expected[i + 3])
            continue;
        // At a width of 4, byte offset 28 is pixel 7, reported as (3, 1).
        std::size_t pixel = i / 4;
        return ::testing::AssertionFailure()
               << "first wrong pixel (" << pixel % width << ", " << pixel / width << "): got "
               << DescribePixel(&actual[i]) << ", expected " << DescribePixel(&expected[i]);
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult PixelsMatchRows(const std::vector<std::uint8_t>& actual, int width,
                                                  const std::vector<std::string>& expectedRowsTopToBottom,
                                                  const Legend& legend = DefaultLegend()) {
    StringCanvas expected = CanvasFromRows(expectedRowsTopToBottom, legend);
    // Pictures of 2 by 3 and 3 by 2 pixels both take 24 bytes, so the size check in PixelsMatch
    // would not notice a wrong width.
    if (expected.width != width)
        return ::testing::AssertionFailure() << "expected rows are " << expected.width << " wide, canvas " << width;
    return PixelsMatch(actual, expected.bytes, width);
}

}  // namespace crayvelle::test
