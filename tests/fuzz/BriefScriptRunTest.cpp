// The script target's run: brief whatever the script asks, and writing nowhere but its scratch folder.
#include "fuzz/BriefScriptRun.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/desktop/ScriptParser.h"
#include "tests/support/TempFolder.h"

namespace crayvelle {
namespace {

// Run answers with the frames it ran, so each cut can be read from the number it returns.
TEST(BriefScriptRunTest, FramesAndWaitsAreCutShortAndTheRunStopsAtItsLimit) {
    test::TempFolder folder;
    const BriefScriptRun run(folder / "scratch");
    // A wait counts as 60 frames a second: the hour asked for would be 216000 frames, but only
    // kMaxWaitSeconds of it are run.
    EXPECT_EQ(run.Run(ParseScript("wait 3600\n")), static_cast<std::int64_t>(BriefScriptRun::kMaxWaitSeconds * 60));
    EXPECT_EQ(run.Run(ParseScript("frames 100000\n")), BriefScriptRun::kMaxFramesPerCommand);
    std::string many;
    for (int i = 0; i < 10; ++i) many += "frames 100000\n";
    // Each of the ten commands is already cut to kMaxFramesPerCommand, so it is the limit on the
    // whole run that ends this script.
    EXPECT_EQ(run.Run(ParseScript(many)), BriefScriptRun::kMaxFrames);
}

TEST(BriefScriptRunTest, EveryFileTheScriptNamesGoesToTheScratchFolder) {
    test::TempFolder folder;
    const BriefScriptRun run(folder / "scratch");
    const std::filesystem::path elsewhere = folder / "elsewhere";
    // The folder has to exist beforehand, since is_empty throws for a missing path.
    std::filesystem::create_directories(elsewhere);
    run.Run(ParseScript("open-picture 0 ColoringList0\nframes 1\nscreenshot " + (elsewhere / "shot.png").string() +
                        "\ndump-state " + (elsewhere / "state.json").string() + "\n"));
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
    // The script's own names, shot.png and state.json, are dropped for the fixed out.png and
    // out.json.
    EXPECT_TRUE(std::filesystem::exists(folder / "scratch/out.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "scratch/out.json"));
}

}  // namespace
}  // namespace crayvelle
