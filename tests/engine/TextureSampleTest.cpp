// Sampling a texture, as the renderer scales pictures and draws the canvas.
#include <gtest/gtest.h>

#include "platform/Texture.h"

namespace crayvelle {
namespace {

// 5 x 3 texels that all differ, opaque.
Texture Texels(FilterMode filter, bool clamp) {
    Texture texture(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            texture.WritePixel(x, y, {static_cast<std::uint8_t>(50 * x), static_cast<std::uint8_t>(100 * y), 7, 255});
    texture.filterMode = filter;
    texture.clamp = clamp;
    return texture;
}

struct Mode {
    FilterMode filter;
    bool clamp;
};
const Mode kModes[] = {{FilterMode::Point, true}, {FilterMode::Point, false}, {FilterMode::Bilinear, true},
                       {FilterMode::Bilinear, false}};

TEST(TextureSampleTest, ATexelCentreGivesThatTexelInEveryMode) {
    for (const Mode& mode : kModes) {
        const Texture texture = Texels(mode.filter, mode.clamp);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y) + (mode.clamp ? " clamped" : " wrapped"));
                // The centre as a scaled picture reaches it: a pixel centre over the width.
                const float u = (x + 0.5f) / 5, v = (y + 0.5f) / 3;
                EXPECT_EQ(texture.Sample(u, v), texture.ReadPixel(x, y));
                const SampleTap across = texture.TapAcross(u), up = texture.TapUp(v);
                EXPECT_EQ(across.weight, 0);
                EXPECT_EQ(up.weight, 0);
            }
    }
}

TEST(TextureSampleTest, BilinearBlendsNeighboursAndEdgesClampOrWrap) {
    struct Case {
        const char* what;
        bool clamp;
        float u, v;
        PixelColor expected;
    };
    const Case cases[] = {
        // Halfway between texels 1 and 2 of the bottom row: the rounded mean.
        {"between two texels", true, 0.4f, 0.5f / 3, {75, 0, 7, 255}},
        {"three quarters of the way from the first texel", true, 0.25f, 0.5f / 3, {38, 0, 7, 255}},
        {"between two rows", true, 0.1f, 1.0f / 3, {0, 50, 7, 255}},
        // Left of the first centre: clamped, it stays the first texel; wrapped, it mixes in the last.
        {"left edge, clamped", true, 0.0f, 0.5f / 3, {0, 0, 7, 255}},
        {"left edge, wrapped", false, 0.0f, 0.5f / 3, {100, 0, 7, 255}},
        {"beyond the top, clamped", true, 0.1f, 1.5f, {0, 200, 7, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Texels(FilterMode::Bilinear, c.clamp).Sample(c.u, c.v), c.expected);
    }
}

}  // namespace
}  // namespace crayvelle
