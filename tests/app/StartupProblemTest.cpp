// What a parent sees when a run cannot start: a windowed run shows the problem in a box as well
// as on standard error; a headless run never shows one. The box here records what it is given.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "backends/desktop/InstanceBell.h"
#include "backends/sqlite_store/SqlitePreferencesStore.h"
#include "support/MemoryLog.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/Unwritable.h"

namespace crayvelle::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class StartupProblem;

// Each way a start can fail, set up before the run; what the box and standard error must say.
struct Failure {
    const char* name;
    std::function<void(StartupProblem&)> arrange;
    int exitCode;
    std::string title;
    std::string text;
};

// Another running copy of the app, as far as the store's lock can tell.
class HeldStore {
public:
    explicit HeldStore(const std::string& dataDir) {
        std::filesystem::create_directories(dataDir);
        store.emplace(dataDir, log);
    }

private:
    MemoryLog log;
    std::optional<SqlitePreferencesStore> store;
};

struct Shown {
    std::string title;
    std::string text;
};

class StartupProblem : public TestScreensRun {
public:
    // No display and no sound device, so a windowed run gets as far as opening its window.
    ScopedEnvironment noDisplay{"SDL_VIDEODRIVER", "no-such-driver"};
    ScopedEnvironment quiet{"SDL_AUDIODRIVER", "dummy"};

    RunResult RunWithBox(std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"--scenes", scenes, "--data-dir", dataDir});
        std::ostringstream out, err;
        int code = RunApp(arguments, TestControllers(), out, err,
                          [this](const std::string& title, const std::string& text) { shown.push_back({title, text}); });
        return {code, out.str(), err.str()};
    }

    // A fresh data folder and the app's test screens, then the failure's own set-up.
    void Arrange(const Failure& failure) {
        held.reset();
        dataDir = DataDir();
        scenes = kTestScenes;
        std::filesystem::remove_all(dataDir);
        failure.arrange(*this);
    }

    void DamageStore() {
        std::filesystem::create_directories(dataDir);
        std::ofstream(std::filesystem::path(dataDir) / SqlitePreferencesStore::fileName) << "not a database at all";
    }

    static std::vector<Failure> Failures() {
        return {
            {"data folder is a plain file",
             [](StartupProblem& t) {
                 t.dataDir = t.File("plain-file");
                 std::ofstream(t.dataDir) << "not a folder";
             },
             1, "Crayvelle cannot start", "cannot create the data folder "},
            {"a second copy holds the store", [](StartupProblem& t) { t.held.emplace(t.dataDir); }, 1,
             "Crayvelle cannot start", "in use by another running Crayvelle; close that one first"},
            {"broken screen file",
             [](StartupProblem& t) { t.scenes = CRAYVELLE_SOURCE_DIR "/tests/app/broken_scenes"; }, 4,
             "Crayvelle cannot start", "Broken screen: "},
        };
    }

    std::string scenes = kTestScenes;
    std::string dataDir = DataDir();
    std::optional<HeldStore> held;
    std::vector<Shown> shown;
};

TEST_F(StartupProblem, AWindowedRunShowsWhatStopsItsStart) {
    for (const Failure& failure : Failures()) {
        SCOPED_TRACE(failure.name);
        shown.clear();
        Arrange(failure);
        RunResult run = RunWithBox({});
        EXPECT_EQ(run.exitCode, failure.exitCode);
        ASSERT_EQ(shown.size(), 1u) << run.err;
        EXPECT_EQ(shown[0].title, failure.title);
        EXPECT_THAT(shown[0].text, HasSubstr(failure.text));
        // The box says what standard error says, line for line.
        EXPECT_THAT(run.err, HasSubstr(shown[0].text));
    }
}

TEST_F(StartupProblem, AHeadlessRunNeverShowsABox) {
    for (const Failure& failure : Failures()) {
        SCOPED_TRACE(failure.name);
        Arrange(failure);
        RunResult run = RunWithBox({"--headless"});
        EXPECT_EQ(run.exitCode, failure.exitCode);
        EXPECT_THAT(run.err, HasSubstr(failure.text));
    }
    Arrange({"damaged store", &StartupProblem::DamageStore, 0, "", ""});
    EXPECT_EQ(RunWithBox({"--headless"}).exitCode, 0);
    EXPECT_TRUE(shown.empty()) << shown.front().title << ": " << shown.front().text;
}

// The run goes on with what could be read; the parent is told once where the damaged file went.
TEST_F(StartupProblem, ADamagedStoreSetAsideIsShownAndTheRunGoesOn) {
    DamageStore();
    RunResult run = RunWithBox({});
    ASSERT_EQ(shown.size(), 2u) << run.err;
    EXPECT_EQ(shown[0].title, "Crayvelle");
    EXPECT_THAT(shown[0].text, HasSubstr("The saved pictures and settings were damaged"));
    EXPECT_THAT(shown[0].text, HasSubstr("moved it to " + dataDir + "/prefs.sqlite3.corrupt-"));
    EXPECT_THAT(run.err, HasSubstr(shown[0].text.substr(shown[0].text.find("Preferences store"))));
    // Then the missing display stops the run, as the same one line.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(shown[1].title, "Crayvelle stopped");
    EXPECT_THAT(shown[1].text, StartsWith("Stopped: cannot open a display"));
    EXPECT_THAT(run.err, HasSubstr(shown[1].text));
}

// A double tap on the icon: the open window is asked to the front and the second start ends quietly.
TEST_F(StartupProblem, ASecondWindowedStartRingsTheFirstAndEndsWithoutABox) {
    held.emplace(dataDir);
    InstanceBell bell(std::filesystem::path(dataDir) / "instance.sock");
    RunResult run = RunWithBox({});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(shown.empty()) << shown.front().text;
    EXPECT_THAT(run.err, HasSubstr("already open; its window was brought to the front"));
    EXPECT_TRUE(bell.Rung());
}

// A folder the app may not write in does not stop it: the parent is told once, in plain words,
// where and why nothing is kept, and the run goes on.
TEST_F(StartupProblem, AnUnwritableDataFolderIsShownOnceAndTheRunGoesOn) {
    std::filesystem::create_directories(dataDir);
    const Unwritable unwritable(dataDir);
    if (!unwritable.Held()) GTEST_SKIP() << "cannot make " << dataDir << " unwritable here";
    RunResult run = RunWithBox({});
    ASSERT_EQ(shown.size(), 2u) << run.err;
    EXPECT_EQ(shown[0].title, "Crayvelle");
    EXPECT_EQ(shown[0].text, "Crayvelle cannot save anything in its folder " + dataDir +
                                 ": Crayvelle is not allowed to write there. The child can paint, but nothing is "
                                 "kept after Crayvelle closes.");
    EXPECT_THAT(run.err, HasSubstr(shown[0].text));
    EXPECT_THAT(shown[1].text, StartsWith("Stopped: cannot open a display"));
}

}  // namespace
}  // namespace crayvelle::test
