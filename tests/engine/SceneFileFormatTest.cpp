/*
 * Loads one screen named EveryKeyScreen into a test engine and compares the objects, components
 * and controller fields that come out with literal values. The fixture constructor does the
 * loading, so a test body starts with the screen already built and only reads from it. Tests reach
 * scene parts by slash-separated path through run.Object and Component, and controller fields
 * through Probe. GoogleTest makes a new fixture for each test, so nothing carries over from one to
 * the next. The expected literals mirror the screen's data, so a change there has to be matched
 * here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GridLayout.h"
#include "engine/MeshView.h"
#include "engine/UiRect.h"
#include "engine/ScrollView.h"
#include "engine/UiImage.h"
#include "tests/engine/EngineTestSupport.h"

namespace crayvelle::test {
namespace {

using testing::ElementsAre;

// EveryKeyScreen gives every key of the format a value other than its default.
class EveryKeyScreen : public testing::Test {
protected:
    EveryKeyScreen() : run(TestControllers(events)) { run.Load("EveryKeyScreen"); }
    // Looks the component up by object path and returns a reference, so callers need no null
    // check. It throws because GoogleTest's ASSERT macros return void and cannot be used in a
    // function that returns a value. The exception ends the test and names the path.
    template <class T>
    T& Component(const std::string& path) {
        T* component = run.Object(path).Find<T>();
        if (!component) throw std::runtime_error(path + " lacks the component");
        return *component;
    }
    ProbeController& Probe() {
        // The dynamic_cast picks out the controller by its type, and the first match wins. Other
        // controllers on the screen are passed over.
        for (Controller* c : run.engine->Controllers())
            if (auto* probe = dynamic_cast<ProbeController*>(c)) return *probe;
        throw std::runtime_error("no probe");
    }

    // Must stay above run: members are constructed in declaration order, and run's initializer
    // uses events. In reverse, run is destroyed first, while events still exists.
    Events events;
    TestEngine run;
};

TEST_F(EveryKeyScreen, ObjectKeys) {
    SceneObject& camera = run.Object("Main Camera");
    EXPECT_EQ(camera.localPosition, (Vector3{1, 2, -10}));
    SceneObject& sticker = run.Object("Sticker");
    EXPECT_EQ(sticker.layer, 9);
    EXPECT_EQ(sticker.localPosition, (Vector3{1, 2, 0})) << "two numbers leave z at 0";
    EXPECT_EQ(sticker.localScale, (Vector3{2, 3, 1})) << "two numbers leave the scale's z at 1";
    EXPECT_FALSE(run.Object("Canvas/Stretched").Shown());
    EXPECT_TRUE(run.Object("Canvas/Fixed").Shown());
    EXPECT_EQ(run.Object("Canvas/Fixed").localScale, (Vector3{0.5f, 0.5f, 1}));
    SceneObject& list = run.Object("Canvas/Viewport/List");
    // ASSERT stops the test on a wrong count, before GetChild is called with an index that may not
    // exist. The two names below then pin the child order.
    ASSERT_EQ(list.ChildCount(), 2);
    EXPECT_EQ(list.GetChild(0)->name, "Item0");
    EXPECT_EQ(list.GetChild(1)->name, "Item1");
}

TEST_F(EveryKeyScreen, CameraMeshViewRayTargetAndHitBox) {
    auto& camera = Component<Camera>("Main Camera");
    EXPECT_FLOAT_EQ(camera.viewHalfHeight, 3.6f);
    EXPECT_FLOAT_EQ(camera.nearPlane, 0.5f);
    EXPECT_EQ(camera.backgroundColor, (Color{0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 0x40 / 255.0f}));
    EXPECT_EQ(camera.pixelWidth, 1280) << "the output size, not a key";
    auto& board = Component<MeshView>("PaintingBoard");
    EXPECT_EQ(board.material->Shader(), "Canvas/Outline");
    EXPECT_TRUE(board.material->HasProperty("_MainTex"));
    EXPECT_TRUE(board.material->HasProperty("_MaskTex"));
    EXPECT_EQ(board.drawOrder, 2);
    EXPECT_NE(run.Object("PaintingBoard").Find<RayTarget>(), nullptr);
    auto& sticker = Component<MeshView>("Sticker");
    EXPECT_EQ(sticker.material->Shader(), "Plain/Texture");
    EXPECT_FALSE(sticker.material->HasProperty("_MaskTex"));
    EXPECT_EQ(sticker.drawOrder, 0);
    EXPECT_EQ(Component<HitBox>("Sticker").size, (Vector2{0.5f, 0.25f}));
    // Compares the material itself, not its contents: two equal but separate materials would fail.
    EXPECT_EQ(Probe().material, sticker.material) << "a material is shared by name";
}

TEST_F(EveryKeyScreen, SoundSources) {
    auto& music = Component<AudioSource>("Music");
    ASSERT_NE(music.clip, nullptr);
    // The file is only in the assets folder, so a clip at all means the path was taken from there.
    EXPECT_EQ(music.clip->name, "click");
    EXPECT_TRUE(music.loop);
    EXPECT_TRUE(music.playOnCreate);
    // One entry for two sources: Music accounts for it and Effects adds none. ASSERT guards the
    // [0] accesses below.
    ASSERT_EQ(run.audio.Played().size(), 1u) << "played when the screen is built";
    EXPECT_EQ(run.audio.Played()[0].clip, "click");
    EXPECT_TRUE(run.audio.Played()[0].loop);
    auto& effects = Component<AudioSource>("Effects");
    EXPECT_EQ(effects.clip, nullptr);
    EXPECT_FALSE(effects.loop);
    EXPECT_FALSE(effects.playOnCreate);
    EXPECT_EQ(effects.audio, &run.audio);
}

TEST_F(EveryKeyScreen, RectImageAndButton) {
    auto& stretched = Component<UiRect>("Canvas/Stretched");
    EXPECT_EQ(stretched.anchorMin, (Vector2{0.1f, 0.2f}));
    EXPECT_EQ(stretched.anchorMax, (Vector2{0.9f, 0.8f}));
    EXPECT_EQ(stretched.offsetMin, (Vector2{5, 6}));
    EXPECT_EQ(stretched.offsetMax, (Vector2{-7, -8}));
    // On the 1280 x 720 screen, x = 0.1 * 1280 + 5 = 133 and y = 0.2 * 720 + 6 = 150. The width is
    // 0.8 * 1280 - 7 - 5 = 1012 and the height 0.6 * 720 - 8 - 6 = 418. The object is not shown,
    // yet its rectangle is still worked out.
    EXPECT_EQ(*run.engine->ScreenRectOf(run.Object("Canvas/Stretched")), (Rect{133, 150, 1012, 418}));
    // 300 x 200 hanging from the top-left corner, moved by (10, 20), drawn at half size about its centre.
    auto& fixed = Component<UiRect>("Canvas/Fixed");
    EXPECT_EQ(fixed.anchorMin, (Vector2{0, 1}));
    EXPECT_EQ(fixed.anchorMax, (Vector2{0, 1}));
    EXPECT_EQ(fixed.SizeDelta(), (Vector2{300, 200}));
    // Unscaled, the rectangle spans x 10 to 310 and y 540 to 740, as y grows upwards from the
    // bottom. Its centre is (160, 640), so half size gives 160 - 75 = 85 and 640 - 50 = 590.
    EXPECT_EQ(*run.engine->ScreenRectOf(run.Object("Canvas/Fixed")), (Rect{85, 590, 150, 100}));
    auto& image = Component<UiImage>("Canvas/Fixed");
    ASSERT_NE(image.sprite, nullptr);
    EXPECT_EQ(image.sprite->Width(), 2);
    EXPECT_EQ(image.sprite->ReadPixel(0, 0), TestEngine::kRed) << "rows from the bottom";
    EXPECT_EQ(image.sprite->ReadPixel(0, 1), TestEngine::kBlue);
    EXPECT_EQ(image.color, (Color{1, 0, 0, 0x80 / 255.0f}));
    EXPECT_FALSE(image.raycastTarget);
    EXPECT_TRUE(image.preserveAspect);
    EXPECT_EQ(Probe().picture, image.sprite) << "an asset is read once";
    auto& button = Component<Button>("Canvas/Fixed");
    EXPECT_FALSE(button.interactable);
    ASSERT_EQ(button.onClick.size(), 3u);
    EXPECT_EQ(button.onClick[0].handler, "Every.Tap");
    // A handler without an argument holds monostate, which keeps it distinct from one given 0 or
    // false.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(button.onClick[0].argument));
    EXPECT_EQ(button.onClick[1].handler, "Every.Pick");
    EXPECT_EQ(button.onClick[1].argument, HandlerArgument{2});
    // Variants are equal only if they hold the same alternative, so a number 1 in place of true
    // would fail.
    EXPECT_EQ(button.onClick[2].argument, HandlerArgument{true});
}

TEST_F(EveryKeyScreen, ScrollViewAndGrid) {
    auto& scroll = Component<ScrollView>("Canvas/Viewport");
    EXPECT_EQ(scroll.content, &run.Object("Canvas/Viewport/List"));
    EXPECT_FALSE(scroll.horizontal);
    EXPECT_TRUE(scroll.vertical);
    EXPECT_FALSE(scroll.inertia);
    EXPECT_FLOAT_EQ(scroll.velocityKeptPerSecond, 0.5f);
    EXPECT_FLOAT_EQ(scroll.elasticity, 0.2f);
    auto& grid = Component<GridLayout>("Canvas/Viewport/List");
    EXPECT_EQ(grid.cellSize, (Vector2{512, 288}));
    EXPECT_EQ(grid.spacing, (Vector2{0, -50}));
    EXPECT_EQ(grid.constraintCount, 1);
    // One column of two cells overlapping by 50, the list sized around them.
    EXPECT_EQ(Component<UiRect>("Canvas/Viewport/List").SizeDelta(), (Vector2{512, 526}));
    Rect first = *run.engine->ScreenRectOf(run.Object("Canvas/Viewport/List/Item0"));
    Rect second = *run.engine->ScreenRectOf(run.Object("Canvas/Viewport/List/Item1"));
    EXPECT_EQ(first, (Rect{384, 335, 512, 288}));
    // The second cell lies 288 - 50 = 238 below the first: 335 - 238 = 97. Its top edge, 97 + 288
    // = 385, reaches 50 past the first cell's bottom at 335.
    EXPECT_EQ(second, (Rect{384, 97, 512, 288}));
}

TEST_F(EveryKeyScreen, ControllerConfiguration) {
    ProbeController& p = Probe();
    EXPECT_EQ(p.count, 3);
    EXPECT_EQ(p.number, -1) << "absent: the controller's default";
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.title, "Colours");
    EXPECT_EQ(p.offset, (Vector2{1.5f, -2}));
    EXPECT_EQ(p.place, (Vector3{1, 2, 3}));
    EXPECT_EQ(p.tint, (Color{1, 0, 0, 0x80 / 255.0f}));
    EXPECT_EQ(p.tint32, (PixelColor{0, 255, 0, 255})) << "alpha defaults to ff";
    EXPECT_THAT(p.sizes, ElementsAre(4, 8, 16));
    EXPECT_THAT(p.weights, ElementsAre(0.5f, 1.0f));
    EXPECT_THAT(p.names, ElementsAre("a", "b"));
    EXPECT_THAT(p.palette, ElementsAre(Color{0, 0, 0, 1}, Color{1, 1, 1, 0x80 / 255.0f}));
    EXPECT_THAT(p.palette32, ElementsAre(PixelColor{0, 0, 255, 255}));
    // References are checked by address: a path in the configuration must resolve to the very
    // object in the scene, not to a copy.
    EXPECT_EQ(p.target, &run.Object("Canvas/Fixed"));
    EXPECT_THAT(p.targets, ElementsAre(&run.Object("Canvas/Viewport/List/Item1"), &run.Object("Music")));
    EXPECT_EQ(p.button, run.Object("Canvas/Fixed").Find<Button>());
    EXPECT_THAT(p.images, ElementsAre(run.Object("Canvas/Fixed").Find<UiImage>()));
    ASSERT_EQ(p.pictures.size(), 2u);
    // Both entries point to the same picture, so repeating an asset in a list does not load it
    // twice.
    EXPECT_EQ(p.pictures[0], p.pictures[1]);
    ASSERT_NE(p.sound, nullptr);
    EXPECT_EQ(p.sound, Component<AudioSource>("Music").clip);
    EXPECT_EQ(p.host, run.engine.get());
    EXPECT_EQ(p.owner, &run.Object("Manager"));
    EXPECT_EQ(run.Hook("Every").owner, &run.Object("Manager")) << "several controllers on one object";
}

}  // namespace
}  // namespace crayvelle::test
