// Every action has its own short sound through the one sound controller: the buttons keep the
// click, and strokes, fills, stamps, clear, the list's moves and refused taps have a clip each,
// silenced with everything else by the sound switch.
#include <gtest/gtest.h>

#include "tests/app/AppTestSupport.h"

namespace crayvelle::test {
namespace {

class ActionSoundsRun : public AppRun {};

TEST_F(ActionSoundsRun, EachActionPlaysItsOwnClipAndTheSoundSwitchSilencesThemAll) {
    RunResult run = RunScript(
        "load MainScene\n"
        "frames 1\n"
        "call ColoringList.ForwardButtonPressed\n"
        "frames 30\n"
        "open-picture -1 0\n"
        "frames 1\n"
        "press 500 300\nmove 560 320\nrelease 560 320\n"
        "tap Bucket\n"
        "press 500 300\nrelease 500 300\n"
        "tap Stickers\n"
        "tap Sticker0\n"
        "press 500 300\nrelease 500 300\n"
        "tap Clear\n"
        "tap ClearYes\n"
        "tap Redo\n"
        "tap Music\n"
        "press 400 300\nrelease 400 300\n"
        "dump-state state.json\n",
        {"--screen", "1024x576"}, AppControllers());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    struct Heard {
        std::string clip;
        float volume;
        bool operator==(const Heard&) const = default;
    };
    const nlohmann::json sounds = ReadJson("state.json")["sounds"];
    std::vector<Heard> heard;
    for (const auto& sound : sounds)
        if (!sound["loop"].get<bool>()) heard.push_back({sound["clip"], sound["volume"]});
    const std::vector<Heard> expected{
        {"list_move", 1}, {"stroke", 1}, {"click", 1}, {"fill", 1},        {"click", 1}, {"click", 1},
        {"stamp_set0", 1}, {"click", 1}, {"click", 1}, {"clear", 1}, {"clear_sweep", 1}, {"no", 1},
        {"click", 0},      {"stamp_set0", 0},
    };
    ASSERT_EQ(heard.size(), expected.size()) << sounds.dump();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(heard[i].clip, expected[i].clip) << "sound " << i;
        EXPECT_EQ(heard[i].volume, expected[i].volume) << "sound " << i << " (" << expected[i].clip << ")";
    }
}

}  // namespace
}  // namespace crayvelle::test
