// A long painting session run by the built program: its peak memory beside the same session
// without strokes, and its history beside what whole-canvas copies taken at every recorded
// stroke would hold.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>

#include "support/FileBytes.h"
#include "tests/support/TempFolder.h"

namespace crayvelle::test {
namespace {

const std::string kBinary = CRAYVELLE_BINARY_DIR "/crayvelle";

// The session's history as the script drives it: each snapshot's checkpoint file, if the
// canvas was dumped right after the stroke that recorded it.
struct HistoryModel {
    std::vector<std::optional<std::string>> snapshots{std::nullopt};
    std::int32_t redoIndex = 0;

    void DropRedoTail() {
        snapshots.resize(snapshots.size() - static_cast<std::size_t>(redoIndex));
        redoIndex = 0;
    }
    void Push() {
        DropRedoTail();
        snapshots.emplace_back();
    }
    void Undo() {
        if (static_cast<std::int64_t>(snapshots.size()) - 1 - redoIndex >= 1) ++redoIndex;
    }
    void Redo() {
        if (redoIndex > 0) --redoIndex;
    }
};

struct Session {
    std::string script;
    HistoryModel history;
};

// Strokes with every tool on colouring page 1: pencil, marker, spray, magic, stickers,
// patterns, colour and pattern fills, with undo, redo and the odd clear in between. The canvas
// is dumped after about twenty of the strokes, at least every 50th.
Session MakeSession(int strokes) {
    const int checkpointEvery = std::max(50, strokes / 20);
    std::mt19937 random(14);
    auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    const std::vector<std::string> tools{"OnPencilButtonClicked", "OnMarkerButtonClicked", "OnSprayButtonClicked",
                                         "OnMagicButtonClicked",  "OnStickerButtonClicked 2", "OnPatternButtonClicked 3",
                                         "OnEraserButtonClicked"};
    Session session;
    std::ostringstream script;
    script << "open-picture 1 LongSession\n";
    for (int stroke = 0; stroke < strokes; ++stroke) {
        if (stroke % 6 == 0) {
            script << "call SetPaintBucketMode false\n";
            script << "call " << tools[static_cast<std::size_t>(pick(static_cast<int>(tools.size())))] << "\n";
            script << "call OnChangeColorButtonClicked " << pick(12) << "\n";
            // Now and then a fill, with the colour or the pattern.
            if (pick(3) == 0) script << "call " << (pick(2) ? "OnPencilButtonClicked" : "OnPatternButtonClicked 1")
                                     << "\ncall SetPaintBucketMode true\n";
        }
        const int x = 300 + pick(420), y = 160 + pick(260);
        script << "press " << x << " " << y << "\n";
        for (int move = pick(4); move > 0; --move) script << "move " << 300 + pick(420) << " " << 160 + pick(260) << "\n";
        script << "release " << x << " " << y << "\n";
        session.history.Push();
        if (stroke % checkpointEvery == checkpointEvery - 1) {
            const std::string file = "stroke" + std::to_string(stroke) + ".raw";
            script << "dump-canvas " << file << "\n";
            session.history.snapshots.back() = file;
        }
        const int extra = pick(20);
        if (extra < 3) {
            script << "call OnUndoButtonClicked\n";
            session.history.Undo();
        } else if (extra == 3) {
            script << "call OnRedoButtonClicked\n";
            session.history.Redo();
        } else if (extra == 4 && pick(10) == 0) {
            script << "call OnClearButtonClicked\n";
            session.history.DropRedoTail();
        }
    }
    for (std::size_t k = 0; k < session.history.snapshots.size(); ++k)
        if (session.history.snapshots[k])
            script << "dump-buffer undoPixels[" << k << "] snapshot" << k << ".raw\n";
    script << "dump-state state.json\n";
    session.script = script.str();
    return session;
}

struct ProgramRun {
    int status = -1;
    long peakKib = 0;
};

// Runs the built program in `folder` and reads its peak resident memory.
ProgramRun RunProgram(const std::filesystem::path& folder, const std::string& script) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "script.txt") << script;
    const std::string dir = folder.string();
    const std::string data = (folder / "data").string();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        execl(kBinary.c_str(), kBinary.c_str(), "--headless", "--script", "script.txt", "--data-dir", data.c_str(),
              "--screen", "1024x576", static_cast<char*>(nullptr));
        _exit(127);
    }
    ProgramRun run;
    rusage usage{};
    if (child > 0 && wait4(child, &run.status, 0, &usage) == child) run.peakKib = usage.ru_maxrss;
    return run;
}

