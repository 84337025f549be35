// Replays of stored pictures on the real painting screen.
#include <gtest/gtest.h>

#include <sstream>

#include "backends/sqlite_store/SqlitePreferencesStore.h"
#include "support/MemoryLog.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/AnimatedWebp.h"

namespace crayvelle::test {
namespace {

// Every tool, the bucket, undo, redo and clear, over three visits of one picture with an outline.
std::string Session() {
    // Fifteen strokes go round these eight entries, so the first seven are used twice and the last
    // once, at stroke 7. An entry may carry its argument after the name.
    const char* tools[] = {"OnPencilButtonClicked",    "OnMarkerButtonClicked",      "OnSprayButtonClicked",
                           "OnMagicButtonClicked",     "OnMirrorButtonClicked",      "OnEraserButtonClicked",
                           "OnStickerButtonClicked 2", "OnPatternButtonClicked 3"};
    std::ostringstream script;
    // Counts on over the visits (0 to 4, 5 to 9, 10 to 14), so that the remainders below give each
    // visit another mix of tools, colours and sizes.
    int stroke = 0;
    for (int visit = 0; visit < 3; ++visit) {
        script << "open-picture 2 ColoringList2\nframes 3\n";
        for (int n = 0; n < 5; ++n, ++stroke) {
            // Spreads the strokes while keeping them on the 1024x576 screen. Stroke 11 starts
            // furthest right, at 150 + 671 = 821, and its release adds 60. Stroke 7 starts at the
            // largest y, 120 + 329 = 449, and its moves add at most 2.91 * 11 * 2, about 64.
            const int x = 150 + (stroke * 61) % 700;
            const int y = 120 + (stroke * 47) % 330;
            script << "call " << tools[stroke % 8] << "\ncall OnChangeColorButtonClicked " << stroke % 7
                   << "\ncall OnChangeBrushSizeButtonClicked " << stroke % 4 << "\n";
            // Strokes 5 and 11 are made in bucket mode. Stroke 5 is undone again below, so the
            // fill of stroke 11 is the one that stays in the picture.
            if (stroke % 6 == 5) script << "call SetPaintBucketMode true\n";
            script << "press " << x << " " << y << "\n";
            // The factor k % 3 makes a zigzag: y is off by 2.91 at the first move, by 11.64 at the
            // second and back on its line at the third.
            for (int k = 1; k <= 12; ++k) script << "move " << x + 4.37 * k << " " << y + 2.91 * k * (k % 3) << "\n";
            script << "release " << x + 60 << " " << y << "\nframes 7\n";
            // Undo follows strokes 1, 5, 9 and 13; undo with redo follows 2, 7 and 12. Stroke 7 is
            // then cleared as well, so the log holds history that no longer shows in the picture,
            // followed by more painting.
            if (stroke % 4 == 1) script << "call OnUndoButtonClicked\n";
            if (stroke % 5 == 2) script << "call OnUndoButtonClicked\ncall OnRedoButtonClicked\n";
            if (stroke == 7) script << "call OnClearButtonClicked\n";
        }
        // Going home stores the picture, so the next visit opens it and paints on top. The log has
        // to carry on over that gap.
        script << "call OnHomeButtonClicked\nframes 1\n";
    }
    return script.str();
}

class ReplayRun : public AppRun {
protected:
    // The screen size is fixed because the canvas dumps are compared byte by byte, and the strokes
    // are placed for it.
    RunResult RunPaintScript(const std::string& text) {
        return RunScript(text, {"--screen", "1024x576"}, AppControllers());
    }
};

TEST_F(ReplayRun, TheLastFrameIsTheStoredPictureAndNothingStoredChanges) {
    // The picture is dumped as opened, as replayed, and as opened once more after the replay. The
    // first two show that the replay ends right, the first and third that it left the stored
    // picture alone.
    RunResult run = RunPaintScript(Session() +
                                   "open-picture 2 ColoringList2\ndump-canvas stored.raw\n"
                                   "replay ColoringList2\ndump-canvas replay.raw\ndump-state state.json\n"
                                   "open-picture 2 ColoringList2\ndump-canvas after.raw\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::uint8_t> stored = ReadBytes("stored.raw");
    EXPECT_EQ(ReadBytes("replay.raw"), stored);
    EXPECT_EQ(ReadBytes("after.raw"), stored);
    const nlohmann::json state = ReadJson("state.json");
    // 900 frames are the replay's 15 s at 60 frames a second, however long the painting took.
    EXPECT_EQ(state["replay"]["frames"], 900);
    EXPECT_EQ(state["replay"]["done"], true);
    // This is the app's own verdict; the byte comparison above checks the same thing without
    // relying on it.
    EXPECT_EQ(state["replay"]["exact"], true);
    // The session paints something beyond the white page.
    EXPECT_NE(stored, std::vector<std::uint8_t>(stored.size(), 255));
}

// A run killed after a stroke, or in the middle of one, leaves the recovery copy and its log; the
// replay ends at the picture the copy restores, before the picture is opened again and after.
TEST_F(ReplayRun, AfterARecoveryTheLogStillReplaysToTheRestoredPicture) {
    const std::string spray = "open-picture 2 ColoringList2\nframes 2\ncall OnSprayButtonClicked\n"
                              "press 300 300\nmove 340 320\nmove 380 300\nrelease 380 300\nframes 3\n";
    // The first ending waits out the second after which a finished change is copied. The second
    // leaves a stroke under way, which holds the copy back for up to another second, hence 2.05
    // instead of 1.1.
    for (const char* killed : {"wait 1.1\n", "press 500 200\nmove 520 240\nmove 560 250\nwait 2.05\n"}) {
        SCOPED_TRACE(killed);
        std::filesystem::remove_all(DataDir());
        // This visit ends at home, so the log already has a stored part when the next run is cut
        // short.
        ASSERT_EQ(RunPaintScript(spray + "call OnHomeButtonClicked\nframes 1\n").exitCode, 0);
        // The second spray is undone before the marker paints, so the recovered log must carry the
        // undo too.
        ASSERT_EQ(RunPaintScript(spray + "call OnUndoButtonClicked\ncall OnMarkerButtonClicked\n"
                                         "press 200 200\nmove 260 260\nrelease 260 260\n" + killed)
                      .exitCode,
                  0);
        // The first replay has to come before the opening, because opening takes the recovery copy
        // back. The next one then runs on the log as the opening left it, and the last one after a
        // further stroke was added and stored.
        RunResult run = RunPaintScript("replay ColoringList2\ndump-canvas before.raw\n"
                                       "open-picture 2 ColoringList2\nframes 1\ndump-canvas restored.raw\n"
                                       "replay ColoringList2\ndump-canvas after.raw\n"
                                       "open-picture 2 ColoringList2\npress 600 300\nmove 650 330\nrelease 650 330\n"
                                       "call OnHomeButtonClicked\nframes 1\nopen-picture 2 ColoringList2\n"
                                       "dump-canvas stored.raw\nreplay ColoringList2\ndump-canvas last.raw\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find("continues from its recovery copy"), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes("before.raw"), ReadBytes("restored.raw"));
        EXPECT_EQ(ReadBytes("after.raw"), ReadBytes("restored.raw"));
        EXPECT_EQ(ReadBytes("last.raw"), ReadBytes("stored.raw"));
        // The added stroke must really change the picture; otherwise the last replay would only
        // repeat the one before it.
        EXPECT_NE(ReadBytes("stored.raw"), ReadBytes("restored.raw"));
    }
}

// Only the next opening takes a recovery copy back; a replay of it, or its video, leaves every key.
TEST_F(ReplayRun, ReplayingAPictureWithARecoveryCopyChangesNothingStored) {
    // The recovery copy stands second, which before[1] below counts on.
    const std::vector<std::string> keys{"ColoringList2",     "ColoringList2.recovery", "ColoringList2.log",
                                        "ColoringList2.recovery.log", "ColoringList2.thumb", "ColoringList2.savedAt"};
    // Opens the store anew at each call, so it sees what the finished runs left on disk. The flag
    // beside the text tells an absent key from one with an empty value.
    auto stored = [&] {
        MemoryLog log;
        SqlitePreferencesStore store(DataDir(), log);
        std::vector<std::pair<bool, std::string>> values;
        for (const std::string& key : keys) values.emplace_back(store.HasKey(key), store.GetString(key));
        return values;
    };
    const std::string spray = "open-picture 2 ColoringList2\nframes 2\ncall OnSprayButtonClicked\n"
                              "press 300 300\nmove 340 320\nmove 380 300\nrelease 380 300\nframes 3\n";
    ASSERT_EQ(RunPaintScript(spray + "call OnHomeButtonClicked\nframes 1\n").exitCode, 0);
    // The script stops without home or close, which leaves the recovery copy beside the entry
    // stored by the run before.
    ASSERT_EQ(RunPaintScript(spray + "wait 1.1\n").exitCode, 0);
    const auto before = stored();
    // Without a copy to take back, the comparisons below would hold and prove nothing.
    ASSERT_TRUE(before[1].first) << "the killed run left its recovery copy";
    // Two replays in one run: the second would show up a change that the first had made to the log
    // or the copy.
    RunResult run = RunPaintScript("replay ColoringList2\nreplay ColoringList2\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("continues from its recovery copy"), std::string::npos) << run.err;
    EXPECT_EQ(stored(), before);
    // The export goes through Run, not RunPaintScript, because it refuses to be combined with a
    // script.
    RunResult video = Run({"--export-replay", "ColoringList2", File("replay.webp"), "--data-dir", DataDir()}, AppControllers());
    ASSERT_EQ(video.exitCode, 0) << video.err;
    EXPECT_EQ(stored(), before);
}

// A stroke of the spray and one of the marker on a picture, taken home.
std::string Painting(int page, const std::string& key) {
    // Sets the start of both strokes, so that the pictures differ: page 2 gives 280, page 5 gives
    // 400 and the blank canvas, page -1, gives 160. It is the x of the spray's press and the y of
    // the marker's.
    const std::string at = std::to_string(200 + 40 * page);
    return "open-picture " + std::to_string(page) + " " + key + "\nframes 2\ncall OnSprayButtonClicked\npress " + at +
           " 300\nmove 340 320\nrelease 340 320\ncall OnMarkerButtonClicked\npress 500 " + at +
           "\nmove 650 380\nrelease 650 380\ncall OnHomeButtonClicked\nframes 1\n";
}

class PlayButtons : public ReplayRun {
protected:
    // Leaves three stored pictures, the last of them with a damaged log. The order of painting
    // matters: the gallery shows the newest first, so ColoringList5 is item 0, PaintingList1 item
    // 1 and ColoringList2 item 2.
    void SetUp() override {
        ASSERT_EQ(RunPaintScript(Painting(2, "ColoringList2") + Painting(-1, "PaintingList1") + Painting(5, "ColoringList5") +
                                 "open-picture 5 ColoringList5\ndump-canvas stored5.raw\n")
                      .exitCode,
                  0);
        MemoryLog log;
        SqlitePreferencesStore store(DataDir(), log);
        // Cuts the log to its first 40 characters and leaves the picture's own entry alone. The
        // dump above was made before the cut, for comparison with a later opening.
        store.SetString("ColoringList5.log", store.GetString("ColoringList5.log").substr(0, 40));
        store.Save();
    }
};

// Steps a main screen list to its item, each item on the way drawn.
std::string StepTo(const std::string& list, int item) {
    // The 30 frames after each press give the list time to draw that item before the next press.
    // Item 0 needs no steps.
    std::string steps;
    for (int i = 0; i < item; ++i) steps += "call " + list + ".ForwardButtonPressed\nframes 30\n";
    return steps;
}

// Only the pictures whose log replays to them offer it; a damaged log leaves its picture as stored.
// The offer comes with the item's thumbnail, when it is first drawn.
TEST_F(PlayButtons, OnlyPicturesWhoseLogReplaysOfferIt) {
    // Each list is stepped as far as its last painted item, since an item not yet drawn makes no
    // offer. For ColoringList5 a missing offer therefore means that its log was refused, not that
    // nobody had looked at it. The menu call brings up the other list before it is stepped.
    RunResult run = RunPaintScript("frames 2\n" + StepTo("ColoringList", 5) + "call OnMenuButtonClicked true\nframes 2\n" +
                                   StepTo("PaintingList", 1) +
                                   "dump-state main.json\nload Gallery\nframes 2\ndump-state gallery.json\n"
                                   "open-picture 5 ColoringList5\ndump-canvas opened5.raw\ndump-state opened5.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json lists = ReadJson("main.json")["lists"];
    // One flag for each item of a list, placed by the number in its key: ColoringList2 is entry 2
    // and PaintingList1 entry 1. The other items have no painting or, for ColoringList5, no usable
    // log.
    std::vector<bool> coloring(17, false), painting(6, false);
    coloring[2] = painting[1] = true;
    EXPECT_EQ(lists["ColoringList"]["offersReplay"], coloring);
    EXPECT_EQ(lists["PaintingList"]["offersReplay"], painting);
    const nlohmann::json gallery = ReadJson("gallery.json");
    // Looks up each item's key instead of assuming its place, so this holds in whatever order the
    // gallery lists the pictures.
    for (std::size_t i = 0; i < gallery["gallery"]["items"].size(); ++i) {
        const std::string key = gallery["gallery"]["items"][i]["key"];
        EXPECT_EQ(gallery["lists"]["Gallery"]["offersReplay"][i], key != "ColoringList5") << key;
    }
    // A damaged log costs the picture its replay only: it still opens with the very bytes stored
    // before the cut.
    EXPECT_EQ(ReadBytes("opened5.raw"), ReadBytes("stored5.raw"));
    EXPECT_FALSE(ReadJson("opened5.json").contains("replay"));
    EXPECT_NE(run.err.find("The paint log of picture ColoringList5 is damaged; it is not offered as a replay"),
              std::string::npos)
        << run.err;
}

// The play button replays the picture alone, to the stored picture, and a tap goes back.
TEST_F(PlayButtons, APlayButtonReplaysAndATapGoesBackWhereItCameFrom) {
    struct Case {
        const char* from;
        const char* tap;
        const char* opening;
    };
    // Both screens are covered, the gallery by item number and by a tap on the button itself. Item
    // 2 there is the oldest picture. ColoringList5 is newest but has no button, so the first one
    // belongs to item 1.
    for (const Case& c : {Case{"MainScene", "call PaintingList.PlayReplay 1", "-1 PaintingList1"},
                          Case{"MainScene", "call ColoringList.PlayReplay 2", "2 ColoringList2"},
                          Case{"Gallery", "call OnReplayButtonClicked 2", "2 ColoringList2"},
                          // Newest first: the picture of the blank canvas has the first play button.
                          Case{"Gallery", "tap Replay", "-1 PaintingList1"}}) {
        SCOPED_TRACE(c.tap);
        // The first state is dumped one frame after the tap, while the replay runs; 900 more
        // frames take it past its end. The canvas and the final state must be dumped before the
        // press at 640 360, since that press leaves the replay.
        RunResult run = RunPaintScript(std::string("load ") + c.from + "\nframes 2\n" + c.tap + "\nframes 1\n" +
                                       "dump-state playing.json\nframes 900\ndump-canvas last.raw\n"
                                       "dump-state done.json\npress 640 360\nrelease 640 360\nframes 1\ndump-state back.json\n"
                                       "open-picture " + c.opening + "\ndump-canvas stored.raw\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(ReadJson("playing.json")["scene"], "PaintScene");
        EXPECT_EQ(ReadJson("done.json")["replay"]["exact"], true);
        // The way back depends on where the replay was started, so the same tap must lead to the
        // main screen in two cases and to the gallery in the others.
        EXPECT_EQ(ReadJson("back.json")["scene"], c.from);
        EXPECT_EQ(ReadBytes("last.raw"), ReadBytes("stored.raw"));
    }
}

// Canvas bytes, rows bottom to top, as a picture is seen: rows top to bottom.
std::vector<std::uint8_t> Upright(const std::vector<std::uint8_t>& canvas, int width) {
    // Four bytes a pixel. The width must be above zero, because the number of rows comes from
    // dividing by this.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> upright;
    // The test comes before the decrement, so the unsigned y runs from the last row down to 0 and
    // stops there. With 576 rows the first one copied is 575. An empty canvas gives an empty
    // result.
    for (std::size_t y = canvas.size() / row; y-- > 0;)
        upright.insert(upright.end(), canvas.begin() + static_cast<std::ptrdiff_t>(y * row),
                       canvas.begin() + static_cast<std::ptrdiff_t>((y + 1) * row));
    return upright;
}

TEST_F(ReplayRun, TheExportedVideoIsTheReplayEndingAtTheStoredPicture) {
    // The picture is opened again for its dump, so the video is held against what was stored, not
    // against the canvas while it was being painted.
    ASSERT_EQ(RunPaintScript(Painting(-1, "PaintingList1") + "open-picture -1 PaintingList1\ndump-canvas stored.raw\n").exitCode, 0);
    RunResult run = Run({"--export-replay", "PaintingList1", File("replay.webp"), "--data-dir", DataDir()}, AppControllers());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::optional<DecodedAnimation> video = DecodeAnimatedWebp(ReadBytes("replay.webp"));
    ASSERT_TRUE(video);
    EXPECT_EQ(video->width, 1024);
    EXPECT_EQ(video->height, 576);
    // At least one frame must lie between the white page and the finished picture, or the video
    // would show no painting.
    ASSERT_GE(video->frames.size(), 3u);
    EXPECT_EQ(video->frames.front(), std::vector<std::uint8_t>(1024 * 576 * 4, 255));
    // Video frames have their top row first and canvas dumps their bottom row first, hence the
    // turn.
    EXPECT_EQ(video->frames.back(), Upright(ReadBytes("stored.raw"), 1024));
    // The replay's 15 s, then the finished picture held.
    EXPECT_EQ(video->endTimesMs.back(), 17000);
}

TEST_F(ReplayRun, AnExportThatCannotBeMadeSaysWhyAndWritesNothing) {
    ASSERT_EQ(RunPaintScript(Painting(-1, "PaintingList1")).exitCode, 0);
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        const char* message;
    };
    // Exit code 1 means that the export was understood but could not be made: no usable log, or a
    // folder that does not exist. Exit code 2 means that the arguments were refused.
    const Case cases[] = {
        {{"--export-replay", "PaintingList2", File("none.webp")}, 1,
         "picture PaintingList2 has no paint log that replays to it, so there is no replay to export"},
        {{"--export-replay", "PaintingList1", File("no/such/folder.webp")}, 1, "no/such/folder.webp"},
        {{"--export-replay", "PaintingList1"}, 2, "--export-replay needs a picture's key and a file"},
        {{"--export-replay", "PaintingList1", File("a.webp"), "--headless", "--frames", "3"}, 2,
         "--export-replay runs by itself; it does not go with --script, --frames or --export-all"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        // In the case without a file, "--data-dir" now comes right after the key. It must not be
        // taken for the file's name.
        arguments.insert(arguments.end(), {"--data-dir", DataDir()});
        RunResult run = Run(arguments, AppControllers());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(File("none.webp")));
}

// The replay is heard as the painting was: each press's sound, and the brush's loop while it moves,
// stopped by its end.
TEST_F(ReplayRun, TheReplayPlaysTheToolsSounds) {
    // One sticker press and one pencil stroke: the first has a press sound only, the second a
    // press sound and a loop.
    ASSERT_EQ(RunPaintScript("open-picture -1 PaintingList1\nframes 2\ncall OnStickerButtonClicked\ncall OnStickerButtonClicked 0\n"
                             "press 300 300\nrelease 300 300\ncall OnPencilButtonClicked\npress 400 300\n"
                             "move 430 300\nmove 460 310\nmove 490 320\nrelease 490 320\ncall OnHomeButtonClicked\nframes 1\n")
                  .exitCode,
              0);
    RunResult run = RunPaintScript("replay PaintingList1\ndump-state state.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> presses, loops;
    const nlohmann::json state = ReadJson("state.json");
    // Music is left out, so that only the sounds of the tools are compared.
    for (const auto& sound : state["sounds"]) {
        if (sound["clip"] == "music") continue;
        // A stopped loop is an entry of its own, marked by a flag that other entries may lack; a
        // missing flag counts as false.
        const std::string heard = sound["clip"].get<std::string>() + (sound.value("stop", false) ? " stop" : "");
        (sound["loop"].get<bool>() ? loops : presses).push_back(heard);
    }
    EXPECT_EQ(presses, (std::vector<std::string>{"stamp_set0", "stroke"}));
    // Only the first and last entries are fixed, so the loop may pause and start again during the
    // stroke, but it must not sound on after the replay.
    ASSERT_GE(loops.size(), 2u);
    EXPECT_EQ(loops.front(), "brush_pencil");
    EXPECT_EQ(loops.back(), "brush_pencil stop");
}

// Opening a picture without painting leaves no log, and asking for its replay fails the whole
// script.
TEST_F(ReplayRun, APictureWithoutALogHasNoReplay) {
    RunResult run = RunPaintScript("open-picture 2 ColoringList2\nreplay ColoringList2\n");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("replay: picture ColoringList2 has no replay"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace crayvelle::test
