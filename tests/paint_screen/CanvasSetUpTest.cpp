// What the painting screen holds before its first frame, for blank canvases, colouring
// pages and saved pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "paint_screen/ColoringBookManager.h"
#include "paint_screen/PaintScreenControllers.h"
#include "canvas/Base64.h"
#include "backends/image_codecs/PngCodec.h"
#include "tests/support/CanvasStrings.h"
#include "tests/support/HeadlessScreen.h"
#include "tests/paint_screen/ControlsScreen.h"

namespace crayvelle {
namespace {

namespace fs = std::filesystem;

// A screen folder of its own: one painting screen with one 800 × 600 colouring page whose
// outline is a black frame around a transparent inside, with a red pixel at (1, 2).
class CanvasSetUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Output streams do not create folders, so the folder comes first. The files must be in
        // place before Open, which needs them.
        fs::create_directories(dir / "scenes");
        Texture page(800, 600);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (x < 3 || y < 3 || x >= 797 || y >= 597) page.WritePixel(x, y, {0, 0, 0, 255});
        // This pixel lies within the black frame but near one corner, so a flipped or shifted page
        // would put it elsewhere.
        page.WritePixel(1, 2, {255, 0, 0, 255});
        PngCodec().EncodeFile(PixelView::Of(page), dir / "page.png");
        std::ofstream(dir / "scenes/scenes.json") << R"({"scenes": ["PaintScene"]})";
        std::ofstream(dir / "scenes/PaintScene.json") << R"({
          "materials": {"Plain": {"shader": "Plain/Texture"}, "Outline": {"shader": "Canvas/Outline"}},
          "objects": [
            {"name": "Camera", "position": [0, 0, -10], "camera": {}},
            {"name": "PaintingBoard", "meshView": {"material": "Plain"}, "rayTarget": {},
             "controllers": [{"type": "ColoringBookManager", "maskTexMaterial": "Outline",
                              "maskTexList": ["page.png"], "mainCamera": "Camera",
                              "paintColors": ["#ff0000", "#00ff00", "#ffffff"]}]}
          ]})";
        // Both are static and outlive a test, so they are reset before and after each one. With -1
        // the canvas is blank; a test that wants a page or a saved picture sets them before Open.
        ColoringBookCanvas::maskTexIndex = -1;
        ColoringBookCanvas::ID = "0";
    }
    void TearDown() override {
        fs::remove_all(dir);
        ColoringBookCanvas::maskTexIndex = -1;
        ColoringBookCanvas::ID = "0";
    }

    ColoringBookManager& Open() {
        // The page is named relative to this folder, so it has to be set before the screen opens.
        screen.assetsDir = dir.string();
        screen.Open("PaintScene");
        return screen.Controller<ColoringBookManager>();
    }

    // The process id keeps test processes that run side by side apart. The folder is declared
    // before the screen because members are initialised in that order and the screen's initialiser
    // uses it.
    fs::path dir = fs::path(::testing::TempDir()) / ("crayvelle-setup-" + std::to_string(::getpid()));
    test::HeadlessScreen screen{test::PaintScreenRegistry(), (dir / "scenes").string()};
};