// Runs the session and the same script without strokes, and checks the session's history
// against whole copies and its peak memory against the bound.
// The bound and name are unused where memory is not measured.
void CheckSession(const Session& session, [[maybe_unused]] long boundKib, [[maybe_unused]] const std::string& name) {
    ASSERT_TRUE(std::filesystem::exists(kBinary)) << "build the crayvelle target first";
    TempFolder folder;
    const std::filesystem::path painted = folder / "painted", idle = folder / "idle";
    const ProgramRun run = RunProgram(painted, session.script);
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status;
    const ProgramRun baseline = RunProgram(idle, MakeSession(0).script);
    ASSERT_TRUE(WIFEXITED(baseline.status) && WEXITSTATUS(baseline.status) == 0);

    // Every stroke went onto the canvas, and the program's history has the model's shape.
    const auto state = nlohmann::json::parse(std::ifstream(painted / "state.json"));
    ASSERT_EQ(state["undoCount"], session.history.snapshots.size());
    ASSERT_EQ(state["redoIndex"], session.history.redoIndex);

    // Each surviving snapshot holds exactly the canvas as it was when its stroke ended.
    int compared = 0;
    for (std::size_t k = 0; k < session.history.snapshots.size(); ++k) {
        if (!session.history.snapshots[k]) continue;
        SCOPED_TRACE("undoPixels[" + std::to_string(k) + "]");
        EXPECT_EQ(ReadFileBytes((painted / ("snapshot" + std::to_string(k) + ".raw")).string()),
                  ReadFileBytes((painted / *session.history.snapshots[k]).string()));
        ++compared;
    }
    EXPECT_GE(compared, 5);

#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "memory is not measured under AddressSanitizer";
#else
    const long grownKib = run.peakKib - baseline.peakKib;
    ::testing::Test::RecordProperty("peakGrowthKib" + name, std::to_string(grownKib));
    EXPECT_LT(grownKib, boundKib) << "peak " << run.peakKib << " KiB against " << baseline.peakKib << " KiB";
#endif
}

TEST(LongSession, AThousandStrokesKeepTheHistoryOfWholeCopiesInBoundedMemory) {
    CheckSession(MakeSession(1000), 64 * 1024, "");
}

// Sessions long enough that most of the history has left memory. They take minutes, so they
// run when CRAYVELLE_SOAK is set.
TEST(LongSession, FiveAndTwentyThousandStrokesKeepTheHistoryOfWholeCopiesInTheSameBound) {
    if (!std::getenv("CRAYVELLE_SOAK")) GTEST_SKIP() << "set CRAYVELLE_SOAK=1 to run the soak";
    for (int strokes : {5000, 20000}) {
        SCOPED_TRACE(std::to_string(strokes) + " strokes");
        CheckSession(MakeSession(strokes), 64 * 1024, std::to_string(strokes));
    }
}

// The soaks: sessions of at least 20,000 and 50,000 actions (every script line that presses,
// moves, releases or calls), within 64 and 96 MiB. They take minutes, so they run when
// CRAYVELLE_SOAK is set.
TEST(LongSession, TwentyAndFiftyThousandActionsStayWithinTheirBounds) {
    if (!std::getenv("CRAYVELLE_SOAK")) GTEST_SKIP() << "set CRAYVELLE_SOAK=1 to run the soak";
    ASSERT_TRUE(std::filesystem::exists(kBinary)) << "build the crayvelle target first";
    auto actions = [](const std::string& script) {
        std::istringstream lines(script);
        int count = 0;
        for (std::string line; std::getline(lines, line);)
            count += line.starts_with("press") || line.starts_with("move") || line.starts_with("release") ||
                     line.starts_with("call");
        return count;
    };
    struct Soak {
        int actions;
        long boundKib;
    };
    for (const Soak soak : {Soak{20000, 64 * 1024}, Soak{50000, 96 * 1024}}) {
        SCOPED_TRACE(std::to_string(soak.actions) + " actions");
        int strokes = 1000;
        Session session = MakeSession(strokes);
        while (actions(session.script) < soak.actions) session = MakeSession(strokes += 500);
        TempFolder folder;
        const ProgramRun run = RunProgram(folder / "soak", session.script);
        ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status;
        const ProgramRun baseline = RunProgram(folder / "idle", MakeSession(0).script);
        ASSERT_TRUE(WIFEXITED(baseline.status) && WEXITSTATUS(baseline.status) == 0);
        RecordProperty("actions" + std::to_string(soak.actions), std::to_string(actions(session.script)));
        RecordProperty("peakGrowthKib" + std::to_string(soak.actions), std::to_string(run.peakKib - baseline.peakKib));
#if !defined(__SANITIZE_ADDRESS__)
        EXPECT_LT(run.peakKib - baseline.peakKib, soak.boundKib) << "peak " << run.peakKib << " KiB";
#endif
    }
}

}  // namespace
}  // namespace crayvelle::test
