// A frame drawn from the renderer's reused layers equals one drawn from scratch.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/MeshView.h"
#include "engine/SceneObject.h"
#include "engine/SoftwareRenderer.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "tests/support/CanvasStrings.h"

namespace crayvelle {
namespace {

// The frame size and the quad share one unit, the pixel. The outline flag picks the outline
// material and also adds a mask texture, so the two kinds of case draw the same geometry through
// different materials.
struct Case {
    const char* name;
    int width, height;
    Rect quad;  // screen rectangle the quad covers
    bool outline;
};

// Builds a camera and a textured quad for each case. The tests draw them with a renderer that has
// drawn before and with a new one, and compare the bytes of the two frames.
class RendererReuseTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        const Case& c = GetParam();
        camera = &cameraObject.AddComponent<Camera>();
        cameraObject.localPosition = {0, 0, -10};
        // The pixel size, like the position above, must be set before the ScreenToWorld calls
        // below, which place the mesh vertices through this camera.
        camera->pixelWidth = c.width;
        camera->pixelHeight = c.height;
        camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
        auto& renderer = board.AddComponent<MeshView>();
        renderer.material = std::make_shared<Material>(c.outline ? "Canvas/Outline" : "Plain/Texture");
        canvas = std::make_shared<Texture>(64, 36);
        canvas->filterMode = FilterMode::Point;
        for (auto& b : canvas->MutableBytes()) b = 255;
        renderer.material->SetTexture("_MainTex", canvas);
        if (c.outline) {
            auto mask = std::make_shared<Texture>(64, 36);
            // Columns 0, 7, 14 and so on up to 63 get alpha 200, ten stripes with gaps of six
            // pixels between them.
            for (int x = 0; x < 64; x += 7)
                for (int y = 0; y < 36; ++y) mask->WritePixel(x, y, {0, 0, 0, 200});
            renderer.material->SetTexture("_MaskTex", mask);
        }
        Mesh& mesh = *renderer.mesh;
        // The corners go round the quad in the order the uv list repeats. In the inset cases x
        // runs from 17.5 to 97.5 and y from 9.25 to 70.25, so the edges cut through pixels.
        for (Vector2 p : {Vector2{c.quad.x, c.quad.y}, Vector2{c.quad.x, c.quad.y + c.quad.height},
                          Vector2{c.quad.x + c.quad.width, c.quad.y + c.quad.height},
                          Vector2{c.quad.x + c.quad.width, c.quad.y}})
            mesh.vertices.push_back(camera->ScreenToWorld({p.x, p.y, 0.4f}));
        mesh.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        mesh.triangles = {0, 1, 2, 0, 2, 3};
    }

    Texture Draw(SoftwareRenderer& renderer) { return Draw(renderer, board); }
    // The renderer comes from the caller, so what it keeps from one call can serve the next. The
    // frame is a new texture each time and holds no pixels of an earlier drawing.
    Texture Draw(SoftwareRenderer& renderer, SceneObject& shown) {
        Texture frame(GetParam().width, GetParam().height);
        renderer.Render(frame, {&cameraObject, &shown}, camera, 1);
        return frame;
    }

    // The board as a rebuilt screen makes it: new objects, material and canvas texture, the
    // canvas holding `bytes`.
    std::unique_ptr<SceneObject> RebuiltBoard(const std::vector<std::uint8_t>& bytes) {
        auto rebuilt = std::make_unique<SceneObject>("PaintingBoard");
        const MeshView& old = *board.Find<MeshView>();
        auto& renderer = rebuilt->AddComponent<MeshView>();
        // A separate material object, so that setting the new texture below leaves the board's own
        // material as it is.
        renderer.material = std::make_shared<Material>(*old.material);
        auto texture = std::make_shared<Texture>(64, 36);
        texture->filterMode = FilterMode::Point;
        // std::copy checks no bounds: the bytes must not outnumber those of a 64 by 36 texture.
        std::copy(bytes.begin(), bytes.end(), texture->MutableBytes().begin());
        texture->Apply(false);
        renderer.material->SetTexture("_MainTex", texture);
        *renderer.mesh = *old.mesh;
        return rebuilt;
    }