TEST_F(CanvasSetUpTest, ColouringPageTakesItsOutlineSizeAndLock) {
    ColoringBookCanvas::maskTexIndex = 0;
    ColoringBookManager& m = Open();
    EXPECT_EQ(m.canvas.texWidth, 800);
    EXPECT_EQ(m.canvas.texHeight, 600);
    EXPECT_TRUE(m.canvas.useLockArea);
    // The snapshot is kept in a variable so that its address can stand in the list below. Each
    // buffer must hold 800 * 600 * 4 = 1920000 bytes, the page's size and not the blank canvas's.
    Bytes first = m.canvas.undoPixels.Snapshot(0);
    const Bytes* buffers[] = {&m.canvas.pixels, &m.canvas.maskPixels, &static_cast<const Bytes&>(m.canvas.lockMaskPixels),
                              &first};
    for (const Bytes* buffer : buffers)
        EXPECT_EQ(buffer->size(), 800u * 600u * 4u);
    EXPECT_EQ(m.canvas.tex->Width(), 800);
    EXPECT_EQ(m.canvas.tex->Height(), 600);
    // The outline's bytes arrive unchanged, bottom row first.
    const std::size_t red = 4 * (2 * 800 + 1);
    // The offset is 4 * (2 * 800 + 1) = 6404: four bytes per pixel, row 2 from the bottom, column
    // 1.
    EXPECT_EQ((std::vector<int>{m.canvas.maskPixels[red], m.canvas.maskPixels[red + 1], m.canvas.maskPixels[red + 2],
                                m.canvas.maskPixels[red + 3]}),
              (std::vector<int>{255, 0, 0, 255}));
    // Pixel (400, 300), in the middle of the page, is left unpainted by SetUp; its alpha is the
    // fourth byte.
    const std::size_t inside = 4 * (300 * 800 + 400);
    EXPECT_EQ(m.canvas.maskPixels[inside + 3], 0);
    EXPECT_EQ(m.owner->Find<MeshView>()->material->Shader(), "Canvas/Outline");
    EXPECT_EQ(m.owner->Find<MeshView>()->material->GetTexture("_MaskTex"), m.canvas.maskTex);
    EXPECT_EQ(m.owner->Find<MeshView>()->drawOrder, -99);
}

TEST_F(CanvasSetUpTest, BlankCanvasKeepsTheScreensMaterial) {
    ColoringBookManager& m = Open();
    EXPECT_EQ(m.canvas.texWidth, 1024);
    EXPECT_EQ(m.canvas.texHeight, 576);
    EXPECT_FALSE(m.canvas.useLockArea);
    EXPECT_EQ(m.owner->Find<MeshView>()->material->Shader(), "Plain/Texture");
    EXPECT_EQ(m.canvas.tex->filterMode, FilterMode::Point);
}

TEST_F(CanvasSetUpTest, SavedPictureReplacesTheWhiteCanvasAndIsTheFirstSnapshot) {
    Bytes saved(1024 * 576 * 4, 0);
    // The values climb by 7 and wrap at 256, so i = 37 gives 259 - 256 = 3.
    for (std::size_t i = 0; i < saved.size(); ++i) saved[i] = static_cast<std::uint8_t>(i * 7);
    // ID is the preferences key the picture is loaded from, so the two lines must agree, and both
    // must come before Open.
    screen.preferences.SetString("PaintingList4", EncodeBase64(saved));
    ColoringBookCanvas::ID = "PaintingList4";
    ColoringBookManager& m = Open();
    EXPECT_TRUE(test::PixelsMatch(m.canvas.pixels, saved, 1024));
    // The loaded picture must be the one snapshot, with no white canvas before it that undo could
    // go back to.
    ASSERT_EQ(m.canvas.undoPixels.Count(), 1u);
    EXPECT_EQ(m.canvas.undoPixels.Snapshot(0), saved);
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), m.canvas.tex->Bytes().begin()));
    // This screen names no undo button, so the pointer is tested before it is used.
    EXPECT_FALSE(m.undoButton && m.undoButton->interactable);
}

TEST_F(CanvasSetUpTest, PageIndexBeyondTheListOpensABlankCanvasWithALogLine) {
    // The list holds one page, so 0 is the one valid index. A bad index falls back to a blank
    // canvas and does not stop the screen from opening.
    ColoringBookCanvas::maskTexIndex = 5;
    ColoringBookManager& m = Open();
    EXPECT_EQ(m.canvas.texWidth, 1024);
    EXPECT_FALSE(m.canvas.useLockArea);
    ASSERT_EQ(screen.log.Lines().size(), 1u);
    EXPECT_NE(screen.log.Lines()[0].find("Colouring page 5"), std::string::npos);
}

}  // namespace
}  // namespace crayvelle
