// The camera's picture flies onto the home button, the way to the gallery, wherever the layout
// puts that button: on a wide screen and on an upright one.
#include <gtest/gtest.h>

#include <optional>

#include "tests/paint_screen/BoundaryDoubles.h"
#include "tests/paint_screen/ControlsScreen.h"
#include "tests/support/MemoryFiles.h"

namespace crayvelle::test {
namespace {

// Taps the camera button on a blank canvas, once for each screen size, and follows the flying
// picture frame by frame. The last rectangle in which it was visible is then compared with the
// home button's, so the layout alone decides where the flight should end.
struct ScreenSize {
    const char* name;
    int width;
    int height;
};

class SaveFlight : public ::testing::TestWithParam<ScreenSize> {};

Vector2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

TEST_P(SaveFlight, ThePictureEndsSmallOnTheHomeButton) {
    HeadlessScreen screen(PaintScreenRegistry(), CRAYVELLE_SOURCE_DIR "/assets/scenes", GetParam().width,
                          GetParam().height);
    MemoryFiles files;
    RecordingEncoder jpeg;
    screen.boundary.files = &files;
    screen.boundary.jpeg = &jpeg;
    OpenBlankCanvas(screen);
    screen.TapObject("Camera");
    const ColoringBookManager& manager = screen.Controller<ColoringBookManager>();
    // Overwritten on each frame that shows the picture, so it ends up holding the last visible
    // position; it stays empty if the picture never appeared.
    std::optional<Rect> last;
    for (int frame = 0; frame < 60; ++frame) {
        screen.Idle();
        if (manager.savedPicture->Shown()) last = screen.engine->ScreenRectOf(*manager.savedPicture);
    }
    ASSERT_TRUE(last.has_value()) << "the picture never flew";
    EXPECT_FALSE(manager.savedPicture->Shown()) << "it is gone once it has landed";
    const Rect home = *screen.engine->ScreenRectOf(*screen.engine->FindLiveObject("Home"));
    EXPECT_TRUE(home.Contains(Centre(*last))) << "lands at " << Centre(*last).x << ", " << Centre(*last).y
                                              << " beside the home button at " << home.x << ", " << home.y;
    // With a button 100 wide, a last frame 199 wide passes and one 200 wide fails.
    EXPECT_LT(last->width, home.width * 2) << "still large on its last frame";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SaveFlight,
                         ::testing::Values(ScreenSize{"Wide", 1280, 720}, ScreenSize{"Upright", 1536, 2048}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace crayvelle::test
