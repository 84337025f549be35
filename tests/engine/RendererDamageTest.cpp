// Frames drawn into the same target redraw only what changed, name those boxes, and equal a
// frame drawn whole.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Camera.h"
#include "engine/MeshView.h"
#include "engine/SceneObject.h"
#include "engine/SoftwareRenderer.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"

namespace crayvelle {
namespace {

// The frame has 9600 pixels, so a change allowed a tenth of the screen may redraw at most 960.
constexpr int kWidth = 120, kHeight = 80;

// A camera over a canvas quad filling the screen, a half-clear badge and an opaque icon over it.
class RendererDamageTest : public ::testing::Test {
public:
    RendererDamageTest() {
        camera = &cameraObject.AddComponent<Camera>();
        cameraObject.localPosition = {0, 0, -10};
        // The size and position are needed before the corner loop below, which asks the camera for
        // the world points under the screen's corners.
        camera->pixelWidth = kWidth;
        camera->pixelHeight = kHeight;
        camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
        auto& renderer = board.AddComponent<MeshView>();
        renderer.material = std::make_shared<Material>("Plain/Texture");
        // Half the frame's size each way, so one canvas texel covers 2 by 2 pixels. The 4 by 3
        // texels changed in one of the cases below therefore cover 48 pixels.
        canvas = std::make_shared<Texture>(60, 40);
        canvas->filterMode = FilterMode::Point;
        // Sets colour and alpha bytes alike, which makes the canvas opaque white.
        for (auto& b : canvas->MutableBytes()) b = 255;
        renderer.material->SetTexture("_MainTex", canvas);
        Mesh& mesh = *renderer.mesh;
        for (Vector2 p : {Vector2{0, 0}, Vector2{0, kHeight}, Vector2{kWidth, kHeight}, Vector2{kWidth, 0}})
            mesh.vertices.push_back(camera->ScreenToWorld({p.x, p.y, 0.4f}));
        mesh.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        mesh.triangles = {0, 1, 2, 0, 2, 3};
        // The two images are anchored at different fractions of the width, so that a change to one
        // can be redrawn without the other.
        badge = &AddImage("Badge", {0.3f, 0.5f}, {20, 14}, {0.9f, 0.1f, 0.1f, 0.5f});
        icon = &AddImage("Icon", {0.7f, 0.5f}, {16, 12}, {1, 1, 1, 1});
        icon->Find<UiImage>()->sprite = Picture();
    }

    SceneObject& AddImage(const char* name, Vector2 anchor, Vector2 size, Color color) {
        SceneObject& object = ui.AddChild(std::make_unique<SceneObject>(name));
        object.AddComponent<UiRect>().SetFixedSize(anchor, size);
        object.AddComponent<UiImage>().color = color;
        return object;
    }