    static std::vector<std::uint8_t> BytesOf(const Texture& frame) { return {frame.Bytes().begin(), frame.Bytes().end()}; }

    // The upper bounds are exclusive: 10, 10, 14, 12 paints four columns by two rows. An empty
    // range writes nothing but still calls Apply.
    void Paint(int x0, int y0, int x1, int y1, PixelColor c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) canvas->WritePixel(x, y, c);
        canvas->Apply(false);
    }

    SceneObject cameraObject{"Camera"};
    SceneObject board{"PaintingBoard"};
    Camera* camera = nullptr;
    // The same texture object the board's material holds, which is how Paint changes what the next
    // Draw shows.
    TexturePtr canvas;
};

TEST_P(RendererReuseTest, FramesAfterCanvasChangesMatchAFreshDrawing) {
    SoftwareRenderer reused;
    // Gives the renderer something to reuse before the first stroke; without it the first
    // comparison would be between two new renderers.
    Draw(reused);
    struct Stroke {
        int x0, y0, x1, y1;
        PixelColor color;
    };
    // Strokes add up on one canvas: a small block, the first and the last texel, a large block,
    // and an empty stroke that applies the canvas without changing it.
    for (const Stroke& s : {Stroke{10, 10, 14, 12, {255, 0, 0, 255}}, Stroke{0, 0, 1, 1, {0, 255, 0, 255}},
                            Stroke{63, 35, 64, 36, {0, 0, 255, 255}}, Stroke{20, 5, 50, 30, {9, 9, 9, 255}},
                            Stroke{0, 0, 0, 0, {}}}) {
        Paint(s.x0, s.y0, s.x1, s.y1, s.color);
        Texture frame = Draw(reused);
        SoftwareRenderer fresh;
        Texture expected = Draw(fresh);
        std::vector<std::uint8_t> got(frame.Bytes().begin(), frame.Bytes().end());
        std::vector<std::uint8_t> want(expected.Bytes().begin(), expected.Bytes().end());
        ASSERT_TRUE(test::PixelsMatch(got, want, GetParam().width)) << "after the stroke at " << s.x0 << ", " << s.y0;
    }
}

