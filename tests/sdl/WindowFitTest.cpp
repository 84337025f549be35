#include "backends/sdl/WindowFit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace crayvelle {
namespace {

struct FitCase {
    ScreenArea usable;
    WindowBorders borders;
    ScreenArea expected;
};

// Displays the app meets, with openbox's borders (a 20-pixel title bar, 1-pixel edges) or none.
TEST(WindowFitTest, TheLargestWindowOfTheAppsShapeInsideTheUsableArea) {
    const WindowBorders openbox{21, 1, 1, 1};
    const FitCase cases[] = {
        {{0, 0, 1024, 768}, openbox, {1, 107, 1022, 574}},
        {{0, 0, 1280, 720}, openbox, {20, 21, 1240, 698}},
        {{0, 0, 1280, 800}, openbox, {1, 51, 1278, 718}},
        {{0, 0, 1366, 768}, openbox, {20, 21, 1326, 746}},
        {{0, 0, 1920, 1080}, openbox, {20, 21, 1880, 1058}},
        {{0, 0, 1280, 720}, {}, {0, 0, 1280, 720}},
        // A panel at the top takes 30 pixels of the display.
        {{0, 30, 1920, 1050}, openbox, {46, 51, 1827, 1028}},
        // Upright, the window stands up too.
        {{0, 0, 800, 1280}, openbox, {46, 21, 707, 1258}},
    };
    for (const FitCase& c : cases) {
        const ScreenArea got = FitWindow(c.usable, c.borders, 1280, 720);
        EXPECT_EQ(got.x, c.expected.x) << c.usable.width << "x" << c.usable.height;
        EXPECT_EQ(got.y, c.expected.y) << c.usable.width << "x" << c.usable.height;
        EXPECT_EQ(got.width, c.expected.width) << c.usable.width << "x" << c.usable.height;
        EXPECT_EQ(got.height, c.expected.height) << c.usable.width << "x" << c.usable.height;
    }
}

// Whatever the display, the window and its borders stay on it and keep the shape within a pixel.
TEST(WindowFitTest, NeverLargerThanTheDisplayNorPastItsEdges) {
    const WindowBorders borders{24, 2, 2, 2};
    for (ScreenArea usable : {ScreenArea{0, 0, 640, 480}, ScreenArea{100, 0, 3840, 1600}, ScreenArea{0, 0, 600, 2000}}) {
        const ScreenArea w = FitWindow(usable, borders, 1280, 720);
        EXPECT_GE(w.x - borders.left, usable.x);
        EXPECT_GE(w.y - borders.top, usable.y);
        EXPECT_LE(w.x + w.width + borders.right, usable.x + usable.width);
        EXPECT_LE(w.y + w.height + borders.bottom, usable.y + usable.height);
        const float longSide = static_cast<float>(std::max(w.width, w.height));
        const float shortSide = static_cast<float>(std::min(w.width, w.height));
        EXPECT_NEAR(longSide / shortSide, 16.0f / 9, 16.0f / 9 / shortSide + 0.001f) << usable.width;
    }
}

}  // namespace
}  // namespace crayvelle
