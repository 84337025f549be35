// What the main screen draws: the centred item large with its thumbnail, a colouring page's
// outline over its thumbnail, and an item without a picture in its plain colour.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "canvas/Base64.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "tests/chooser/ChooserRun.h"

namespace crayvelle {
namespace {

// Opens the main screen with a solid red picture saved for item 0 and reads pixels back from the
// last frame the engine drew. Open stores the preferences before it opens the scene, and the other
// helpers then find an item's screen rectangle and sample points inside it. The colouring test
// also loads the outline texture itself, to work out which screen pixels must show ink and which
// must show the thumbnail.
constexpr PixelColor kRed{255, 0, 0, 255};
constexpr PixelColor kWhite{255, 255, 255, 255};

// The buffer starts at zero, so setting red and alpha in each four-byte pixel gives 255, 0, 0,
// 255, which equals kRed.
std::string RedCanvas() {
    std::vector<std::uint8_t> bytes(1024 * 576 * 4, 0);
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        bytes[i] = 255;
        bytes[i + 3] = 255;
    }
    return EncodeBase64(bytes);
}

class MainScreenRenderTest : public ::testing::Test {
protected:
    void Open(bool paintingMenu) {
        run.preferences.SetInt("isPainting", paintingMenu ? 1 : 0);
        run.preferences.SetString(paintingMenu ? "PaintingList0" : "ColoringList0", RedCanvas());
        run.Open("MainScene");
        run.Idle(2);
    }
    Rect Drawn(const std::string& name) { return *run.engine->ScreenRectOf(*run.engine->FindLiveObject(name)); }
    PixelColor ScreenPixel(Vector2 p) {
        return run.engine->LastFrame().ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // The screen point showing texture coordinate (u, v) of an item's rectangle.
    static Vector2 At(Rect r, float u, float v) { return {r.x + u * r.width, r.y + v * r.height}; }

    test::ChooserRun run;
};

TEST_F(MainScreenRenderTest, TheCentredItemIsDrawnLargeWithItsThumbnailAndItsNeighbourSmallAndPlain) {
    Open(true);
    Rect centred = Drawn("Canvas0"), neighbour = Drawn("Canvas1");
    EXPECT_FLOAT_EQ(centred.width, 512 * 1.2f);
    EXPECT_FLOAT_EQ(centred.height, 288 * 1.2f);
    EXPECT_FLOAT_EQ(centred.x + centred.width / 2, 640);
    // Half of 512, the scale of an item off the centre. Centred at 1102 it spans 974 to 1230,
    // clear of the large item's right edge at 947.2.
    EXPECT_FLOAT_EQ(neighbour.width, 256);
    EXPECT_FLOAT_EQ(neighbour.x + neighbour.width / 2, 640 + 462);
    for (float u : {0.1f, 0.5f, 0.9f}) EXPECT_EQ(ScreenPixel(At(centred, u, 0.5f)), kRed) << "u = " << u;
    EXPECT_EQ(ScreenPixel(At(neighbour, 0.5f, 0.5f)), kWhite);
}

TEST_F(MainScreenRenderTest, AColouringPageShowsItsOutlineOverItsThumbnail) {
    Open(false);
    Rect page = Drawn("Page0");
    TexturePtr outline = run.textures.LoadTexture(CRAYVELLE_SOURCE_DIR "/assets/pages/page0.png");
    // Screen pixels whose texel and all its neighbours are ink, or are all see-through.
    auto uniform = [&](int tx, int ty, bool ink) {
        // On a page 614.4 pixels wide one screen pixel covers about 1.7 texels, so three texels on
        // each side keep filtering from mixing ink with paper.
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if ((outline->ReadPixel(tx + dx, ty + dy).a == 255) != ink) return false;
        return true;
    };
    std::optional<Vector2> inkSpot, paperSpot;
    // Four pixels in from the edge is over five texels at that size, so the three-texel margin
    // stays inside the texture.
    for (int y = static_cast<int>(page.y) + 4; y < page.y + page.height - 4 && !(inkSpot && paperSpot); ++y)
        for (int x = static_cast<int>(page.x) + 4; x < page.x + page.width - 4; ++x) {
            float u = (x + 0.5f - page.x) / page.width, v = (y + 0.5f - page.y) / page.height;
            int tx = static_cast<int>(u * 1024), ty = static_cast<int>(v * 576);
            if (!inkSpot && uniform(tx, ty, true)) inkSpot = Vector2{x + 0.5f, y + 0.5f};
            if (!paperSpot && uniform(tx, ty, false)) paperSpot = Vector2{x + 0.5f, y + 0.5f};
        }
    // Stops the test before an empty optional could be dereferenced.
    ASSERT_TRUE(inkSpot && paperSpot);
    PixelColor ink = ScreenPixel(*inkSpot);
    EXPECT_LT(ink.r, 64) << "the outline lies over the red thumbnail";
    EXPECT_EQ(ScreenPixel(*paperSpot), kRed);
}

}  // namespace
}  // namespace crayvelle
