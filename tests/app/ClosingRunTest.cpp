// The ends of a run: the platform's close keeps the open picture exactly as home does, the
// handlers that leave otherwise keep none, and every end flushes the preference writes, so picture
// numbers and unlocks last into the next run.
#include <gtest/gtest.h>

#include <algorithm>

#include "backends/sqlite_store/SqlitePreferencesStore.h"
#include "support/MemoryLog.h"
#include "platform/Log.h"
#include "tests/app/AppTestSupport.h"

namespace crayvelle::test {
namespace {

constexpr const char* kPaint =
    "open-picture 1 ColoringList1\n"
    "frames 1\n"
    "press 500 300\nmove 600 350\nmove 700 320\nrelease 700 320\n"
    "frames 1\n";

class ClosingRun : public AppRun {
protected:
    RunResult RunPainting(const std::string& text, std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--screen", "1024x576"});
        return RunScript(text, extra, AppControllers());
    }
    // What the data directory's store holds under the key, read as the next run would.
    std::optional<std::string> Stored(const std::string& key) const {
        MemoryLog log;
        SqlitePreferencesStore store(DataDir(), log);
        if (!store.HasKey(key)) return std::nullopt;
        return store.GetString(key);
    }
    std::vector<std::string> PictureFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DataDir()) / "data"))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ClosingRun, CloseStoresTheSameEntryAsHomeAndOtherEndsStoreNoPicture) {
    ASSERT_EQ(RunPainting(std::string(kPaint) + "call OnHomeButtonClicked\nframes 1\n").exitCode, 0);
    const std::optional<std::string> home = Stored("ColoringList1");
    ASSERT_TRUE(home.has_value()) << "home stores the picture";
    std::filesystem::remove_all(DataDir());

    RunResult closed = RunPainting(std::string(kPaint) + "close\n");
    ASSERT_EQ(closed.exitCode, 0) << closed.err;
    EXPECT_EQ(Stored("ColoringList1"), home) << "same key, same entry";

    for (const char* ending : {"", "call QuitApplication\n", "call GotoNextLevel\nframes 1\n"}) {
        SCOPED_TRACE(std::string("ending with \"") + ending + "\"");
        std::filesystem::remove_all(DataDir());
        RunResult run = RunPainting(std::string(kPaint) + ending);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_FALSE(Stored("ColoringList1").has_value());
        EXPECT_EQ(Stored("ColoringList").value_or(""), "") << "nothing else under the list's key either";
    }
}

TEST_F(ClosingRun, ACloseOnTheMainScreenStoresNoPictureAndCloseMustBeLast) {
    ASSERT_EQ(RunPainting("load MainScene\nframes 1\nclose\n").exitCode, 0);
    EXPECT_FALSE(Stored("0").has_value());
    RunResult run = RunPainting("load MainScene\nclose\nframes 1\n");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("line 3: nothing may follow close, which ends the run"), std::string::npos) << run.err;
    RunResult extra = RunPainting("close now\n");
    EXPECT_EQ(extra.exitCode, 3);
    EXPECT_NE(extra.err.find("line 1: close: expected \"close\""), std::string::npos) << extra.err;
}

// The camera's number is written without a flush; the end of the run flushes it, so the next
// run goes on from it, and a file already there is never written over.
TEST_F(ClosingRun, TheCameraScriptTwiceOnOneDataFolderWritesTwoFiles) {
    const std::string camera = "open-picture -1 0\nframes 1\ntap Camera\nframes 3\n";
    ASSERT_EQ(RunPainting(camera).exitCode, 0);
    ASSERT_EQ(PictureFiles().size(), 1u);
    const std::vector<std::uint8_t> first = ReadFileBytes(std::filesystem::path(DataDir()) / "data" / PictureFiles()[0]);
    ASSERT_EQ(RunPainting(camera).exitCode, 0);
    const std::vector<std::string> files = PictureFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].substr(0, 12), "MyPicture_1_");
    EXPECT_EQ(files[1].substr(0, 12), "MyPicture_2_");
    EXPECT_EQ(ReadFileBytes(std::filesystem::path(DataDir()) / "data" / files[0]), first);

    // A store that lost its number still writes over nothing.
    {
        MemoryLog log;
        SqlitePreferencesStore store(DataDir(), log);
        store.DeleteKey("screenShotNumber");
        store.Save();
    }
    ASSERT_EQ(RunPainting(camera).exitCode, 0);
    EXPECT_EQ(PictureFiles().size(), 3u);
    EXPECT_EQ(PictureFiles()[2].substr(0, 12), "MyPicture_3_");
}

// The unlock is written without a flush; quitting, closing or the script's end flush it.
TEST_F(ClosingRun, AnUnlockedSetStaysUnlockedAfterEveryEnd) {
    for (const char* ending : {"", "call QuitApplication\n", "close\n"}) {
        SCOPED_TRACE(std::string("ending with \"") + ending + "\"");
        std::filesystem::remove_all(DataDir());
        ASSERT_EQ(RunPainting(std::string("open-picture -1 0\nframes 1\ncall showRewardedVideo4\nframes 1\n") + ending)
                      .exitCode,
                  0);
        ASSERT_EQ(RunPainting("open-picture -1 0\nframes 1\ndump-state reopened.json\n").exitCode, 0);
        EXPECT_EQ(ReadJson("reopened.json")["lockOverlaysShown"][3], false);
    }
}

}  // namespace
}  // namespace crayvelle::test
