/*
 * Gives canvas tests a fixed starting picture and control over chance. A test builds a canvas with
 * MakeCanvas, points its random source at a ScriptedRandom, runs a tool, then reads pixels back
 * and counts the recorded draws. The canvas keeps a pointer to that source, so the source must
 * live as long as the drawing goes on.
 */
#pragma once
// Small canvases and a random source whose every draw the test decides.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "canvas/ColoringBookCanvas.h"
#include "platform/RandomSource.h"

namespace crayvelle::test {

// Returns the scripted values in order, then repeats the cycle; records every requested range.
class ScriptedRandom : public RandomSource {
public:
    // The default cycle makes each draw 0. A cycle must not be empty once the script runs out,
    // since the position is taken modulo its size.
    explicit ScriptedRandom(std::vector<int> script = {}, std::vector<int> cycle = {0})
        : script(std::move(script)), cycle(std::move(cycle)) {}

    int Range(int minInclusive, int maxExclusive) override {
        ranges.emplace_back(minInclusive, maxExclusive);
        // With script {5, 6} and cycle {0, 1} the draws are 5, 6, 0, 1, 0: the fourth has next =
        // 3, so it reads cycle[(3 - 2) % 2].
        int value = next < script.size() ? script[next] : cycle[(next - script.size()) % cycle.size()];
        ++next;
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. A
        // value out of range fails the test but is still returned.
        EXPECT_TRUE(value >= minInclusive && value < maxExclusive)
            << "scripted value " << value << " outside [" << minInclusive << ", " << maxExclusive << ")";
        return value;
    }

    // One pair per draw in call order, so the size is also the number of draws.
    std::vector<std::pair<int, int>> ranges;

private:
    std::vector<int> script;
    std::vector<int> cycle;
    std::size_t next = 0;
};

// Expects whole pixels: the length must be a multiple of four.
inline void Fill(Bytes& bytes, PixelColor color) {
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        bytes[i] = color.r;
        bytes[i + 1] = color.g;
        bytes[i + 2] = color.b;
        bytes[i + 3] = color.a;
    }
}

// A blank canvas of the given size and colour, with the area lock off.
inline ColoringBookCanvas MakeCanvas(int width, int height, PixelColor fill) {
    ColoringBookCanvas canvas;
    canvas.texWidth = width;
    canvas.texHeight = height;
    canvas.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    Fill(canvas.pixels, fill);
    canvas.useLockArea = false;
    return canvas;
}

// Rows lie one after another from y = 0, so (3, 2) on a canvas 10 wide starts at byte 4 * 23 = 92.
// Coordinates are not checked.
inline PixelColor PixelAt(const ColoringBookCanvas& canvas, int x, int y) {
    const std::uint8_t* p = &canvas.pixels[4 * (static_cast<std::size_t>(y) * canvas.texWidth + x)];
    return {p[0], p[1], p[2], p[3]};
}

// Both buffers must have the same length. A pixel counts once, however many of its channels
// differ.
inline int CountChangedPixels(const Bytes& before, const Bytes& after) {
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); i += 4)
        if (before[i] != after[i] || before[i + 1] != after[i + 1] || before[i + 2] != after[i + 2] ||
            before[i + 3] != after[i + 3])
            ++changed;
    return changed;
}

}  // namespace crayvelle::test
