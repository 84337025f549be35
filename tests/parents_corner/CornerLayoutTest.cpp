// The gate, the corner and its question at every screen shape the app supports: every live
// button and picture lies inside the screen, and the buttons are finger sized and apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/Base64.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "tests/parents_corner/CornerRun.h"
#include "tests/support/ScreenLayout.h"

namespace crayvelle::test {
namespace {

bool Inside(const Rect& r, const Window& w) {
    return r.x >= -0.01f && r.y >= -0.01f && r.x + r.width <= w.width + 0.01f && r.y + r.height <= w.height + 0.01f;
}

class CornerLayout : public ::testing::TestWithParam<Window> {
protected:
    CornerLayout() {
        run.preferences.SetString("PaintingList1", EncodeBase64(std::vector<std::uint8_t>(1024 * 576 * 4, 255)));
        run.preferences.SetInt("PaintingList1.savedAt", 3);
        run.AddCameraPicture("MyPicture_1_05-11-21.jpg", Texture(64, 48));
        run.preferences.SetInt("MyPicture_1.savedAt", 1);
        run.Open("ParentsCorner");
        run.Frames(1);
    }
    // Every live object under root that shows a picture or takes a tap, checked where it lies.
    void CheckLiveObjectsUnder(const std::string& rootPath) {
        run.Frames(1);
        const float smallest = 88 * run.engine->UiScale() - 0.01f;
        std::vector<std::pair<std::string, Rect>> buttons;
        run.Object(rootPath).VisitDepthFirst([&](SceneObject& o) {
            if (!o.IsLive() || (!o.Find<UiImage>() && !o.Find<Button>())) return;
            const Rect r = *run.engine->ScreenRectOf(o);
            EXPECT_TRUE(Inside(r, GetParam())) << o.Path() << " " << Describe(r);
            if (!o.Find<Button>()) return;
            EXPECT_GE(std::min(r.width, r.height), smallest) << o.Path() << " " << Describe(r);
            for (const auto& [other, rect] : buttons) EXPECT_FALSE(Overlap(r, rect)) << o.Path() << " and " << other;
            buttons.emplace_back(o.Path(), r);
        });
        EXPECT_FALSE(buttons.empty()) << rootPath;
    }

    CornerRun run{GetParam().width, GetParam().height};
};

TEST_P(CornerLayout, TheGateFits) { CheckLiveObjectsUnder("UI"); }

// With every line, mark and button shown at once: the tick, the printer's answer and the undo.
TEST_P(CornerLayout, TheCornerFitsWithEverythingShown) {
    run.PassGate();
    run.Call("OnExportAllButtonClicked");
    run.Call("OnPrintButtonClicked");
    run.Call("OnStartAfreshButtonClicked");
    run.Call("OnConfirmYesButtonClicked");
    run.Call("OnStickerSetsButtonClicked");
    ASSERT_EQ(run.Corner()["undoCount"], 1);
    CheckLiveObjectsUnder("UI");
    run.Call("OnNextPictureButtonClicked");
    ASSERT_TRUE(run.Object("UI/CornerPanel/Columns/PictureColumn/PicturePanel/Delete").IsLive());
    CheckLiveObjectsUnder("UI");
}

// The question covers the corner, so only its own buttons are aimed at.
TEST_P(CornerLayout, TheQuestionFits) {
    run.PassGate();
    for (const char* asked : {"OnStartAfreshButtonClicked", "OnDeleteButtonClicked"}) {
        run.Call(asked);
        ASSERT_TRUE(run.Object("UI/ConfirmPanel").IsLive()) << asked;
        CheckLiveObjectsUnder("UI/ConfirmPanel");
        run.Call("OnConfirmNoButtonClicked");
        run.Call("OnNextPictureButtonClicked");
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, CornerLayout,
                         ::testing::Values(Window{1280, 720}, Window{1024, 768}, Window{1920, 1080},
                                           Window{2048, 1536}, Window{2732, 2048}, Window{800, 1280},
                                           Window{1536, 2048}, Window{768, 1024}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace crayvelle::test
