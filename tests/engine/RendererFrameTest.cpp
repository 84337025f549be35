/*
 * Renders complete frames without a window and compares single pixels with colours worked out by
 * hand or by a small blend formula. Each test loads a scene, from the test folder or from JSON
 * text written in place, gives its objects textures or geometry, runs a frame and reads pixels
 * back. Rows count from the bottom, both in the textures and in the frame. Textures are point
 * sampled, so exact colours can be expected, and changes made to the scene are checked only after
 * another frame has run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/MeshView.h"
#include "tests/engine/EngineTestSupport.h"

namespace crayvelle::test {
namespace {

// The same colour as the #336699 that the scenes below give their cameras: 51, 102 and 153. The
// expected blends are computed against it, so the two must be changed together.
constexpr PixelColor kBackground{0x33, 0x66, 0x99, 255};
constexpr PixelColor kOrange{255, 128, 0, 255};
constexpr PixelColor kYellow{255, 255, 0, 255};
constexpr PixelColor kBlack{0, 0, 0, 255};
constexpr PixelColor kClear{0, 0, 0, 0};
constexpr PixelColor kCyan{0, 255, 255, 255};

// The list starts with the bottom row and runs from left to right, so in a 2 by 2 texture the
// second entry is bottom right and the third top left.
TexturePtr PointTexture(int width, int height, const std::vector<PixelColor>& bottomUp) {
    auto texture = std::make_shared<Texture>(width, height);
    texture->filterMode = FilterMode::Point;
    texture->WritePixels(bottomUp);
    texture->Apply();
    return texture;
}

// A quad under the screen rectangle (in fractions of the output), in front of the camera,
// built as the canvas builds its own.
void CoverScreenPart(SceneObject& object, const Camera& camera, Rect part) {
    // The object must already have a MeshView. Its mesh is replaced entirely, and the corners are
    // fixed in world space for the camera's present position and size.
    auto& mesh = *object.Find<MeshView>()->mesh;
    float d = camera.nearPlane + 0.1f;
    auto w = static_cast<float>(camera.pixelWidth), h = static_cast<float>(camera.pixelHeight);
    // Fractions become output pixels: a width of 0.625 ends at pixel 800 of 1280, or at 400 of
    // 640.
    float x0 = part.x * w, y0 = part.y * h, x1 = (part.x + part.width) * w, y1 = (part.y + part.height) * h;
    mesh.Clear();
    mesh.vertices = {camera.ScreenToWorld({x0, y0, d}), camera.ScreenToWorld({x0, y1, d}),
                     camera.ScreenToWorld({x1, y1, d}), camera.ScreenToWorld({x1, y0, d})};
    mesh.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh.triangles = {0, 1, 2, 0, 2, 3};
}

// A point is given once and scaled to each output size, so the same table serves all of them.
struct Probe {
    const char* what;
    Vector2 reference;  // in reference pixels of 1280 x 720
    PixelColor expected;
};

class HeadlessFrame : public testing::TestWithParam<std::pair<int, int>> {};

// The board (outline material) covers the left half: paint red, green / blue, yellow with
// the outline's one opaque black texel over the top-right quarter. The white cover lies
// under the board's bottom edge and reaches past it to the right, but is sorted below it.
TEST_P(HeadlessFrame, ReadBackShowsBackgroundMeshesAndUiImages) {
    auto [width, height] = GetParam();
    Events events;
    TestEngine run(TestControllers(events), kTestScenesDir, width, height);
    Engine& engine = run.Load("RenderScreen");
    const Camera& camera = *engine.MainCamera();
    // The quads below are laid out from the camera's pixel size, so a wrong size would make every
    // later probe meaningless.
    ASSERT_EQ(camera.pixelWidth, width);
    SceneObject& board = run.Object("Board");
    // On 1280 by 720 the board ends at x 640 and its texels meet at (320, 360), so each paint
    // probe lies in the middle of its own quarter.
    CoverScreenPart(board, camera, {0, 0, 0.5f, 1});
    Material& outline = *board.Find<MeshView>()->material;
    outline.SetTexture("_MainTex",
                       PointTexture(2, 2, {TestEngine::kRed, TestEngine::kGreen, TestEngine::kBlue, kYellow}));
    outline.SetTexture("_MaskTex", PointTexture(2, 2, {kClear, kClear, kClear, kBlack}));
    SceneObject& cover = run.Object("Cover");
    // Same depth as the board, so where the two overlap, as at (300, 50), distance cannot settle
    // which is on top; the sorting has to.
    CoverScreenPart(cover, camera, {0, 0, 0.625f, 100.0f / 720});
    cover.Find<MeshView>()->material->SetTexture("_MainTex", PointTexture(1, 1, {TestEngine::kWhite}));

    run.Frame();

    // The edge probes come in pairs 4 apart, so an edge is pinned between 858 and 862, or between
    // 408 and 412. At half the size those become 429 and 431, still on different sides. The
    // sprite's tint halves red and blue and leaves green alone, which is why white comes out as
    // (128, 255, 128).
    const Probe probes[] = {
        {"camera background", {1200, 700}, kBackground},
        {"paint, bottom left", {160, 180}, TestEngine::kRed},
        {"paint, bottom right", {480, 180}, TestEngine::kGreen},
        {"paint, top left", {160, 540}, TestEngine::kBlue},
        {"outline over the paint, top right", {480, 540}, kBlack},
        {"board sorted over the cover", {300, 50}, TestEngine::kRed},
        {"cover beside the board", {700, 50}, TestEngine::kWhite},
        {"background beside the cover", {820, 50}, kBackground},
        {"tinted plain image", {960, 360}, kOrange},
        {"a clear plain image over it", {930, 370}, kOrange},
        {"just inside its left edge", {862, 360}, kOrange},
        {"just left of it", {858, 360}, kBackground},
        {"just inside its top edge", {960, 408}, kOrange},
        {"just above it", {960, 412}, kBackground},
        {"half-transparent image over the background", {960, 180}, {153, 51, 76, 255}},
        {"sprite red, tinted", {912, 492}, {128, 0, 0, 255}},
        {"sprite green, tinted", {1007, 492}, {0, 255, 0, 255}},
        {"sprite blue, tinted", {912, 587}, {0, 0, 128, 255}},
        {"sprite white, tinted", {1007, 587}, {128, 255, 128, 255}},
        {"UI image over the board", {320, 360}, TestEngine::kWhite},
    };
    const float scale = engine.UiScale();
    for (const Probe& p : probes) {
        // The cast drops the fraction, which gives the pixel that contains the scaled point.
        int x = static_cast<int>(p.reference.x * scale), y = static_cast<int>(p.reference.y * scale);
        PixelColor got = run.FramePixel(x, y);
        EXPECT_EQ(got, p.expected) << p.what << " at (" << x << ", " << y << "): got " << Describe(got) << ", expected "
                                   << Describe(p.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(OutputSizes, HeadlessFrame, testing::Values(std::pair{1280, 720}, std::pair{640, 360}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

// The quad's two triangles share the diagonal; a pixel on it must be drawn exactly once,
// or translucent pictures show a seam (or a gap).
TEST(HeadlessFrameTriangles, SharedEdgeIsDrawnOnce) {
    // Red with alpha 128 over black tells the cases apart: drawn once it gives 128, drawn twice
    // about 192, and not drawn it stays 0.
    const std::string screen = R"({"materials": {"m": {"shader": "Plain/Texture"}}, "objects": [
        {"name": "Main Camera", "camera": {"backgroundColor": "#000000"}},
        {"name": "Quad", "meshView": {"material": "m"}}]})";
    // In the square sizes the diagonal runs through the centre of each pixel where x equals y, and
    // in 7 by 5 through the centre of (3, 2) only. In 64 by 48 and 1280 by 720 it passes between
    // centres, so ties and near misses are both covered.
    for (auto [width, height] : {std::pair{64, 64}, std::pair{50, 50}, std::pair{64, 48}, std::pair{1280, 720},
                                 std::pair{1, 1}, std::pair{3, 3}, std::pair{7, 5}, std::pair{5, 7}}) {
        Events events;
        TestEngine run(TestControllers(events), {{"Quad", screen}}, width, height);
        Engine& engine = run.Load("Quad");
        SceneObject& quad = run.Object("Quad");
        CoverScreenPart(quad, *engine.MainCamera(), {0, 0, 1, 1});
        quad.Find<MeshView>()->material->SetTexture("_MainTex", PointTexture(1, 1, {{255, 0, 0, 128}}));
        run.Frame();
        int wrong = 0;
        // Looks at the whole frame, since a gap or a double draw may affect just a few pixels
        // along the diagonal. Only the first three are described.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (PixelColor got = run.FramePixel(x, y); got != PixelColor{128, 0, 0, 255} && ++wrong <= 3)
                    ADD_FAILURE() << width << "x" << height << ": pixel (" << x << ", " << y << ") is "
                                  << Describe(got);
        EXPECT_EQ(wrong, 0) << width << "x" << height;
    }
}

// A picture whose rectangle matches its size is shown texel for texel; see-through texels
// blend over what lies below, and a revised picture shows its new texels on the next frame.
TEST(HeadlessFrameImages, APictureAtItsOwnSizeShowsEachTexelBlendedOverTheBackground) {
    const std::string screen = R"({"objects": [
        {"name": "Main Camera", "camera": {"backgroundColor": "#336699"}},
        {"name": "Picture", "rect": {"anchor": [0.5, 0.5], "size": [4, 4]}, "image": {}}]})";
    Events events;
    TestEngine run(TestControllers(events), {{"Images", screen}}, 1280, 720);
    run.Load("Images");
    std::vector<PixelColor> texels;
    // The alpha follows the column: the first is opaque, the second clear, and the other two hold
    // values in between, such as 120 for texel 2 and 104 for texel 6, where 360 has wrapped at
    // 256.
    for (int i = 0; i < 16; ++i)
        texels.push_back({static_cast<std::uint8_t>(16 * i), 200, static_cast<std::uint8_t>(255 - 9 * i),
                          static_cast<std::uint8_t>(i % 4 == 0 ? 255 : (i % 4 == 1 ? 0 : 60 * i % 256))});
    TexturePtr picture = PointTexture(4, 4, texels);
    run.Object("Picture").Find<UiImage>()->sprite = picture;
    auto expected = [](PixelColor texel) {
        const PixelColor below = kBackground;
        if (texel.a == 255) return texel;
        // Adding 127 before the division rounds to the nearest whole value. The texel (250, 0, 0,
        // 100) written further down gives (25000 + 51 * 155 + 127) / 255 = 129 for red, and (129,
        // 62, 93) in all.
        auto mix = [&](int src, int dst) { return static_cast<std::uint8_t>((src * texel.a + dst * (255 - texel.a) + 127) / 255); };
        return PixelColor{mix(texel.r, below.r), mix(texel.g, below.g), mix(texel.b, below.b), 255};
    };
    // Reads the texels from the picture at the time of the call, so the same check serves before
    // and after the change.
    auto check = [&](const char* when) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                // A 4 by 4 rectangle centred in 1280 by 720 begins at 640 - 2 = 638 and 360 - 2 =
                // 358.
                const PixelColor texel = picture->ReadPixel(x, y), got = run.FramePixel(638 + x, 358 + y);
                EXPECT_EQ(got, expected(texel)) << when << ": texel (" << x << ", " << y << ") shows " << Describe(got);
            }
        // The nearest pixels beside the picture, at its lower left and upper right, must be
        // untouched; a rectangle one pixel too wide would show here.
        EXPECT_EQ(run.FramePixel(637, 358), kBackground) << when;
        EXPECT_EQ(run.FramePixel(642, 361), kBackground) << when;
    };
    run.Frame();
    check("first frame");
    // This texel was clear and becomes opaque, while the next one stays see-through with a new
    // colour, so the kind of a texel may change as well as its value.
    picture->WritePixel(1, 2, {10, 20, 30, 255});
    picture->WritePixel(2, 1, {250, 0, 0, 100});
    picture->Apply();
    run.Frame();
    check("after a change");
}

// A point-sampled picture drawn smaller or larger than its size shows at each pixel the texel
// its centre falls in, see-through ones blended over what lies below, and the texels it has
// after a change on the next frame: whether its columns show consecutive texels or pick some.
TEST(HeadlessFrameImages, AScaledPointPictureShowsTheTexelUnderEachPixelCentre) {
    struct Case {
        int pictureWidth, pictureHeight, width, height;
    };
    // The pairs mix shrinking and enlarging, and 8 by 2 in 4 by 6 does both at once. The drawn
    // sizes are all even, which keeps the centred rectangle's edges on whole pixels.
    const Case cases[] = {{8, 8, 4, 4}, {3, 2, 6, 4}, {8, 2, 4, 6}, {4, 4, 4, 8}, {5, 3, 2, 2}};
    for (const Case& c : cases)
        for (const bool seeThrough : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.pictureWidth << " x " << c.pictureHeight << " in " << c.width << " x "
                                            << c.height << (seeThrough ? ", see-through" : ", opaque"));
            const std::string screen = R"({"objects": [
                {"name": "Main Camera", "camera": {"backgroundColor": "#336699"}},
                {"name": "Picture", "rect": {"anchor": [0.5, 0.5], "size": [)" +
                                       std::to_string(c.width) + ", " + std::to_string(c.height) +
                                       R"(]}, "image": {}}]})";
            Events events;
            TestEngine run(TestControllers(events), {{"Images", screen}}, 1280, 720);
            run.Load("Images");
            std::vector<PixelColor> texels;
            // The casts wrap the values at 256. As 37 is odd, red differs for each of the up to 64
            // texels, so a wrongly picked opaque one cannot pass unnoticed.
            for (int i = 0; i < c.pictureWidth * c.pictureHeight; ++i)
                texels.push_back({static_cast<std::uint8_t>(37 * i), static_cast<std::uint8_t>(200 - 11 * i), 90,
                                  static_cast<std::uint8_t>(!seeThrough || i % 3 == 0 ? 255 : (i % 3 == 1 ? 0 : 140))});
            TexturePtr picture = PointTexture(c.pictureWidth, c.pictureHeight, texels);
            run.Object("Picture").Find<UiImage>()->sprite = picture;
            auto expected = [](PixelColor texel) {
                auto mix = [&](int src, int dst) {
                    return static_cast<std::uint8_t>((src * texel.a + dst * (255 - texel.a) + 127) / 255);
                };
                return PixelColor{mix(texel.r, kBackground.r), mix(texel.g, kBackground.g), mix(texel.b, kBackground.b),
                                  255};
            };
            // Whole numbers because the sizes are even; an odd one would put the rectangle's edge
            // in the middle of a pixel.
            const int left = 640 - c.width / 2, bottom = 360 - c.height / 2;
            auto check = [&](const char* when) {
                for (int y = 0; y < c.height; ++y)
                    for (int x = 0; x < c.width; ++x) {
                        // The pixel's centre, x + 0.5, scaled to the picture and rounded down,
                        // kept in integers by doubling both sides. Five columns shown in two give
                        // 5 / 4 = 1 and 15 / 4 = 3. Eight shown in four land exactly on texel
                        // borders, where the upper texel counts: 1, 3, 5, 7.
                        const int tx = (2 * x + 1) * c.pictureWidth / (2 * c.width),
                                  ty = (2 * y + 1) * c.pictureHeight / (2 * c.height);
                        const PixelColor got = run.FramePixel(left + x, bottom + y);
                        EXPECT_EQ(got, expected(picture->ReadPixel(tx, ty)))
                            << when << ": pixel (" << x << ", " << y << ") shows " << Describe(got);
                    }
                EXPECT_EQ(run.FramePixel(left - 1, bottom), kBackground) << when;
                EXPECT_EQ(run.FramePixel(left + c.width, bottom + c.height - 1), kBackground) << when;
            };
            run.Frame();
            check("first frame");
            // The opaque variant has to stay opaque after the change, or it would stop covering
            // pictures without any see-through texel.
            const std::uint8_t changedAlpha = seeThrough ? 100 : 255;
            // The two changed corners are not always visible: 8 by 8 in 4 by 4 picks only odd
            // columns and rows, so neither appears and the frame has to stay as it was.
            picture->WritePixel(c.pictureWidth - 1, 0, {10, 20, 30, changedAlpha});
            picture->WritePixel(0, c.pictureHeight - 1, {250, 0, 0, 255});
            picture->Apply();
            run.Frame();
            check("after a change");
        }
}

// Rows of a wholly opaque picture are copied, not blended: one clear texel anywhere in a
// row, first, second of a pair or last, must still show what lies below.
TEST(HeadlessFrameImages, OneClearTexelAnywhereShowsWhatLiesBelow) {
    const PixelColor red = TestEngine::kRed;
    for (const int width : {1, 2, 3, 5})
        for (int clear = -1; clear < width; ++clear) {
            SCOPED_TRACE(testing::Message() << width << " wide, clear texel " << clear);
            const std::string screen = R"({"objects": [
                {"name": "Main Camera", "camera": {"backgroundColor": "#336699"}},
                {"name": "Picture", "rect": {"anchor": [0.5, 0.5], "size": [)" +
                                       std::to_string(width) + R"(, 2]}, "position": [)" +
                                       (width % 2 ? "0.5" : "0") + R"(, 0, 0], "image": {}}]})";
            Events events;
            TestEngine run(TestControllers(events), {{"Images", screen}}, 1280, 720);
            run.Load("Images");
            std::vector<PixelColor> texels(2 * width, red);
            // Row 1 of the picture is its upper one, so the clear texel lands at y 360, while the
            // row at 359 must stay red throughout.
            if (clear >= 0) texels[width + clear] = kClear;
            run.Object("Picture").Find<UiImage>()->sprite = PointTexture(width, 2, texels);
            run.Frame();
            // Moved half a pixel where the width is odd, so each texel falls on one pixel.
            const int left = 640 - width / 2;
            for (int x = 0; x < width; ++x) {
                EXPECT_EQ(run.FramePixel(left + x, 359), red) << "bottom row, texel " << x;
                EXPECT_EQ(run.FramePixel(left + x, 360), x == clear ? kBackground : red) << "top row, texel " << x;
            }
        }
}

// A picture of four rows, each its own colour, twice as high as wide, in a rectangle twice as
// wide as high: stretched, fitted inside with the background beside it, or covering the
// rectangle with only its middle rows shown, cut off at the rectangle's edges.
TEST(HeadlessFrameImages, APictureStretchesFitsOrCoversItsRectangle) {
    // The mode is JSON text spliced in after the image's colour, hence its leading comma; left
    // empty, the picture is stretched.
    struct Case {
        const char* mode;
        std::vector<std::string> rowsFromTheTop;  // 8 columns, 6 rows: the rectangle's and one beyond each side
    };
    // Fitting the 2 by 4 picture into 8 by 4 keeps it 2 wide, in columns 3 and 4. Covering
    // enlarges it to 8 by 16, with each picture row 4 pixels high, and the middle 4 pixels then
    // show two of black above two of yellow.
    const Case cases[] = {
        {"", {"........", "cccccccc", "kkkkkkkk", "yyyyyyyy", "oooooooo", "........"}},
        {R"(, "preserveAspect": true)", {"........", "...cc...", "...kk...", "...yy...", "...oo...", "........"}},
        {R"(, "coverAspect": true)", {"........", "kkkkkkkk", "kkkkkkkk", "yyyyyyyy", "yyyyyyyy", "........"}},
    };
    const std::map<char, PixelColor> colours{{'.', kBackground}, {'o', kOrange}, {'y', kYellow},
                                             {'k', kBlack}, {'c', kCyan}};
    // Two equal texels for each row, from the bottom up, which is the reverse of the order in
    // which the cases are written.
    const std::vector<PixelColor> rowsFromTheBottom{kOrange, kOrange, kYellow, kYellow, kBlack, kBlack, kCyan, kCyan};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::string screen = R"({"objects": [
            {"name": "Main Camera", "camera": {"backgroundColor": "#336699"}},
            {"name": "Picture", "rect": {"anchor": [0.5, 0.5], "size": [8, 4]}, "image": {"color": "#ffffff")" +
                                   std::string(c.mode) + R"(}}]})";
        Events events;
        TestEngine run(TestControllers(events), {{"Images", screen}}, 1280, 720);
        run.Load("Images");
        run.Object("Picture").Find<UiImage>()->sprite = PointTexture(2, 4, rowsFromTheBottom);
        run.Frame();
        for (int row = 0; row < 6; ++row)
            for (int x = 0; x < 8; ++x) {
                // The rectangle covers rows 358 to 361. Counting down from 362 turns the table's
                // top-first rows into frame rows, and rows 0 and 5 fall just outside it.
                const PixelColor got = run.FramePixel(636 + x, 362 - row);
                EXPECT_EQ(got, colours.at(c.rowsFromTheTop[row][x])) << "row " << row << ", column " << x << ": "
                                                                     << Describe(got);
            }
    }
}

// The cases run in order on one engine and build on each other: the background made cyan first is
// what appears once the panel is hidden, and the panel stays hidden so that later cases see the
// other image at the same point.
TEST(HeadlessFrameChanges, EachFrameShowsTheStateOfThatFrame) {
    Events events;
    // The probe points are output pixels of this 320 by 180 frame and are not scaled.
    TestEngine run(TestControllers(events), kTestScenesDir, 320, 180);
    Engine& engine = run.Load("RenderScreen");
    struct Case {
        const char* what;
        std::function<void()> change;
        Vector2 at;
        PixelColor expected;
    };
    const Case cases[] = {
        {"background changed",
         [&] {
             engine.MainCamera()->backgroundColor = {0, 1, 1, 1};
         },
         {300, 170},
         kCyan},
        {"image hidden", [&] { run.Object("Canvas/Panel").SetShown(false); }, {240, 90}, kCyan},
        {"hidden image shown", [&] { run.Object("Canvas/Hidden").SetShown(true); }, {240, 90}, TestEngine::kGreen},
        {"image recoloured",
         [&] {
             run.Object("Canvas/Hidden").Find<UiImage>()->color = {0, 0, 1, 1};
         },
         {240, 90},
         TestEngine::kBlue},
        {"image moved away",
         [&] {
             run.Object("Canvas/Hidden").localPosition = {0, 200, 0};
         },
         {240, 90},
         kCyan},
    };
    for (const Case& c : cases) {
        c.change();
        // The change alone does not alter the pixels read back; a frame has to run between the
        // change and the reading.
        run.Frame();
        PixelColor got = run.FramePixel(static_cast<int>(c.at.x), static_cast<int>(c.at.y));
        EXPECT_EQ(got, c.expected) << c.what << ": got " << Describe(got);
    }
}

}  // namespace
}  // namespace crayvelle::test