    // Each of the twelve texels gets its own colour, so a part drawn with the wrong texels shows
    // up in the byte comparison.
    static TexturePtr Picture() {
        auto picture = std::make_shared<Texture>(4, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                picture->WritePixel(x, y, {static_cast<std::uint8_t>(60 * x), static_cast<std::uint8_t>(80 * y), 90, 255});
        picture->Apply(false);
        return picture;
    }

    void Draw(SoftwareRenderer& renderer, Texture& target) { renderer.Render(target, {&cameraObject, &board, &ui}, camera, 1); }

    // Pixels the last frame named as redrawn.
    std::size_t NamedArea() const {
        // Boxes that overlap are counted twice, so redrawing the same pixels under several names
        // also uses up a case's allowance.
        std::size_t area = 0;
        for (const PixelRect& box : frame.LastChanged().value()) area += box.Area();
        return area;
    }

    SceneObject cameraObject{"Camera"};
    SceneObject board{"PaintingBoard"};
    SceneObject ui{"UI"};
    Camera* camera = nullptr;
    TexturePtr canvas;
    SceneObject* badge = nullptr;
    SceneObject* icon = nullptr;
    Texture frame{kWidth, kHeight};
};

struct Change {
    const char* name;
    std::function<void(RendererDamageTest&)> make;
    // At most this share of the screen is redrawn.
    double mostRedrawn;
};

// The changes are applied in this order to one scene and add up: the badge is shown again only
// because an earlier entry hid it, and the tint needs it visible to have an effect. An entry put
// in between must leave the state the next ones rely on.
const Change kChanges[] = {
    {"nothing", [](RendererDamageTest&) {}, 0},
    {"an image moved", [](RendererDamageTest& t) { t.icon->localPosition = {9, -4, 0}; }, 0.1},
    {"an image hidden", [](RendererDamageTest& t) { t.badge->SetShown(false); }, 0.1},
    {"an image shown again", [](RendererDamageTest& t) { t.badge->SetShown(true); }, 0.1},
    {"a tint", [](RendererDamageTest& t) { t.badge->Find<UiImage>()->color = {0.1f, 0.9f, 0.1f, 0.7f}; }, 0.1},
    {"an image scaled", [](RendererDamageTest& t) { t.icon->localScale = {1.5f, 1.5f, 1}; }, 0.1},
    {"its picture's texels",
     [](RendererDamageTest& t) {
         const TexturePtr& sprite = t.icon->Find<UiImage>()->sprite;
         sprite->WritePixel(1, 1, {255, 0, 255, 255});
         sprite->Apply(false);
     },
     0.1},
    {"canvas texels named by the upload",
     [](RendererDamageTest& t) {
         for (int y = 10; y < 13; ++y)
             for (int x = 20; x < 24; ++x) t.canvas->WritePixel(x, y, {0, 0, 0, 255});
         // The box's upper ends are exclusive: 20 to 24 and 10 to 13 cover the columns 20 to 23
         // and rows 10 to 12 written above.
         t.canvas->Apply(std::vector<PixelRect>{{20, 10, 24, 13}});
     },
     0.1},
    {"canvas texels found by comparison",
     [](RendererDamageTest& t) {
         t.canvas->WritePixel(50, 30, {0, 200, 0, 255});
         // No boxes are passed here, so the single changed texel has to be found without help and
         // still stay within the allowance.
         t.canvas->Apply(false);
     },
     0.1},
    {"the background colour", [](RendererDamageTest& t) { t.camera->backgroundColor = {0.9f, 0.8f, 0.1f, 1}; }, 1},
};

TEST_F(RendererDamageTest, EachChangeRedrawsItsBoxesAndEqualsAFrameDrawnWhole) {
    SoftwareRenderer inPart;
    // This first frame is the one later frames build on, so both the renderer and its target are
    // kept through the whole loop.
    Draw(inPart, frame);
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        change.make(*this);
        Draw(inPart, frame);
        // A new renderer and a new target for each change, so the reference picture cannot inherit
        // anything from earlier frames.
        SoftwareRenderer whole;
        whole.fullRedraw = true;
        Texture expected(kWidth, kHeight);
        Draw(whole, expected);
        EXPECT_TRUE(std::equal(frame.Bytes().begin(), frame.Bytes().end(), expected.Bytes().begin()));
        // For the entry that changes nothing the limit is 0, so not even one pixel may be named.
        EXPECT_LE(NamedArea(), change.mostRedrawn * kWidth * kHeight);
    }
}

// A frame drawn into another target, or one drawn with fullRedraw, cannot build on the last.
TEST_F(RendererDamageTest, AnotherTargetOrFullRedrawRedrawsTheWholeFrame) {
    SoftwareRenderer renderer;
    Draw(renderer, frame);
    Texture other(kWidth, kHeight);
    Draw(renderer, other);
    EXPECT_EQ(other.LastChanged().value(), std::vector<PixelRect>{PixelRect::Whole(kWidth, kHeight)});
    // The target is the same as in the draw before, so only the flag can be the cause of a whole
    // redraw here.
    renderer.fullRedraw = true;
    Draw(renderer, other);
    EXPECT_EQ(other.LastChanged().value(), std::vector<PixelRect>{PixelRect::Whole(kWidth, kHeight)});
}

}  // namespace
}  // namespace crayvelle
