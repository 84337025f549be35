// Windowed runs that cannot start; the window itself is looked at under xvfb, not here.
#include <gtest/gtest.h>
#include "tests/app/AppTestSupport.h"
#include "tests/support/ScopedEnvironment.h"

namespace crayvelle::test {
namespace {

TEST_F(TestScreensRun, ARecordingThatCannotBeWrittenStopsBeforeAWindowOpens) {
    // The window could not open with this driver either, so finding the recording message shows
    // that the recording is checked before the display.
    ScopedEnvironment noDisplay("SDL_VIDEODRIVER", "no-such-driver");
    // SDL's dummy audio driver needs no sound device, so the result does not depend on the
    // machine's audio.
    ScopedEnvironment quiet("SDL_AUDIODRIVER", "dummy");
    RunResult run = Run({"--record", File("missing/folder/session.txt"), "--scenes", kTestScenes, "--data-dir", DataDir()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot write the recording " + File("missing/folder/session.txt")), std::string::npos)
        << run.err;
}

TEST_F(TestScreensRun, NoDisplayStopsAWindowedRunWithOne) {
    ScopedEnvironment noDisplay("SDL_VIDEODRIVER", "no-such-driver");
    ScopedEnvironment quiet("SDL_AUDIODRIVER", "dummy");
    RunResult run = Run({"--scenes", kTestScenes, "--data-dir", DataDir()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot open a display"), std::string::npos) << run.err;
    // The reason must reach the log file as well as the error output, since a run started from a
    // desktop has no terminal to show it.
    EXPECT_NE(ReadLogFile().find("cannot open a display"), std::string::npos);
}

TEST_F(TestScreensRun, ADataDirectoryThatCannotBeMadeStopsTheRunWithOne) {
    // A file already holds the path, so no directory can be made there. The run is headless, which
    // keeps the display out of the result.
    std::ofstream(File("plain-file")) << "not a folder";
    RunResult run = Run({"--headless", "--scenes", kTestScenes, "--data-dir", File("plain-file")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot create the data folder " + File("plain-file")), std::string::npos) << run.err;
}

}  // namespace
}  // namespace crayvelle::test
