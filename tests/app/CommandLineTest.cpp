/*
 * Turns argument lists into options and options into the settings of a run, and compares both with
 * what is expected. Tables of lines go through ParseCommandLine, which returns a CommandLine or
 * throws CommandLineError. Parsed lines then go into ResolveRunSettings with an environment
 * lookup, the program's folder and a time, and it fills in what the line left open. The
 * environment is a map behind a lambda, passed in place of the process's own. The tests share no
 * state, and only the last one creates folders.
 */
#include "app/lib/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app/lib/RunSettings.h"
#include "tests/support/TempFolder.h"

namespace crayvelle {
namespace {

// A line that must be accepted. The check is a function, not a whole expected CommandLine, so a
// row names just the fields it is about.
struct GoodLine {
    std::vector<std::string> arguments;
    std::function<void(const CommandLine&)> check;
};

TEST(CommandLineTest, AcceptsWellFormedLines) {
    const std::vector<GoodLine> cases{
        {{}, [](const CommandLine& l) {
             // Seed and frames are expected to be unset, not zero. Their values are chosen later
             // by ResolveRunSettings, because they depend on whether the run is headless and, for
             // the seed, on the time.
             EXPECT_FALSE(l.headless);
             EXPECT_EQ(l.width, 1280);
             EXPECT_EQ(l.height, 720);
             EXPECT_FALSE(l.seed);
             EXPECT_FALSE(l.frames);
         }},
        {{"--headless", "--script", "run.txt", "--data-dir", "/tmp/d", "--seed", "42", "--screen", "1024x576",
          "--scenes", "sc", "--start", "PaintScene"},
         [](const CommandLine& l) {
             EXPECT_TRUE(l.headless);
             EXPECT_EQ(l.script, "run.txt");
             EXPECT_EQ(l.dataDir, "/tmp/d");
             EXPECT_EQ(l.seed, 42u);
             EXPECT_EQ(l.width, 1024);
             EXPECT_EQ(l.height, 576);
             EXPECT_EQ(l.scenesDir, "sc");
             EXPECT_EQ(l.start, "PaintScene");
         }},
        {{"--headless", "--frames", "0"}, [](const CommandLine& l) { EXPECT_EQ(l.frames, 0); }},
        {{"--record", "session.txt", "--fullscreen"}, [](const CommandLine& l) {
             EXPECT_EQ(l.record, "session.txt");
             EXPECT_TRUE(l.fullscreen);
         }},
        {{"--seed", "18446744073709551615"}, [](const CommandLine& l) { EXPECT_EQ(l.seed, 18446744073709551615u); }},
        {{"--start", "Two Words"}, [](const CommandLine& l) { EXPECT_EQ(l.start, "Two Words"); }},
        {{"--permissions", "ask-deny", "--ads", "skip"}, [](const CommandLine& l) {
             EXPECT_EQ(l.permissions, PermissionMode::AskDeny);
             EXPECT_EQ(l.ads, RewardedMode::Skip);
         }},
        {{"--permissions", "desktop", "--ads", "none"}, [](const CommandLine& l) {
             EXPECT_EQ(l.permissions, PermissionMode::Desktop);
             EXPECT_EQ(l.ads, RewardedMode::None);
         }},
        // Help wins over everything else on the line, even mistakes.
        {{"--bogus", "--help"}, [](const CommandLine& l) { EXPECT_TRUE(l.help); }},
    };
    for (const GoodLine& c : cases) {
        // The checks run inside lambdas shared by one loop, so the trace is what ties a failure to
        // its row.
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        // A row that is refused throws out of the loop here, which fails the test and leaves the
        // later rows untried.
        c.check(ParseCommandLine(c.arguments));
    }
}

// A line that must be refused, with a piece of the message that has to appear.
struct BadLine {
    std::vector<std::string> arguments;
    std::string message;
};

TEST(CommandLineTest, RejectsBadLinesWithTheReason) {
    // Some rows sit right at a limit. The seed 18446744073709551616 is 2 to the power of 64, one
    // more than the largest seed accepted above. After --seed the text -1 is taken as a value and
    // then refused as a number, while --headless after --script is not taken as a value at all. An
    // empty text counts as a value, so it gets the "expected" message and not "needs a value".
    // "Complete" fails because case matters.
    const std::vector<BadLine> cases{
        {{"--bogus"}, "unknown option --bogus"},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--seed"}, "--seed needs a value"},
        {{"--script", "--headless"}, "--script needs a value"},
        {{"--seed", "-1"}, "--seed: expected a whole number"},
        {{"--seed", "12abc"}, "--seed: expected a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed: expected a whole number"},
        {{"--headless", "--frames", "-2"}, "--frames: expected a whole number"},
        {{"--headless", "--frames", "1.5"}, "--frames: expected a whole number"},
        {{"--screen", "1280"}, "--screen: expected WIDTHxHEIGHT"},
        {{"--screen", "0x720"}, "--screen: expected WIDTHxHEIGHT"},
        {{"--screen", "1280x"}, "--screen: expected WIDTHxHEIGHT"},
        {{"--screen", "20000x720"}, "--screen: expected WIDTHxHEIGHT"},
        {{"--data-dir", ""}, "--data-dir: expected a path"},
        {{"--start", ""}, "--start: expected a screen name"},
        {{"--permissions", "yes"}, "--permissions: expected one of desktop, grant, deny, ask-grant, ask-deny"},
        {{"--ads", "Complete"}, "--ads: expected one of complete, skip, none"},
        {{"--ads"}, "--ads needs a value"},
        {{"--seed", "1", "--seed", "2"}, "--seed is given more than once"},
        {{"--headless", "--headless"}, "--headless is given more than once"},
        {{"--script", "run.txt"}, "--script needs --headless"},
        {{"--frames", "3"}, "--frames needs --headless"},
        {{"--headless", "--script", "run.txt", "--frames", "3"}, "--frames and --script do not go together"},
        {{"--headless", "--record", "out.txt"}, "--record needs a window"},
        {{"--headless", "--fullscreen"}, "--fullscreen needs a window"},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        try {
            ParseCommandLine(c.arguments);
            // Reached only when the call returned without throwing. ADD_FAILURE does not leave the
            // test, so the remaining rows are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const CommandLineError& e) {
            // A search and not an equality, so the message may say more around the expected piece.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Looks for each name anywhere in the text, so the wording and order of the usage are free. The
// names are listed by hand here.
TEST(CommandLineTest, UsageExplainsEveryOption) {
    std::string usage = UsageText();
    for (const char* option : {"--headless", "--script", "--frames", "--record", "--data-dir", "--seed", "--screen",
                               "--scenes", "--start", "--permissions", "--ads", "--fullscreen", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// The lambda holds its own copy of the map, so the lookup stays valid after this function returns.
// A name that is not in the map gives nullopt, which differs from a variable set to an empty text;
// the assets test below uses both.
EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> values) {
    return [values](const std::string& name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

TEST(RunSettingsTest, FillsInTheDefaults) {
    // Built from a raw count of clock ticks, because the windowed seed below is expected to be
    // that same count, whatever length a tick has on the platform.
    auto now = std::chrono::system_clock::time_point(std::chrono::system_clock::duration(123456789));
    auto environment = FakeEnvironment({{"HOME", "/home/kid"}});

    const std::filesystem::path programDir = "/nowhere/bin";
    // A headless run ignores the time and takes a fixed seed and a single frame, so it can be
    // repeated. The assets folder is found from the parent of the program's folder: /nowhere/bin
    // gives /nowhere/share/crayvelle/assets, and the scenes folder follows from it.
    RunSettings headless = ResolveRunSettings(ParseCommandLine({"--headless"}), environment, programDir, now);
    EXPECT_EQ(headless.seed, kHeadlessDefaultSeed);
    EXPECT_EQ(headless.frames, 1);
    EXPECT_EQ(headless.dataDir, "/home/kid/.local/share/crayvelle");
    EXPECT_EQ(headless.assetsDir, "/nowhere/share/crayvelle/assets");
    EXPECT_EQ(headless.scenesDir, "/nowhere/share/crayvelle/assets/scenes");
    EXPECT_EQ(headless.permissions, PermissionMode::Desktop);
    EXPECT_EQ(headless.ads, RewardedMode::Complete);

    // Same time and environment as above, so the missing --headless alone accounts for the seed
    // now coming from the clock.
    RunSettings windowed = ResolveRunSettings(ParseCommandLine({}), environment, programDir, now);
    EXPECT_EQ(windowed.seed, 123456789u);

    // Values on the line win: 7 replaces the clock's seed, and "mine" is used as it stands, not
    // joined to the assets folder.
    RunSettings given =
        ResolveRunSettings(ParseCommandLine({"--seed", "7", "--scenes", "mine"}), environment, programDir, now);
    EXPECT_EQ(given.seed, 7u);
    EXPECT_EQ(given.scenesDir, "mine");
}

TEST(RunSettingsTest, AssetsFolderFromTheEnvironment) {
    EXPECT_EQ(ResolveAssetsDir(FakeEnvironment({{"CRAYVELLE_ASSETS_DIR", "/opt/art"}}), "/usr/bin"), "/opt/art");
    // A variable set to an empty text counts as not set, so the search goes on from the program's
    // folder, /usr/bin to /usr/share.
    EXPECT_EQ(ResolveAssetsDir(FakeEnvironment({{"CRAYVELLE_ASSETS_DIR", ""}}), "/usr/bin"),
              "/usr/share/crayvelle/assets");
    // This environment has no HOME, so the data folder can come only from --data-dir. The scenes
    // folder must follow the assets folder named by the variable.
    RunSettings settings = ResolveRunSettings(ParseCommandLine({"--headless", "--data-dir", "d"}),
                                              FakeEnvironment({{"CRAYVELLE_ASSETS_DIR", "/opt/art"}}), "/usr/bin", {});
    EXPECT_EQ(settings.scenesDir, "/opt/art/scenes");
    EXPECT_EQ(settings.dataDir, "d");
}

}  // namespace
// The installed layout wins over a folder beside the program; the folder beside it serves a
// program in the build tree; with neither, the installed place is named so the error says where.
TEST(RunSettingsTest, AssetsFolderRelativeToTheProgram) {
    // Which of the two folders exist, and the one that must be chosen, relative to the temporary
    // folder.
    struct Case {
        bool installed, beside;
        const char* expected;
    };
    for (const Case& c : {Case{true, true, "prefix/share/crayvelle/assets"}, Case{false, true, "prefix/bin/assets"},
                          Case{false, false, "prefix/share/crayvelle/assets"}}) {
        // A new folder for each row, so the directories made for one row cannot decide the next.
        test::TempFolder folder;
        const std::filesystem::path bin = folder.Path() / "prefix" / "bin";
        std::filesystem::create_directories(bin);
        if (c.installed) std::filesystem::create_directories(folder.Path() / "prefix/share/crayvelle/assets");
        if (c.beside) std::filesystem::create_directories(bin / "assets");
        EXPECT_EQ(ResolveAssetsDir(FakeEnvironment({}), bin), (folder.Path() / c.expected).string())
            << c.installed << c.beside;
    }
}

}  // namespace crayvelle
