#pragma once
// A straightforward transcription of the breadth-first bucket search: two first-in first-out
// queues of int and a new zeroed four-byte-per-pixel visited map per call, one pixel at a
// time. The shipped fills must give the same bytes; the benchmarks run it for comparison.
#include <cstdint>
#include <cstdlib>
#include <queue>

#include "canvas/ColoringBookCanvas.h"

namespace crayvelle::test {

enum class ReferenceSearch { ColorFill, PatternFill, AreaLock };

// The start must lie on the canvas. `judgeOnMask` picks maskPixels instead of pixels.
inline void ReferenceFloodFill(ColoringBookCanvas& canvas, ReferenceSearch search, bool judgeOnMask, int x, int y) {
    const int width = canvas.texWidth;
    const int height = canvas.texHeight;
    const Bytes& judged = judgeOnMask ? canvas.maskPixels : canvas.pixels;
    const int startIndex = 4 * (y * width + x);
    const std::uint8_t s[4] = {judged[startIndex], judged[startIndex + 1], judged[startIndex + 2],
                               judged[startIndex + 3]};
    const PixelColor paint = canvas.paintColor;
    if (search == ReferenceSearch::ColorFill && s[0] == paint.r && s[1] == paint.g && s[2] == paint.b &&
        s[3] == paint.a)
        return;

    std::queue<int> qx;
    std::queue<int> qy;
    qx.push(x);
    qy.push(y);
    canvas.lockMaskPixels = Bytes(static_cast<std::size_t>(width) * height * 4);
    LockMask& visited = canvas.lockMaskPixels;

    auto matches = [&](int index) {
        for (int c = 0; c < 4; ++c)
            if (std::abs(int{judged[index + c]} - int{s[c]}) > 128) return false;
        return true;
    };
    auto paintPattern = [&](int px, int py) {
        const int index = 4 * (py * width + px);
        if (canvas.useLockArea && visited[index] != 1) return;
        const int w = canvas.customPatternWidth;
        const int k = 4 * ((py % w) + (px % w) * w) % static_cast<int>(canvas.patternBrushBytes.size());
        for (int c = 0; c < 4; ++c) canvas.pixels[index + c] = canvas.patternBrushBytes[k + c];
    };

    while (!qx.empty()) {
        const int px = qx.front();
        const int py = qy.front();
        qx.pop();
        qy.pop();
        const int neighbours[4][2] = {{px, py - 1}, {px + 1, py}, {px - 1, py}, {px, py + 1}};
        for (const auto& n : neighbours) {
            const int nx = n[0];
            const int ny = n[1];
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            const int index = 4 * (ny * width + nx);
            if (visited[index] != 0 || !matches(index)) continue;
            qx.push(nx);
            qy.push(ny);
            if (search == ReferenceSearch::ColorFill) {
                canvas.pixels[index] = paint.r;
                canvas.pixels[index + 1] = paint.g;
                canvas.pixels[index + 2] = paint.b;
                canvas.pixels[index + 3] = paint.a;
            } else if (search == ReferenceSearch::PatternFill) {
                paintPattern(px, py);
            }
            visited[index] = 1;
        }
    }
}

// The lock byte per pixel of the outline region around (x, y) of a width × height outline.
inline Bytes ReferenceRegionAround(const Bytes& outline, int width, int height, int x, int y) {
    ColoringBookCanvas page;
    page.texWidth = width;
    page.texHeight = height;
    page.maskPixels = outline;
    ReferenceFloodFill(page, ReferenceSearch::AreaLock, true, x, y);
    return page.lockMaskPixels;
}

}  // namespace crayvelle::test
