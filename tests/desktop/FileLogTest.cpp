/*
 * Writes lines through FileLog and compares the three places they reach: the console stream,
 * log.txt in the given folder and the list kept in memory. The file carries on from one log object
 * to the next, while the list starts afresh with each. A log whose file cannot be opened throws
 * instead of running without it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "backends/desktop/FileLog.h"
#include "tests/support/TempFolder.h"

namespace crayvelle {
namespace {

std::string FileText(const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes = ReadFileBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

TEST(FileLogTest, EachLineGoesToConsoleFileAndMemory) {
    test::TempFolder folder;
    std::ostringstream console;
    FileLog log(folder.Path(), console);
    // The trailing space is deliberate: the text must arrive untrimmed in all three places.
    log.Write("Save screenshot ");
    log.Write("Android platform detected");
    EXPECT_EQ(console.str(), "Save screenshot \nAndroid platform detected\n");
    EXPECT_EQ(FileText(folder / "log.txt"), "Save screenshot \nAndroid platform detected\n");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Save screenshot ", "Android platform detected"}));
}

TEST(FileLogTest, LaterRunsAppendToTheFile) {
    test::TempFolder folder;
    std::ostringstream console;
    // This log is a temporary, destroyed at the end of the statement, so the first run is over
    // before the second opens the same file.
    FileLog(folder.Path(), console).Write("first run");
    FileLog second(folder.Path(), console);
    second.Write("second run");
    EXPECT_EQ(FileText(folder / "log.txt"), "first run\nsecond run\n");
    EXPECT_EQ(second.Lines(), std::vector<std::string>{"second run"});
}

TEST(FileLogTest, UnopenableFileIsNamedInTheError) {
    test::TempFolder folder;
    std::ostringstream console;
    try {
        // The folder does not exist and the log does not create it, so opening log.txt there
        // fails.
        FileLog log(folder / "missing", console);
        FAIL() << "opened a log in a missing folder";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr((folder / "missing" / "log.txt").string()));
    }
}

}  // namespace
}  // namespace crayvelle
