// Programs run without a shell: what they print, how they end, and one that is not there.
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/TempFolder.h"

namespace crayvelle {
namespace {

// One row of the table below: the command, where its error output goes and the result RunToEnd
// must give.
struct ProgramRun {
    const char* name;
    std::vector<std::string> arguments;
    ErrorsGo errors;
    ProgramEnd expected;
};

// An exit code of -1 marks a program that gave none, because a signal ended it or it never
// started; only in the latter case is the start error an errno value. The printf row would print
// differently if a shell expanded $HOME or the star.
const ProgramRun kRuns[] = {
    {"answer_alone", {"sh", "-c", "echo out; echo err >&2"}, ErrorsGo::ToAppErrors, {0, 0, "out\n"}},
    {"errors_with_output", {"sh", "-c", "echo out; echo err >&2; exit 3"}, ErrorsGo::WithOutput, {0, 3, "out\nerr\n"}},
    {"arguments_as_they_are", {"printf", "%s|", "a b", "$HOME", "*"}, ErrorsGo::WithOutput, {0, 0, "a b|$HOME|*|"}},
    {"input_is_empty", {"cat"}, ErrorsGo::WithOutput, {0, 0, ""}},
    {"ended_by_a_signal", {"sh", "-c", "echo going; kill -KILL $$"}, ErrorsGo::WithOutput, {0, -1, "going\n"}},
    {"not_on_path", {"crayvelle-no-such-program"}, ErrorsGo::WithOutput, {ENOENT, -1, ""}},
    {"nothing_to_run", {}, ErrorsGo::WithOutput, {EINVAL, -1, ""}},
};

TEST(ChildProcess, RunToEndGivesTheOutputAndHowTheProgramEnded) {
    for (const ProgramRun& run : kRuns) {
        const ProgramEnd end = RunToEnd(run.arguments, run.errors);
        EXPECT_EQ(end.startError, run.expected.startError) << run.name;
        EXPECT_EQ(end.exitCode, run.expected.exitCode) << run.name;
        EXPECT_EQ(end.output, run.expected.output) << run.name;
        // Both parts count: the row ended by a signal has no start error, yet must not succeed.
        EXPECT_EQ(end.Succeeded(), run.expected.startError == 0 && run.expected.exitCode == 0) << run.name;
    }
}

TEST(ChildProcess, StartProgramLeavesItRunningAndSaysWhenItCannotStart) {
    const test::TempFolder folder;
    const std::filesystem::path mark = folder.Path() / "ran";
    // After sh -c, the first argument following the script becomes $0, so the path needs no
    // quoting into the script. The one-second sleep leaves time to see that the file is still
    // absent.
    ASSERT_TRUE(StartProgram({"sh", "-c", "sleep 1; echo ran > \"$0\"", mark.string()}));
    EXPECT_FALSE(std::filesystem::exists(mark)) << "not waited for";
    // Polls for up to about 10 seconds, and ends as soon as the file appears.
    for (int tries = 0; tries < 200 && !std::filesystem::exists(mark); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(std::filesystem::exists(mark));
    EXPECT_FALSE(StartProgram({"crayvelle-no-such-program"}));
    EXPECT_FALSE(StartProgram({}));
}

}  // namespace
}  // namespace crayvelle
