// The brushes' own loops and the stickers' own sounds in scripted runs on the real painting
// screen: each brush's loop plays while its stroke moves and stops once the pointer rests,
// each sticker set stamps with its own sound, animals call instead, and sound off hears none.
#include <gtest/gtest.h>

#include "tests/app/AppTestSupport.h"

namespace crayvelle::test {
namespace {

class BrushSoundsRun : public AppRun {
protected:
    // Puts the given text after an opened picture and one frame, so a press that comes first lands
    // on frame 1; the frame numbers the tests expect rest on this. The fixed screen size keeps the
    // scripts' coordinates on the same spots, and AppControllers() replaces the test controllers
    // that RunScript takes by default.
    RunResult RunPaintScript(const std::string& text) {
        return RunScript("open-picture -1 sounds\nframes 1\n" + text, {"--screen", "1024x576"}, AppControllers());
    }
};

// The voice's entries of a sounds dump: its clip, the frame, and whether it stopped there.
struct VoiceEvent {
    std::string clip;
    std::int64_t frame;
    // False for the entry where the loop starts, true for the one where it ends.
    bool stop;
};

// Keeps the looping entries other than the music, in the order of the dump. An entry without a
// "stop" field counts as a start, so one whole stroke gives two events: a start, then a stop.
std::vector<VoiceEvent> VoiceEvents(const nlohmann::json& sounds) {
    std::vector<VoiceEvent> events;
    for (const auto& sound : sounds)
        if (sound["loop"].get<bool>() && sound["clip"] != "music")
            events.push_back({sound["clip"], sound["frame"], sound.value("stop", false)});
    return events;
}

// Pressed at frame 1, moving on frames 2 to 4, resting from frame 5 on, released at frame 20.
constexpr const char* kStroke =
    "press 300 300\nmove 330 300\nmove 360 310\nmove 390 320\nframes 15\nrelease 390 320\n"
    "dump-state state.json\n";

TEST_F(BrushSoundsRun, EachBrushPlaysItsOwnLoopWhileItMovesAndNoneOnceItRests) {
    struct Case {
        const char* choose;
        const char* loop;
    };
    for (const Case& c : {Case{"OnPencilButtonClicked", "brush_pencil"}, Case{"OnMarkerButtonClicked", "brush_marker"},
                          Case{"OnSprayButtonClicked", "brush_spray"}, Case{"OnMagicButtonClicked", "brush_magic"},
                          Case{"OnPatternButtonClicked", "brush_pattern"},
                          Case{"OnEraserButtonClicked", "brush_eraser"}, Case{"OnMirrorButtonClicked", "brush_mirror"}}) {
        SCOPED_TRACE(c.choose);
        RunResult run = RunPaintScript(std::string("call ") + c.choose + "\n" + kStroke);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const nlohmann::json state = ReadJson("state.json");
        const std::vector<VoiceEvent> events = VoiceEvents(state["sounds"]);
        // Must end the test on a mismatch, since both entries are read by index below.
        ASSERT_EQ(events.size(), 2u) << state["sounds"].dump();
        EXPECT_EQ(events[0].clip, c.loop);
        EXPECT_FALSE(events[0].stop);
        EXPECT_EQ(events[0].frame, 2) << "it starts with the first move";
        EXPECT_EQ(events[1].clip, c.loop);
        EXPECT_TRUE(events[1].stop);
        // With the press on frame 1, the three moves take frames 2 to 4 and the 15 idle frames are
        // 5 to 19. Together with the next check, this lets the stop fall on any of those idle
        // frames, so the exact fade-out delay is left open.
        EXPECT_GT(events[1].frame, 4) << "it plays through the moves";
        EXPECT_LT(events[1].frame, 20) << "it stops while the pointer rests, before the release";
    }
}

TEST_F(BrushSoundsRun, ABucketFillAndAStickerHaveNoLoopAndATapNone) {
    // Each entry holds two calls: the loop below puts "call " before the first, and the second
    // carries its own after the line break. The bucket case thus picks the pencil, which has a
    // loop of its own, and then turns filling on.
    for (const char* choose : {"OnStickerButtonClicked\ncall OnStickerButtonClicked 0",
                               "OnPencilButtonClicked\ncall SetPaintBucketMode true"}) {
        SCOPED_TRACE(choose);
        RunResult run = RunPaintScript(std::string("call ") + choose + "\n" + kStroke);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(VoiceEvents(ReadJson("state.json")["sounds"]).empty());
    }
    // No brush is chosen here, so the tap uses whichever one the screen starts with.
    RunResult tap = RunPaintScript("press 300 300\nrelease 300 300\ndump-state state.json\n");
    ASSERT_EQ(tap.exitCode, 0) << tap.err;
    EXPECT_TRUE(VoiceEvents(ReadJson("state.json")["sounds"]).empty());
}

// One script stamps five stickers with sound on, switches sound off through the music button, then
// stamps once more and draws a pencil stroke.
TEST_F(BrushSoundsRun, StickersStampWithTheirSetsSoundAndAnimalsCall) {
    RunResult run = RunPaintScript(
        "call OnStickerButtonClicked\n"
        "press 300 300\nrelease 300 300\n"
        "call OnStickerButtonClicked1 7\n"
        "press 400 300\nrelease 400 300\n"
        "call OnStickerButtonClicked5 1\n"
        "press 500 300\nrelease 500 300\n"
        "call OnStickerButtonClicked5 4\n"
        "press 600 300\nrelease 600 300\n"
        "call OnStickerButtonClicked7 2\n"
        "press 700 300\nrelease 700 300\n"
        "call OnMusicControllerButtonClicked\n"
        "call OnStickerButtonClicked1 7\n"
        "press 400 200\nrelease 400 200\n"
        "call OnPencilButtonClicked\n"
        "press 300 300\nmove 330 300\nmove 360 310\nrelease 360 310\n"
        "dump-state state.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> heard;
    std::vector<float> volumes;
    const nlohmann::json sounds = ReadJson("state.json")["sounds"];
    for (const auto& sound : sounds) {
        // Only the music is left out. Brush loops stay in, so the pencil's start and stop give
        // "brush_pencil" twice at the end of the list.
        if (sound["clip"] == "music") continue;
        heard.push_back(sound["clip"]);
        volumes.push_back(sound["volume"]);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"stamp_set0", "call_lion", "stamp_set5", "call_whale", "stamp_set7",
                                               "call_lion", "stroke", "brush_pencil", "brush_pencil"}));
    // Muted sounds are still listed, with volume 0: the first five entries come before the switch,
    // the last four after it.
    EXPECT_EQ(volumes, (std::vector<float>{1, 1, 1, 1, 1, 0, 0, 0, 0})) << "sound off: nobody hears them";
}

}  // namespace
}  // namespace crayvelle::test
