// The chosen tool's preview on the painting screen: it lies exactly over the canvas, shows
// only while the tool has something to show, and leaves the frame the camera takes.
#include <gtest/gtest.h>

#include "engine/MeshView.h"
#include "tests/paint_screen/ControlsScreen.h"

namespace crayvelle::test {
namespace {

class ToolPreviewTest : public ControlsScreen {
protected:
    SceneObject& Preview() { return *Manager().toolPreviewBoard; }
    MeshView& ViewOf(SceneObject& object) { return *object.Find<MeshView>(); }
    bool Shown() { return Preview().IsLive(); }
};

TEST_F(ToolPreviewTest, TheMirrorLineShowsOverTheCanvasOnlyWhileTheMirrorBrushIsChosen) {
    EXPECT_FALSE(Shown()) << "the pencil shows nothing";
    const Bytes before = Manager().canvas.pixels;
    Call("OnMirrorButtonClicked");
    screen.Idle();
    ASSERT_TRUE(Shown());
    MeshView& canvasView = ViewOf(*Manager().board);
    MeshView& previewView = ViewOf(Preview());
    EXPECT_EQ(previewView.mesh, canvasView.mesh) << "the canvas's own quad";
    EXPECT_GT(previewView.drawOrder, canvasView.drawOrder);
    const TexturePtr shown = previewView.material->GetTexture("_MainTex");
    ASSERT_EQ(shown, Manager().toolPreview.tex);
    EXPECT_GT(shown->ReadPixel(Manager().canvas.texWidth / 2, 0).a, 0);
    EXPECT_EQ(Manager().canvas.pixels, before) << "the picture is untouched";
    EXPECT_EQ(Manager().canvas.undoPixels.Count(), 1);

    Call("OnEraserButtonClicked");
    screen.Idle();
    EXPECT_FALSE(Shown());
    Call("OnMirrorButtonClicked");
    screen.Idle();
    Call("OnPencilButtonClicked");
    screen.Idle();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(shown->ReadPixel(Manager().canvas.texWidth / 2, 0).a, 0);
}

// The camera reads the frame at the end of the frame of its tap.
TEST_F(ToolPreviewTest, TheCamerasFrameLeavesThePreviewOutAndTheNextFrameShowsItAgain) {
    Call("OnMirrorButtonClicked");
    screen.Idle();
    ASSERT_TRUE(Shown());
    Call("OnScreenshotButtonClicked");
    screen.Idle();
    EXPECT_FALSE(Shown());
    screen.Idle();
    EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace crayvelle::test
