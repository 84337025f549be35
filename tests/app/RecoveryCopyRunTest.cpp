// The open picture's recovery copy: written a second after a change, settled by every end the app
// sees, and taken back by the next opening after an end it did not see (here, a script that
// simply stops, as a killed run does).
#include <gtest/gtest.h>

#include "backends/sqlite_store/SqlitePreferencesStore.h"
#include "canvas/Base64.h"
#include "platform/Log.h"
#include "support/MemoryLog.h"
#include "tests/app/AppTestSupport.h"

namespace crayvelle::test {
namespace {

constexpr const char* kKey = "PaintingList1";
constexpr const char* kCopy = "PaintingList1.recovery";
constexpr const char* kPaint =
    "open-picture -1 PaintingList1\n"
    "frames 1\n"
    "press 500 300\nmove 600 350\nrelease 600 350\n"
    "frames 1\n"
    "dump-canvas painted.raw\n";
constexpr const char* kReopen = "open-picture -1 PaintingList1\nframes 1\ndump-canvas reopened.raw\n";

class RecoveryCopyRun : public AppRun {
protected:
    RunResult RunPainting(const std::string& text) { return RunScript(text, {"--screen", "1024x576"}, AppControllers()); }
    // The decoded picture under key, read as the next run would; nothing when absent.
    std::optional<std::vector<std::uint8_t>> Stored(const std::string& key) const {
        MemoryLog log;
        SqlitePreferencesStore store(DataDir(), log);
        if (!store.HasKey(key)) return std::nullopt;
        return DecodeBase64(store.GetString(key));
    }
    std::vector<std::uint8_t> White() const { return std::vector<std::uint8_t>(1024 * 576 * 4, 255); }
};

TEST_F(RecoveryCopyRun, TheCopyIsWrittenASecondAfterTheStrokeAndTheNextOpeningContinuesFromIt) {
    struct Case {
        const char* wait;
        bool kept;
    };
    // A stroke under way holds the write back, for another second at most.
    for (const Case& c : {Case{"wait 0.9\n", false}, Case{"wait 1.05\n", true}, Case{"press 300 300\nwait 1.05\n", false},
                          Case{"press 300 300\nwait 2.05\n", true}}) {
        SCOPED_TRACE(c.wait);
        std::filesystem::remove_all(DataDir());
        ASSERT_EQ(RunPainting(std::string(kPaint) + c.wait).exitCode, 0);
        EXPECT_FALSE(Stored(kKey).has_value()) << "only home and close store the entry";
        EXPECT_EQ(Stored(kCopy).has_value(), c.kept);

        RunResult reopened = RunPainting(kReopen);
        ASSERT_EQ(reopened.exitCode, 0) << reopened.err;
        EXPECT_EQ(ReadBytes("reopened.raw") == White(), !c.kept);
        if (!c.kept) continue;
        EXPECT_NE(reopened.err.find("Saved picture \"PaintingList1\" continues from its recovery copy"), std::string::npos)
            << reopened.err;
        // Taken back, the copy is the picture's entry: no later way out loses it.
        EXPECT_EQ(Stored(kKey), ReadBytes("reopened.raw"));
        EXPECT_FALSE(Stored(kCopy).has_value());
    }
}

TEST_F(RecoveryCopyRun, EveryEndTheAppSeesSettlesTheCopy) {
    struct Case {
        const char* ending;
        bool entryIsThePainting;
        bool copyStays;
    };
    const Case cases[]{
        {"call OnHomeButtonClicked\nframes 1\n", true, false},
        {"close\n", true, false},
        {"call GotoPreviousLevel\nframes 1\n", false, false},
        {"call QuitApplication\n", false, false},
        // Past the last screen the child stays and paints on, so the copy stays too.
        {"call GotoNextLevel\nframes 1\n", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        std::filesystem::remove_all(DataDir());
        RunResult run = RunPainting(std::string(kPaint) + "wait 1.1\n" + c.ending);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Stored(kKey), c.entryIsThePainting ? std::optional(ReadBytes("painted.raw")) : std::nullopt);
        EXPECT_EQ(Stored(kCopy).has_value(), c.copyStays);
    }
}

// Undo, redo and clear change the picture as a stroke does; the copy follows the last of them.
TEST_F(RecoveryCopyRun, TheCopyFollowsUndoRedoAndClear) {
    for (const char* change : {"call OnUndoButtonClicked\n", "call OnClearButtonClicked\n"}) {
        SCOPED_TRACE(change);
        std::filesystem::remove_all(DataDir());
        ASSERT_EQ(RunPainting(std::string(kPaint) + "wait 1.1\n" + change + "wait 1.1\n").exitCode, 0);
        EXPECT_EQ(Stored(kCopy), White());
    }
    std::filesystem::remove_all(DataDir());
    ASSERT_EQ(RunPainting(std::string(kPaint) + "call OnUndoButtonClicked\nwait 1.1\ncall OnRedoButtonClicked\nwait 1.1\n")
                  .exitCode,
              0);
    EXPECT_EQ(Stored(kCopy), ReadBytes("painted.raw"));
}

}  // namespace
}  // namespace crayvelle::test
