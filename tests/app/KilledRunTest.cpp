// A run killed with SIGKILL 1.5 s after a stroke, with no home press: the next run opens the
// picture with that stroke. Several runs at once, each with its own data folder, keep it quick.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/FileBytes.h"
#include "tests/support/TempFolder.h"

// Declared here by hand so that Start can hand this process's environment on to the program.
extern char** environ;

namespace crayvelle::test {
namespace {

const std::string kBinary = CRAYVELLE_BINARY_DIR "/crayvelle";
// Split into rounds of kAtOnce, here 20 / 5 = 4. It must stay a multiple: 22 would still give 4
// rounds and 20 kept strokes, and the final count could not match.
constexpr int kRuns = 20;
constexpr int kAtOnce = 5;

// The stroke, its canvas as the marker that it is done, then frames until the kill.
constexpr const char* kPaintUntilKilled =
    "open-picture -1 PaintingList1\nframes 1\n"
    "press 300 200\nmove 420 260\nmove 560 240\nrelease 560 240\nframes 1\n"
    "dump-canvas stroke.png\n"
    "wait 3600\n";
constexpr const char* kReopen = "open-picture -1 PaintingList1\nframes 1\ndump-canvas reopened.png\n";

// Starts the program with a script and returns its process id, or -1 if it could not be started.
// The caller has to wait for the child.
pid_t Start(const std::filesystem::path& folder, const char* scriptName) {
    const std::string script = (folder / scriptName).string(), data = (folder / "data").string();
    std::vector<std::string> arguments{kBinary, "--headless", "--screen", "1024x576", "--script", script, "--data-dir", data};
    std::vector<char*> argv;
    // These pointers lead into the strings above, so the arguments must not change or go away
    // before the spawn. The list ends with a null pointer, as posix_spawn requires.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The scripts name their pictures without a folder, so each run works in its own; otherwise
    // runs going at once would overwrite each other's files.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    if (posix_spawn(&child, kBinary.c_str(), &actions, nullptr, argv.data(), environ) != 0) child = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// Gives the file up to 3000 * 5 ms, about 15 seconds, and stops early if the child ends. In that
// case the child has been reaped here and must not be waited for again.
bool WaitFor(const std::filesystem::path& file, pid_t child) {
    for (int i = 0; i < 3000; ++i) {
        if (std::filesystem::exists(file)) return true;
        if (waitpid(child, nullptr, WNOHANG) == child) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

int ExitStatus(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(KilledRunTest, AKill1_5SecondsAfterAStrokeKeepsTheStroke) {
    ASSERT_TRUE(std::filesystem::exists(kBinary)) << "build the crayvelle target first";
    int kept = 0;
    for (int round = 0; round < kRuns / kAtOnce; ++round) {
        std::vector<TempFolder> folders(kAtOnce);
        std::vector<pid_t> painting;
        for (TempFolder& folder : folders) {
            std::ofstream(folder / "paint.txt") << kPaintUntilKilled;
            std::ofstream(folder / "reopen.txt") << kReopen;
            painting.push_back(Start(folder.Path(), "paint.txt"));
            ASSERT_GT(painting.back(), 0);
        }
        for (int i = 0; i < kAtOnce; ++i) ASSERT_TRUE(WaitFor(folders[i] / "stroke.png", painting[i])) << "no stroke drawn";
        // Counted from when the last of the five strokes was seen, so each run has had at least
        // this long.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        // SIGKILL cannot be caught, so no closing code runs and only what is already written can
        // be found again.
        for (pid_t child : painting) kill(child, SIGKILL);
        // Waiting also makes sure the old process is gone before another opens its data folder.
        // Ending by a signal shows that the run was still going when it was killed.
        for (pid_t child : painting) ASSERT_TRUE(WIFSIGNALED(ExitStatus(child))) << "the run ended by itself";
        std::vector<pid_t> reopening;
        for (TempFolder& folder : folders) {
            reopening.push_back(Start(folder.Path(), "reopen.txt"));
            ASSERT_GT(reopening.back(), 0);
        }
        for (pid_t child : reopening) ASSERT_EQ(WEXITSTATUS(ExitStatus(child)), 0);
        for (TempFolder& folder : folders) {
            std::ostringstream log;
            log << std::ifstream(folder / "data" / "log.txt").rdbuf();
            // Counts only if both hold: the reopened canvas has the same bytes as the stroke's,
            // and the log says it came from the recovery copy and not from an ordinary save.
            kept += ReadFileBytes(folder / "reopened.png") == ReadFileBytes(folder / "stroke.png") &&
                    log.str().find("continues from its recovery copy") != std::string::npos;
        }
    }
    EXPECT_EQ(kept, kRuns) << kept << " of " << kRuns << " killed runs kept the stroke";
}

}  // namespace
}  // namespace crayvelle::test
