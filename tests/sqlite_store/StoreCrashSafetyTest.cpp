// A process saving in a loop is killed with SIGKILL at varied moments; the file it leaves must
// pass SQLite's integrity check and hold one whole generation of values: the last one the
// process saw committed, or the one it was committing.
// CRAYVELLE_CRASH_RUNS sets the number of kills (default 30).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "backends/sqlite_store/SqlitePreferencesStore.h"
#include "support/MemoryLog.h"
#include "platform/Log.h"
#include "tests/sqlite_store/RawDatabase.h"
#include "tests/support/TempFolder.h"

namespace crayvelle {
namespace {

constexpr int pictureCount = 3;

// A picture entry of generation g for picture p: every character depends on both.
std::string Picture(int g, int p) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text(400000 + 1000 * p, 'A');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = alphabet[(i * 7 + static_cast<std::size_t>(g) * 13 + p) % 64];
    return text;
}

// Opens the store, then saves generation after generation, reporting each committed one on report.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int report) {
    MemoryLog log;
    SqlitePreferencesStore store(folder, log);
    for (int g = store.GetInt("generation") + 1;; ++g) {
        store.SetInt("generation", g);
        store.SetInt("Theme", g % 5);
        for (int p = 0; p < pictureCount; ++p) store.SetString("ColoringList" + std::to_string(p), Picture(g, p));
        store.Save();
        if (store.SavesFailing() || write(report, &g, sizeof g) != sizeof g) _exit(2);
    }
}

int Runs() {
    const char* runs = std::getenv("CRAYVELLE_CRASH_RUNS");
    return runs ? std::atoi(runs) : 30;
}

TEST(StoreCrashSafetyTest, AKillAtAnyMomentLeavesOneWholeGeneration) {
    test::TempFolder folder;
    int lastReported = 0;
    for (int run = 0; run < Runs(); ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            SaveForever(folder.Path(), pipeEnds[1]);
        }
        close(pipeEnds[1]);
        // Wait for the first save of this run, then let it go on for a varied time: from at once to a few saves.
        int generation = 0;
        ASSERT_EQ(read(pipeEnds[0], &generation, sizeof generation), static_cast<ssize_t>(sizeof generation));
        usleep(static_cast<useconds_t>((run * 7919) % 40000));
        kill(child, SIGKILL);
        for (int g; read(pipeEnds[0], &g, sizeof g) == sizeof g;) generation = g;
        close(pipeEnds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself, status " << status;
        ASSERT_GT(generation, lastReported);
        lastReported = generation;

        test::RawDatabase raw(folder / "prefs.sqlite3");
        EXPECT_EQ(raw.Query("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        const auto stored = raw.Query("SELECT value FROM prefs WHERE key = 'generation'");
        ASSERT_EQ(stored.size(), 1u);
        const int g = std::stoi(stored[0]);
        EXPECT_TRUE(g == generation || g == generation + 1) << "stored " << g << ", last committed " << generation;
        EXPECT_EQ(raw.Query("SELECT value FROM prefs WHERE key = 'Theme'"), std::vector<std::string>{std::to_string(g % 5)});
        for (int p = 0; p < pictureCount; ++p) {
            const auto picture = raw.Query("SELECT value FROM prefs WHERE key = ?1", "ColoringList" + std::to_string(p));
            ASSERT_EQ(picture.size(), 1u);
            EXPECT_TRUE(picture[0] == Picture(g, p)) << "picture " << p << " is not whole generation " << g;
        }
        lastReported = g;
    }
}

}  // namespace
}  // namespace crayvelle
