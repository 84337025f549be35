// The built program's exit codes, as tools outside the app see them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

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

}  // namespace
}  // namespace crayvelle::test
