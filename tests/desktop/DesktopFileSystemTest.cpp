/*
 * Runs DesktopFileSystem against real files in a temporary data folder, with a log kept in memory
 * and a clock the test sets. The tests pair each result with what the log holds: a failed read or
 * write gives false or nullopt and one line with the path, while successes and the listing of a
 * missing folder leave the log empty. Dates are formatted from the injected clock, so the expected
 * texts are exact; the real clock is tested apart, by ranges.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/MemoryLog.h"
#include "platform/Log.h"
#include "backends/desktop/DesktopFileSystem.h"
#include "support/FileBytes.h"
#include "tests/support/TempFolder.h"

namespace crayvelle {
namespace {

using ::testing::HasSubstr;

class DesktopFileSystemTest : public ::testing::Test {
protected:
    // The clock is a lambda holding a copy of now, so the time stands still for the object
    // returned. The file system writes to the fixture's log, which is where the tests look for
    // failures.
    DesktopFileSystem Files(LocalDateTime now = {}) {
        return DesktopFileSystem(dataDirectory, log, [now] { return now; });
    }

    // The order matters: dataDirectory is initialised from folder, so folder must be declared
    // first, and it is then also destroyed last.
    test::TempFolder folder;
    DataDirectory dataDirectory{folder.Path()};
    MemoryLog log;
};

TEST_F(DesktopFileSystemTest, PathsAreTheDataDirectoryFolders) {
    DesktopFileSystem files = Files();
    EXPECT_EQ(files.TemporaryCachePath(), (folder / "cache").string());
    EXPECT_EQ(files.PersistentDataPath(), (folder / "data").string());
}

TEST_F(DesktopFileSystemTest, WriteAllBytesCreatesAndReplacesTheFile) {
    DesktopFileSystem files = Files();
    const std::string path = files.PersistentDataPath() + "/MyPicture_1_22-12-26.jpg";
    ASSERT_TRUE(files.WriteAllBytes(path, std::vector<std::uint8_t>{1, 2, 3, 4}));
    // The second content is shorter on purpose: if the file were overwritten without being cut,
    // {9, 8, 3, 4} would be read back.
    ASSERT_TRUE(files.WriteAllBytes(path, std::vector<std::uint8_t>{9, 8}));
    EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{9, 8}));
    // Writing no bytes is a success that leaves an empty file, not a failure or a skipped write.
    ASSERT_TRUE(files.WriteAllBytes(path, std::vector<std::uint8_t>{}));
    EXPECT_TRUE(ReadFileBytes(path).empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DesktopFileSystemTest, FailedWriteGivesFalseAndLogsTheReason) {
    DesktopFileSystem files = Files();
    // The parent folder does not exist and the write does not create it, which is what makes it
    // fail.
    const std::string path = files.PersistentDataPath() + "/missing/picture.jpg";
    EXPECT_FALSE(files.WriteAllBytes(path, std::vector<std::uint8_t>{1}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], HasSubstr(path));
    EXPECT_THAT(log.Lines()[0], HasSubstr("No such file or directory"));
}

// Anything at the path takes it, even a link to nothing, so a new picture never replaces it.
TEST_F(DesktopFileSystemTest, ExistsSeesFilesFoldersAndDanglingLinks) {
    DesktopFileSystem files = Files();
    const std::filesystem::path data = files.PersistentDataPath();
    ASSERT_TRUE(files.WriteAllBytes((data / "file.jpg").string(), std::vector<std::uint8_t>{1}));
    std::filesystem::create_directory(data / "folder.jpg");
    // The link's target does not exist, so a check that follows links, as std::filesystem::exists
    // does, would call this name free.
    std::filesystem::create_symlink(data / "nowhere", data / "link.jpg");
    struct Case {
        const char* name;
        bool exists;
    };
    // The last name lies in a folder that does not exist; that is a plain false as well, not an
    // error.
    for (const Case& c : {Case{"file.jpg", true}, Case{"folder.jpg", true}, Case{"link.jpg", true},
                          Case{"missing.jpg", false}, Case{"missing/inside.jpg", false}})
        EXPECT_EQ(files.Exists((data / c.name).string()), c.exists) << c.name;
}

// The gallery lists the camera's files: plain files only, sorted; a folder that cannot be read has none.
TEST_F(DesktopFileSystemTest, FileNamesInListsThePlainFilesSorted) {
    DesktopFileSystem files = Files();
    const std::filesystem::path data = files.PersistentDataPath();
    // Written out of order, b before a, so that the sorted result does not simply repeat the order
    // of creation.
    for (const char* name : {"b.jpg", "a.jpg", "notes.txt"}) ASSERT_TRUE(files.WriteAllBytes((data / name).string(), {}));
    std::filesystem::create_directory(data / "folder.jpg");
    std::filesystem::create_symlink(data / "nowhere", data / "link.jpg");
    // The folder and the dangling link are left out although their names end in .jpg and Exists
    // reports such entries as taken.
    EXPECT_EQ(files.FileNamesIn(data.string()), (std::vector<std::string>{"a.jpg", "b.jpg", "notes.txt"}));
    EXPECT_TRUE(files.FileNamesIn((data / "missing").string()).empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DesktopFileSystemTest, ReadAllBytesGivesTheFileOrNoneWithTheReasonLogged) {
    DesktopFileSystem files = Files();
    const std::string path = files.PersistentDataPath() + "/MyPicture_1_22-12-26.jpg";
    ASSERT_TRUE(files.WriteAllBytes(path, std::vector<std::uint8_t>{7, 8, 9}));
    EXPECT_EQ(files.ReadAllBytes(path), (std::vector<std::uint8_t>{7, 8, 9}));
    const std::string missing = files.PersistentDataPath() + "/MyPicture_2_22-12-26.jpg";
    EXPECT_EQ(files.ReadAllBytes(missing), std::nullopt);
    // One line in total also shows that the successful read before it logged nothing.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], HasSubstr(missing));
}

TEST_F(DesktopFileSystemTest, FormatLocalDateFollowsThePattern) {
    struct Case {
        LocalDateTime now;
        std::string pattern;
        std::string expected;
    };
    // Case and length both count. In the fourth row MM is the month 07 and mm the minute 05, and
    // numbers below ten are padded. The year 2000 becomes "00" under yy. Single letters and yyy
    // are not fields, so the fifth pattern comes back unchanged, as does the empty one.
    const std::vector<Case> cases{
        {{2026, 12, 22, 23, 15, 0}, "dd-MM-yy", "22-12-26"},
        {{2031, 3, 5, 7, 8, 9}, "dd-MM-yy", "05-03-31"},
        {{2000, 1, 1, 0, 0, 0}, "dd-MM-yy", "01-01-00"},
        {{2026, 7, 4, 9, 5, 3}, "yyyy/MM/dd HH:mm:ss", "2026/07/04 09:05:03"},
        {{2026, 7, 4, 9, 5, 3}, "d M y yyy Date:", "d M y yyy Date:"},
        {{2026, 7, 4, 9, 5, 3}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // A new file system is made for each row because its clock is fixed when it is built.
        EXPECT_EQ(Files(c.now).FormatLocalDate(c.pattern), c.expected);
    }
}

TEST_F(DesktopFileSystemTest, CurrentLocalDateTimeIsAPlausibleCalendarDate) {
    LocalDateTime now = CurrentLocalDateTime();
    // The real clock allows no exact value, so ranges have to do. They still catch a year left as
    // the C library counts it, from 1900, where 2026 would read 126.
    EXPECT_GE(now.year, 2024);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12) << now.month;
    EXPECT_TRUE(now.day >= 1 && now.day <= 31) << now.day;
}

}  // namespace
}  // namespace crayvelle
