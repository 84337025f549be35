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

// SIGTERM and SIGINT in the middle of a long headless script close the run as a window close
// would: the open picture is stored, and the run ends with 0.
TEST(BinaryTest, ASignalDuringAHeadlessRunKeepsThePicture) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        TempFolder folder;
        const std::string script = (folder / "long.txt").string(), data = (folder / "data").string();
        const std::filesystem::path painted = folder / "painted.json";
        std::ofstream(script) << "open-picture -1 0\nframes 1\npress 500 300\nmove 600 350\nrelease 600 350\n"
                                 "dump-state " << painted.string() << "\nwait 3600\n";
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            std::freopen("/dev/null", "w", stderr);
            execl(kBinary.c_str(), kBinary.c_str(), "--headless", "--screen", "1024x576", "--script", script.c_str(),
                  "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int waited = 0; !std::filesystem::exists(painted) && waited < 600; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(std::filesystem::exists(painted)) << "the stroke was not painted within 30 s";
        kill(child, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        MemoryLog log;
        SqlitePreferencesStore store(data, log);
        ASSERT_TRUE(store.HasKey("0"));
        const std::string picture = store.GetString("0");
        EXPECT_EQ(picture.size(), (1024u * 576u * 4u + 2) / 3 * 4);
        // A white canvas is all "/" in Base64 (bytes 255); the stroke makes it something else.
        EXPECT_NE(picture.find_first_not_of("/="), std::string::npos) << "the painted canvas, not a blank one";
    }
}

}  // namespace
}  // namespace crayvelle::test