TEST_P(RendererReuseTest, RebuiltScreensAndTheWayBackMatchAFreshDrawing) {
    SoftwareRenderer reused;
    Draw(reused);
    const std::vector<std::uint8_t> white = BytesOf(*canvas);
    // Another screen: an empty one, then back to a rebuilt board with the same canvas, then
    // with a canvas that differs in a few texels, then to the empty screen and back again.
    SceneObject empty{"Empty"};
    std::vector<std::uint8_t> painted = white;
    for (int x = 30; x < 34; ++x) {
        // Four bytes a texel, 64 texels a row: x = 30 in row 20 starts at byte 4 * (1280 + 30) =
        // 5240. Blue and alpha stay 255.
        std::uint8_t* p = &painted[4 * (20 * 64 + x)];
        p[0] = 200;
        p[1] = 10;
    }
    // A null screen asks for a rebuilt board with the contents of the same step, so exactly one of
    // the two arrays is set at each index.
    SceneObject* screens[] = {&empty, nullptr, nullptr, &empty, nullptr};
    const std::vector<std::uint8_t>* contents[] = {nullptr, &white, &painted, nullptr, &white};
    // Keeps the earlier boards alive to the end of the test, so a later one cannot take over the
    // address of an earlier one.
    std::vector<std::unique_ptr<SceneObject>> rebuilt;
    for (std::size_t step = 0; step < std::size(screens); ++step) {
        SceneObject* shown = screens[step];
        if (!shown) shown = rebuilt.emplace_back(RebuiltBoard(*contents[step])).get();
        SoftwareRenderer fresh;
        ASSERT_TRUE(test::PixelsMatch(BytesOf(Draw(reused, *shown)), BytesOf(Draw(fresh, *shown)), GetParam().width))
            << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Quads, RendererReuseTest,
                         ::testing::Values(Case{"FullScreen", 160, 90, {0, 0, 160, 90}, false},
                                           Case{"FullScreenOutline", 160, 90, {0, 0, 160, 90}, true},
                                           Case{"Inset", 130, 97, {17.5f, 9.25f, 80, 61}, false},
                                           Case{"InsetOutline", 130, 97, {17.5f, 9.25f, 80, 61}, true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace crayvelle

namespace crayvelle {
namespace {

// An image in the middle of a small screen, built anew for each frame as a rebuilt screen is.
class RebuiltImages : public ::testing::Test {
protected:
    // Made apart from its count, so that its memory is freed with it and may be reused.
    static TexturePtr Picture(PixelColor color) {
        TexturePtr picture(new Texture(5, 3));
        // Green rises by 40 a column, so neighbouring columns differ. The cast wraps at 256: from
        // 200 the row reads 200, 240, 24, 64, 104.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                picture->WritePixel(x, y, {color.r, static_cast<std::uint8_t>(color.g + 40 * x), color.b, color.a});
        picture->Apply(false);
        return picture;
    }

    // The whole object tree is local and gone on return; between two calls just the renderer and
    // the sprite can carry anything over. A null sprite is allowed, and no camera is passed.
    std::vector<std::uint8_t> Draw(SoftwareRenderer& renderer, const TexturePtr& sprite, Color tint) {
        SceneObject root{"Canvas"};
        SceneObject& icon = root.AddChild(std::make_unique<SceneObject>("Icon"));
        icon.AddComponent<UiRect>().SetFixedSize({0.5f, 0.5f}, {23, 11});
        auto& image = icon.AddComponent<UiImage>();
        image.sprite = sprite;
        image.color = tint;
        Texture frame(40, 20);
        renderer.Render(frame, {&root}, nullptr, 1);
        return {frame.Bytes().begin(), frame.Bytes().end()};
    }

    std::vector<std::uint8_t> Fresh(const TexturePtr& sprite, Color tint) {
        SoftwareRenderer fresh;
        return Draw(fresh, sprite, tint);
    }
};

TEST_F(RebuiltImages, ReusedPicturesMatchAFreshDrawingWhenTheirPictureTintOrPixelsChange) {
    SoftwareRenderer reused;
    TexturePtr red = Picture({200, 0, 0, 255});
    Draw(reused, red, {1, 1, 1, 1});
    EXPECT_EQ(Draw(reused, red, {1, 1, 1, 1}), Fresh(red, {1, 1, 1, 1}));
    EXPECT_EQ(Draw(reused, red, {0.5f, 1, 1, 0.5f}), Fresh(red, {0.5f, 1, 1, 0.5f}));
    EXPECT_EQ(Draw(reused, nullptr, {0, 1, 0, 1}), Fresh(nullptr, {0, 1, 0, 1}));

    // Same texture object, new content: a renderer that knew the picture by its address alone
    // would show the old pixel here.
    red->WritePixel(2, 1, {0, 0, 255, 255});
    red->Apply(false);
    EXPECT_EQ(Draw(reused, red, {1, 1, 1, 1}), Fresh(red, {1, 1, 1, 1}));

    // A picture freed and another made, likely at the same address and revision.
    TexturePtr green = Picture({0, 200, 0, 255});
    // Lets the renderer see the green picture before it is freed; otherwise there would be nothing
    // to confuse with the blue one.
    Draw(reused, green, {1, 1, 1, 1});
    green.reset();
    TexturePtr blue = Picture({0, 0, 200, 255});

    // If address and revision were all that told pictures apart, blue could pass for green and the
    // old drawing would come back.
    EXPECT_EQ(Draw(reused, blue, {1, 1, 1, 1}), Fresh(blue, {1, 1, 1, 1}));
}

}  // namespace
}  // namespace crayvelle
