// Leaving the painting screen: only the way home keeps the picture.
#include <gtest/gtest.h>

#include "canvas/Base64.h"
#include "support/MemoryLog.h"
#include "platform/Log.h"
#include "backends/sqlite_store/SqlitePreferencesStore.h"
#include "tests/app/AppTestSupport.h"

namespace crayvelle::test {
namespace {

class NavigationRun : public AppRun {
protected:
    // Runs within one test share a data directory, which is how a later run sees what an earlier
    // one stored.
    RunResult RunPainting(const std::string& text) { return RunScript(text, {"--screen", "1024x576"}, AppControllers()); }
};

TEST_F(NavigationRun, HomeStoresThePictureEvenUnpaintedAndReturnsToTheMainScreen) {
    RunResult run = RunPainting(
        "open-picture 2 ColoringList2\n"
        "frames 1\n"
        "dump-canvas opened.raw\n"
        "call OnHomeButtonClicked\n"
        "frames 2\n"
        "dump-state state.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json state = ReadJson("state.json");
    EXPECT_EQ(state["scene"], "MainScene");
    // The list shows the stored picture on its item, and no other.
    nlohmann::json onlyTheThird = nlohmann::json::array();
    // Comparing whole arrays checks the number of items as well as the flags: 17 entries, with
    // true at index 2 alone.
    for (int item = 0; item < 17; ++item) onlyTheThird.push_back(item == 2);
    EXPECT_EQ(state["lists"]["ColoringList"]["hasThumbnail"], onlyTheThird);
    EXPECT_EQ(state["lists"]["PaintingList"]["hasThumbnail"].size(), 6u);
    {
        // The inner scope closes this store before the second run opens the same data.
        MemoryLog log;
        SqlitePreferencesStore store(DataDir(), log);
        auto entry = DecodeBase64(store.GetString("ColoringList2"));
        // Decoding gives an empty optional on malformed text, so this must hold before the value
        // is dereferenced.
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(*entry, ReadBytes("opened.raw"));
    }
    // A second run on the same data reopens exactly what was stored.
    RunResult again = RunPainting(
        "open-picture 2 ColoringList2\n"
        "frames 1\n"
        "dump-canvas reopened.raw\n");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // The two runs dump under different names, so the first run's file is still there to compare
    // with.
    EXPECT_EQ(ReadBytes("reopened.raw"), ReadBytes("opened.raw"));
}

// Next and previous leave without storing: the picture reopens as the last home press left it.
TEST_F(NavigationRun, NextAndPreviousDoNotStoreThePicture) {
    // Puts a known picture in the store first: one dot at (100, 100), kept by the home press.
    ASSERT_EQ(RunPainting("open-picture -1 PaintingList1\n"
                  "press 100 100\nrelease 100 100\n"
                  "call OnHomeButtonClicked\nframes 1\n")
                  .exitCode,
              0);
    // The dump is taken before the second dot is painted, so saved.raw holds the stored picture
    // alone. Leaving and reopening happen in the same run, which also shows that the unsaved dot
    // does not linger in memory.
    RunResult run = RunPainting(
        "open-picture -1 PaintingList1\n"
        "frames 1\n"
        "dump-canvas saved.raw\n"
        "press 500 300\nrelease 500 300\n"
        "call GotoPreviousLevel\n"
        "frames 1\n"
        "dump-state main.json\n"
        "open-picture -1 PaintingList1\n"
        "frames 1\n"
        "dump-canvas reopened.raw\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadJson("main.json")["scene"], "MainScene");
    // Had leaving stored the picture, the dot at (500, 300) would be in the reopened canvas and
    // the bytes would differ.
    EXPECT_EQ(ReadBytes("reopened.raw"), ReadBytes("saved.raw"));
}

TEST_F(NavigationRun, NextPastTheLastScreenStaysAndSaysWhy) {
    // The script checks the logged message itself through expect-log; the state dump shows that
    // the scene did not change.
    RunResult run = RunPainting(
        "open-picture -1 0\n"
        "call GotoNextLevel\n"
        "frames 1\n"
        "dump-state state.json\n"
        "expect-log no screen at index 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadJson("state.json")["scene"], "PaintScene");
}

}  // namespace
}  // namespace crayvelle::test
