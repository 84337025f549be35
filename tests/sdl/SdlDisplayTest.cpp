#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "backends/sdl/SdlDisplay.h"
#include "support/MemoryLog.h"
#include "tests/support/ScopedEnvironment.h"

namespace crayvelle {
namespace {

// With no display SDL would draw off screen, unseen, for ever: the window refuses at once instead.
TEST(SdlDisplayTest, NoDisplayIsOneClearErrorAtOnce) {
    test::ScopedEnvironment x11("DISPLAY", "");
    test::ScopedEnvironment wayland("WAYLAND_DISPLAY", "");
    test::ScopedEnvironment runtime("XDG_RUNTIME_DIR", "/nonexistent");
    try {
        MemoryLog log;
        SdlDisplay display(WindowOptions{}, log);
        FAIL() << "a window opened without a display";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("no display"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("--headless"));
    }
}

}  // namespace
}  // namespace crayvelle
