// A data folder the app may not write in: the run starts, the child paints, the main screen's
// sign says nothing is kept, one plain line names the folder and why, and nothing is written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backends/sqlite_store/SqlitePreferencesStore.h"
#include "platform/Log.h"
#include "support/MemoryLog.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/Unwritable.h"

namespace crayvelle::test {
namespace {

using ::testing::HasSubstr;

constexpr const char* kPaintAndGoHome =
    "open-picture -1 PaintingList1\nframes 1\n"
    "press 500 300\nmove 600 350\nrelease 600 350\nframes 1\n"
    "dump-canvas painted.raw\n"
    "wait 1.1\n"
    "call OnHomeButtonClicked\nframes 2\n"
    "dump-state main.json\n";

class ReadOnlyFolderRun : public AppRun {
protected:
    RunResult RunPainting(const std::string& data) {
        std::ofstream(folder / "paint.txt") << kPaintAndGoHome;
        return Run({"--headless", "--script", File("paint.txt"), "--screen", "1024x576", "--data-dir", data}, AppControllers());
    }
    std::vector<std::string> Names(const std::filesystem::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ReadOnlyFolderRun, TheChildPaintsTheSignShowsAndNothingIsWritten) {
    // A folder used before, with a setting stored, then made read-only; and one not yet made.
    const std::filesystem::path used = folder / "used", parent = folder / "parent";
    {
        std::filesystem::create_directories(used);
        MemoryLog log;
        SqlitePreferencesStore store(used, log);
        store.SetInt("Theme", 2);
        store.Save();
    }
    std::filesystem::create_directories(parent);
    struct Case {
        std::filesystem::path unwritable;
        std::filesystem::path data;
    };
    for (const Case& c : {Case{used, used}, Case{parent, parent / "crayvelle"}}) {
        SCOPED_TRACE(c.data);
        const std::vector<std::string> before = Names(c.unwritable);
        const Unwritable unwritable(c.unwritable);
        if (!unwritable.Held()) GTEST_SKIP() << "cannot make " << c.unwritable << " unwritable here";

        RunResult run = RunPainting(c.data.string());

        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_THAT(run.err, HasSubstr("Crayvelle cannot save anything in its folder " + c.data.string() +
                                       ": Crayvelle is not allowed to write there. The child can paint, but "
                                       "nothing is kept after Crayvelle closes."));
        EXPECT_NE(ReadBytes("painted.raw"), std::vector<std::uint8_t>(1024 * 576 * 4, 255)) << "the stroke was painted";
        nlohmann::json main = ReadJson("main.json");
        EXPECT_EQ(main["scene"], "MainScene");
        EXPECT_EQ(main["saveProblemShown"], true);
        EXPECT_EQ(Names(c.unwritable), before);
    }
    // The store was read as it was, and is still as it was.
    MemoryLog log;
    SqlitePreferencesStore store(used, log);
    EXPECT_EQ(store.GetInt("Theme"), 2);
    EXPECT_FALSE(store.HasKey("PaintingList1"));
}

}  // namespace
}  // namespace crayvelle::test
