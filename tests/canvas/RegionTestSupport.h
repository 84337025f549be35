#pragma once
// Canvases for the bucket, lock and history tests, written as rows of characters.
#include <cstdint>
#include <string>
#include <vector>

#include "canvas/ColoringBookCanvas.h"
#include "tests/support/CanvasStrings.h"

namespace crayvelle::test {

// A canvas whose pixels are drawn from rows (top row first).
inline ColoringBookCanvas CanvasWithPixels(const std::vector<std::string>& rows,
                                           const Legend& legend = DefaultLegend()) {
    StringCanvas drawn = CanvasFromRows(rows, legend);
    ColoringBookCanvas canvas;
    canvas.texWidth = drawn.width;
    canvas.texHeight = drawn.height;
    canvas.pixels = drawn.bytes;
    canvas.useLockArea = false;
    return canvas;
}

// A colouring page: the outline image from rows, a white canvas, the lock on and nothing locked open yet.
inline ColoringBookCanvas PageWithOutline(const std::vector<std::string>& outlineRows,
                                          const Legend& legend = DefaultLegend()) {
    StringCanvas outline = CanvasFromRows(outlineRows, legend);
    ColoringBookCanvas canvas;
    canvas.texWidth = outline.width;
    canvas.texHeight = outline.height;
    canvas.maskPixels = outline.bytes;
    canvas.pixels.assign(outline.bytes.size(), 255);
    canvas.lockMaskPixels.assign(outline.bytes.size(), 0);
    canvas.useLockArea = true;
    return canvas;
}

// The lock bytes as rows, top row first: '#' for 1, '.' for 0, '?' for any other value.
inline std::vector<std::string> LockRows(const ColoringBookCanvas& canvas) {
    std::vector<std::string> rows;
    for (int y = canvas.texHeight - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < canvas.texWidth; ++x) {
            std::uint8_t lock = canvas.lockMaskPixels[4 * (static_cast<std::size_t>(y) * canvas.texWidth + x)];
            row += lock == 1 ? '#' : lock == 0 ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// True when only the lock byte of each pixel's group was ever written.
inline bool OnlyLockBytesSet(const Bytes& mask) {
    for (std::size_t i = 0; i < mask.size(); ++i)
        if (i % 4 != 0 && mask[i] != 0) return false;
    return true;
}

}  // namespace crayvelle::test
