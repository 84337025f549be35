// The built program's exit codes, as tools outside the app see them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "backends/sqlite_store/SqlitePreferencesStore.h"
#include "support/MemoryLog.h"
#include "platform/Log.h"

#include "tests/support/TempFolder.h"

namespace crayvelle::test {
namespace {

const std::string kBinary = CRAYVELLE_BINARY_DIR "/crayvelle";

int ExitCodeOf(const std::string& arguments) {
    std::string command = "'" + kBinary + "' " + arguments + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BinaryTest, ExitCodesTellHowARunEnded) {
    ASSERT_TRUE(std::filesystem::exists(kBinary)) << "build the crayvelle target first";
    TempFolder folder;
    std::string data = " --data-dir '" + (folder / "data").string() + "'";
    std::ofstream(folder / "good.txt") << "open-picture -1 0\npress 10 10\nrelease 10 10\n";
    std::ofstream(folder / "bad.txt") << "frames 1\npress 10\n";
    std::ofstream(folder / "failing.txt") << "tap Nobody\n";
    struct Case {
        std::string arguments;
        int exitCode;
    };
    const std::vector<Case> cases{
        {"--help", 0},
        {"--headless --frames 3" + data, 0},
        {"--headless --script '" + (folder / "good.txt").string() + "'" + data, 0},
        {"--bogus", 2},
        {"--headless --seed x", 2},
        {"--headless --script '" + (folder / "bad.txt").string() + "'" + data, 3},
        {"--headless --script '" + (folder / "failing.txt").string() + "'" + data, 3},
        {"--headless --scenes '" CRAYVELLE_SOURCE_DIR "/tests/app/broken_scenes'" + data, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(ExitCodeOf(c.arguments), c.exitCode) << c.arguments;
}

struct RunResult {
    int exitCode;
    std::string output;
};

RunResult RunBinary(const std::string& arguments) {
    std::string command = "'" + kBinary + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Screen folders that once stopped the app with exit 1 and a library's exception, or crashed it.
TEST(BinaryTest, BrokenScreenFilesEndTheRunWithExitFourNamingTheFile) {
    ASSERT_TRUE(std::filesystem::exists(kBinary)) << "build the crayvelle target first";
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += R"({"name": "A", "children": [)";
    deep += R"({"name": "B"})";
    for (int i = 0; i < 10000; ++i) deep += "]}";
    struct Case {
        const char* what;
        std::string list;
        std::string screen;  // empty: Main.json is a folder
        std::string named;
    };
    const std::vector<Case> cases{
        {"huge exponent", R"({"scenes": ["Main"]})", R"({"objects": [{"name": "A", "position": [1e999, 0]}]})",
         "Main.json: not valid JSON"},
        {"NUL in a name", R"({"scenes": ["Ma\u0000in"]})", R"({"objects": []})", "scenes.json: field \"scenes\""},
        {"folder as screen", R"({"scenes": ["Main"]})", "", "Main.json: is a folder, not a screen file"},
        {"argument wrapping to 0", R"({"scenes": ["Main"]})",
         R"({"objects": [{"name": "A", "button": {"onClick": [{"handler": "X", "arg": 4294967296}]}}]})",
         "Main.json: object \"A\": button.onClick[0]: field \"arg\""},
        {"nested 10,000 deep", R"({"scenes": ["Main"]})", R"({"objects": [)" + deep + "]}",
         "Main.json: nested more than 200 levels deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        std::filesystem::create_directories(folder / "scenes");
        std::ofstream(folder / "scenes/scenes.json") << c.list;
        if (c.screen.empty())
            std::filesystem::create_directory(folder / "scenes/Main.json");
        else
            std::ofstream(folder / "scenes/Main.json") << c.screen;
        RunResult run = RunBinary("--headless --scenes '" + (folder / "scenes").string() + "' --data-dir '" +
                            (folder / "data").string() + "'");
        EXPECT_EQ(run.exitCode, 4) << run.output;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
    }
}

// The main screen's warning sign pointed at the sound controller's child: that object is kept
// from screen to screen, and the main screen's own copy of it is destroyed when the screen opens
// again, so going home once showed a freed object. The check at start refuses the file.
TEST(BinaryTest, AScreenPointingIntoAnObjectKeptAcrossScreensIsRefusedAtStart) {
    TempFolder folder;
    std::filesystem::copy(CRAYVELLE_SOURCE_DIR "/assets/scenes", folder / "scenes");
    const std::filesystem::path main = folder / "scenes/MainScene.json";
    std::string text = (std::ostringstream() << std::ifstream(main).rdbuf()).str();
    const std::string sign = R"("saveProblem": "UI/SaveProblem")";
    ASSERT_NE(text.find(sign), std::string::npos);
    text.replace(text.find(sign), sign.size(), R"("saveProblem": "MusicController/SoundSource")");
    std::ofstream(main) << text;
    std::ofstream(folder / "home.txt") << "open-picture 0 ColoringList0\nframes 2\ntap Home\nframes 3\n";
    const RunResult run = RunBinary("--headless --scenes '" + (folder / "scenes").string() + "' --script '" +
                                    (folder / "home.txt").string() + "' --data-dir '" + (folder / "data").string() + "'");
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_NE(run.output.find(main.string() + R"(: object "MainManager": controllers[0]: field "saveProblem": )"
                              R"(object "MusicController/SoundSource" is kept from screen to screen)"),
              std::string::npos)
        << run.output;
}

// The program started with these arguments, its standard error thrown away.
pid_t StartBinary(const std::vector<std::string>& arguments) {
    const pid_t child = fork();
    if (child != 0) return child;
    std::freopen("/dev/null", "w", stderr);
    std::vector<char*> argv{const_cast<char*>(kBinary.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(kBinary.c_str(), argv.data());
    _exit(127);
}

// The exit code of a run that ended by itself, or -1 when a signal ended it.
int ExitCodeOfChild(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A headless run on the painting screen that paints one stroke, writes `painted` and waits an hour.
pid_t StartPainting(const TempFolder& folder, const std::filesystem::path& painted) {
    const std::string script = (folder / "long.txt").string();
    std::ofstream(script) << "open-picture -1 0\nframes 1\npress 500 300\nmove 600 350\nrelease 600 350\n"
                             "dump-state " << painted.string() << "\nwait 3600\n";
    return StartBinary({"--headless", "--screen", "1024x576", "--script", script, "--data-dir",
                        (folder / "data").string()});
}

bool WaitForFile(const std::filesystem::path& file) {
    for (int waited = 0; !std::filesystem::exists(file) && waited < 600; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return std::filesystem::exists(file);
}

// The store of the data folder opens whole, and holds the painted canvas under "0".
void ExpectThePaintedPictureStored(const std::filesystem::path& data) {
    MemoryLog log;
    SqlitePreferencesStore store(data.string(), log);
    EXPECT_FALSE(store.SetAsideReport()) << "the store was damaged: " << *store.SetAsideReport();
    ASSERT_TRUE(store.HasKey("0"));
    const std::string picture = store.GetString("0");
    EXPECT_EQ(picture.size(), (1024u * 576u * 4u + 2) / 3 * 4);
    // A white canvas is all "/" in Base64 (bytes 255); the stroke makes it something else.
    EXPECT_NE(picture.find_first_not_of("/="), std::string::npos) << "the painted canvas, not a blank one";
}

// SIGTERM, SIGINT and SIGHUP in the middle of a long headless script close the run as a window
// close would: the open picture is stored, and the run ends with 0.
TEST(BinaryTest, ASignalDuringAHeadlessRunKeepsThePicture) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TempFolder folder;
        const std::filesystem::path painted = folder / "painted.json";
        const pid_t child = StartPainting(folder, painted);
        ASSERT_NE(child, -1);
        ASSERT_TRUE(WaitForFile(painted)) << "the stroke was not painted within 30 s";
        kill(child, signal);
        EXPECT_EQ(ExitCodeOfChild(child), 0) << "-1: ended by the signal itself";
        ExpectThePaintedPictureStored(folder / "data");
    }
}

// A second SIGTERM while the first one's close stores the picture and the store shuts: once
// killed the run with 143 in most runs.
TEST(BinaryTest, ASecondSignalWhileClosingEndsNothingEarly) {
    for (int gap = 10; gap <= 20; gap += 2) {
        SCOPED_TRACE(std::to_string(gap) + " ms between the signals");
        TempFolder folder;
        const std::filesystem::path painted = folder / "painted.json";
        const pid_t child = StartPainting(folder, painted);
        ASSERT_NE(child, -1);
        ASSERT_TRUE(WaitForFile(painted));
        kill(child, SIGTERM);
        std::this_thread::sleep_for(std::chrono::milliseconds(gap));
        kill(child, SIGTERM);
        EXPECT_EQ(ExitCodeOfChild(child), 0) << "-1: ended by the second signal";
        ExpectThePaintedPictureStored(folder / "data");
    }
}

// Signals from the moment the program makes its data folder (its first work on the disk) to 20 ms
// later, through the store's opening and the check of every screen: each run ends with 0, its
// store whole. Once the store's opening went by with the signal's default, which ended the run.
TEST(BinaryTest, ASignalDuringTheStartEndsTheRunCleanly) {
    for (int delay : {0, 0, 1, 2, 5, 10, 15, 20}) {
        SCOPED_TRACE(std::to_string(delay) + " ms after the data folder appeared");
        TempFolder folder;
        const std::filesystem::path data = folder / "data";
        const pid_t child = StartBinary({"--headless", "--start", "PaintScene", "--frames", "100000", "--data-dir",
                                         data.string()});
        ASSERT_NE(child, -1);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!std::filesystem::exists(data) && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        kill(child, SIGTERM);
        EXPECT_EQ(ExitCodeOfChild(child), 0) << "-1: ended by the signal itself";
        MemoryLog log;
        const SqlitePreferencesStore store(data.string(), log);
        EXPECT_FALSE(store.SetAsideReport());
    }
}

}  // namespace
}  // namespace crayvelle::test
