#include <gtest/gtest.h>

#include <chrono>

#include "backends/sdl/SdlMessageBox.h"
#include "tests/support/ScopedEnvironment.h"

namespace crayvelle {
namespace {

// Without a display the app's one line on standard error is all there is: the box adds nothing
// to it and does not wait.
TEST(SdlMessageBoxTest, WithoutADisplayShowsAndSaysNothing) {
    test::ScopedEnvironment x11("DISPLAY", "");
    test::ScopedEnvironment wayland("WAYLAND_DISPLAY", "");
    test::ScopedEnvironment runtime("XDG_RUNTIME_DIR", "");
    const auto start = std::chrono::steady_clock::now();
    ::testing::internal::CaptureStderr();
    ShowErrorBox("Crayvelle cannot start", "the data folder is a plain file");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
}  // namespace crayvelle
