/*
 * Checks the preferences store from outside: values go in through its setters, and the result is
 * read back through a new opening, a raw SQLite connection or the files left in the folder. A
 * change is visible at once but reaches the file only with Save; when saves fail, closing the
 * store writes the waiting changes to an unsaved file, which the next opening takes back. An open
 * store holds a lock, so tests close one before opening the next. The last tests cover background
 * checkpoints, damaged files, locking, reading in pieces and memory use.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/MemoryLog.h"
#include "platform/Log.h"
#include "support/FileBytes.h"
#include "backends/sqlite_store/BackgroundCheckpoint.h"
#include "backends/sqlite_store/SqlitePreferencesStore.h"
#include "tests/sqlite_store/RawDatabase.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unwritable.h"

namespace crayvelle {
namespace {

using ::testing::HasSubstr;
using test::RawDatabase;

// The store writes to the fixture's log, so tests can count lines across several openings, or
// replace the log to drop what came before.
class PreferencesStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePreferencesStore> Open() { return std::make_unique<SqlitePreferencesStore>(folder.Path(), log); }
    std::filesystem::path File() const { return folder / "prefs.sqlite3"; }
    // Asks through a connection of its own, so it sees committed rows and not changes still
    // waiting in the store.
    std::string TypeOf(const std::string& key) {
        auto rows = RawDatabase(File()).Query("SELECT typeof(value) FROM prefs WHERE key = ?1", key);
        return rows.empty() ? "<absent>" : rows[0];
    }
    // Names in the folder that start with prefix.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
        // The names come in no particular order. Tests that use one by index first check how many
        // there are.
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
        return found;
    }

    test::TempFolder folder;
    MemoryLog log;
};

TEST_F(PreferencesStoreTest, SavedValuesOfEveryKindSurviveReopening) {
    const std::string longText(100000, 'Q');
    // The length is given because a plain literal would end at the zero byte and leave just "a".
    const std::string withNul("a\0b", 3);
    {
        auto store = Open();
        store->SetInt("MusicSetting", 1);
        store->SetInt("negative", std::numeric_limits<int>::min());
        store->SetFloat("volume", 0.1f);
        store->SetString("ColoringList3", longText);
        store->SetString("empty", "");
        store->SetString("nul", withNul);
        store->SetString("Bär ☀", "größer");
        store->Save();
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("MusicSetting"), 1);
    EXPECT_EQ(store->GetInt("negative"), std::numeric_limits<int>::min());
    // Exact comparison is right here: a float widened to SQLite's 8-byte real and narrowed again
    // gives the same float.
    EXPECT_EQ(store->GetFloat("volume"), 0.1f);
    EXPECT_EQ(store->GetString("ColoringList3"), longText);
    EXPECT_TRUE(store->HasKey("empty"));
    // The default differs from the stored value, so this tells an empty string that was saved from
    // a key that is missing.
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("nul"), withNul);
    EXPECT_EQ(store->GetString("Bär ☀"), "größer");
    EXPECT_FALSE(store->HasKey("Theme"));
    EXPECT_EQ(store->GetInt("Theme", 4), 4);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesStoreTest, ChangesWithoutSaveAreVisibleAtOnceButLostOnReopening) {
    {
        auto store = Open();
        store->SetInt("kept", 1);
        store->SetInt("deleted later", 2);
        store->Save();
        // From here on nothing is saved: an overwrite, a new key and a delete must each show in
        // this store and be gone after the block closes it.
        store->SetInt("kept", 10);
        store->SetString("new", "x");
        store->DeleteKey("deleted later");
        EXPECT_EQ(store->GetInt("kept"), 10);
        EXPECT_EQ(store->GetString("new"), "x");
        EXPECT_FALSE(store->HasKey("deleted later"));
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("kept"), 1);
    EXPECT_FALSE(store->HasKey("new"));
    EXPECT_EQ(store->GetInt("deleted later"), 2);
}

TEST_F(PreferencesStoreTest, SavedDeleteRemovesTheRow) {
    auto store = Open();
    store->SetInt("ad1", 1);
    store->SetInt("ad2", 1);
    store->Save();
    store->DeleteKey("ad1");
    store->Save();
    // Reads while the store is still open, so the delete must have been committed by Save and not
    // left for closing.
    EXPECT_EQ(RawDatabase(File()).Query("SELECT key FROM prefs"), std::vector<std::string>{"ad2"});
}

TEST_F(PreferencesStoreTest, EachKindIsStoredAsItsSqliteTypeAndReadOnlyAsItself) {
    struct Case {
        std::string key;
        std::function<void(PreferencesStore&)> write;
        std::string sqliteType;
        bool readsAsInt, readsAsFloat, readsAsString;
    };
    const std::vector<Case> cases{
        {"int", [](PreferencesStore& s) { s.SetInt("int", 5); }, "integer", true, false, false},
        {"float", [](PreferencesStore& s) { s.SetFloat("float", 5.5f); }, "real", false, true, false},
        {"text", [](PreferencesStore& s) { s.SetString("text", "5"); }, "text", false, false, true},
    };
    {
        auto store = Open();
        for (const Case& c : cases) c.write(*store);
        store->Save();
    }
    auto store = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(TypeOf(c.key), c.sqliteType);
        EXPECT_TRUE(store->HasKey(c.key));
        // Each getter is given a default that its stored value does not equal, so getting
        // something else means the value was read. The text "5" must give -1 here: kinds are not
        // converted into each other.
        EXPECT_EQ(store->GetInt(c.key, -1) != -1, c.readsAsInt);
        EXPECT_EQ(store->GetFloat(c.key, -1) != -1, c.readsAsFloat);
        EXPECT_EQ(store->GetString(c.key, "default") != "default", c.readsAsString);
    }
}

TEST_F(PreferencesStoreTest, OverwritingWithAnotherKindChangesTheStoredType) {
    auto store = Open();
    store->SetString("Theme", "2");
    store->Save();
    store->SetInt("Theme", 2);
    store->Save();
    EXPECT_EQ(TypeOf("Theme"), "integer");
    // One row shows that the new kind replaced the old value instead of standing beside it.
    EXPECT_EQ(RawDatabase(File()).Query("SELECT count(*) FROM prefs"), std::vector<std::string>{"1"});
}

TEST_F(PreferencesStoreTest, KeysAndValuesWithQuotesAndSqlAreStoredVerbatim) {
    const std::string key = "x'); DROP TABLE prefs; --";
    const std::string value = "\"'; DELETE FROM prefs WHERE ''='";
    {
        auto store = Open();
        store->SetString(key, value);
        store->SetInt("other", 1);
        store->Save();
        // Put into the statement as text, this key would turn the delete into one that matches
        // every row. Bound as a value it matches none, and both rows stay.
        store->DeleteKey("x' OR '1'='1");
        store->Save();
    }
    // The order is fixed by the first letters, "other" before "x", so the two rows can be compared
    // as a list.
    EXPECT_EQ(RawDatabase(File()).Query("SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"other|1", key + "|" + value}));
    EXPECT_EQ(Open()->GetString(key), value);
}

TEST_F(PreferencesStoreTest, RowsSeededByOutsideToolsAreReadAndUnusableOnesLoggedAndKept) {
    {
        RawDatabase raw(File());
        raw.Execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
        // The last two values have no counterpart in the store: a BLOB is neither number nor text,
        // and 9000000000 is beyond the largest int, 2147483647.
        raw.Execute("INSERT INTO prefs VALUES('isPainting', 1), ('scale', 0.5), ('ID', 'ColoringList2'), "
                    "('picture', x'0102'), ('huge', 9000000000)");
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("isPainting"), 1);
    EXPECT_EQ(store->GetFloat("scale"), 0.5f);
    EXPECT_EQ(store->GetString("ID"), "ColoringList2");
    EXPECT_FALSE(store->HasKey("picture"));
    EXPECT_FALSE(store->HasKey("huge"));
    ASSERT_EQ(log.Lines().size(), 2u);
    for (const std::string& line : log.Lines()) EXPECT_THAT(line, HasSubstr(File().string()));
    // Compared without order, since the order in which the rows are looked at is no part of the
    // contract.
    EXPECT_THAT(log.Lines(), ::testing::UnorderedElementsAre(HasSubstr("\"picture\", which holds a BLOB"),
                                                             HasSubstr("\"huge\", which holds an integer")));
    // Saving a different key must leave the unusable rows as they are. Hidden from the app does
    // not mean deleted from the file.
    store->SetInt("isPainting", 0);
    store->Save();
    EXPECT_EQ(TypeOf("picture"), "blob");
    EXPECT_EQ(TypeOf("huge"), "integer");
}

TEST_F(PreferencesStoreTest, NanIsLoggedAndLeftOutWhileTheRestIsSaved) {
    {
        auto store = Open();
        // SQLite turns a NaN into NULL when it is bound, so it could not come back as the float
        // that was set.
        store->SetFloat("nan", std::nanf(""));
        store->SetInt("Theme", 3);
        store->Save();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_THAT(log.Lines()[0], HasSubstr("\"nan\" holds NaN"));
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("nan"));
    EXPECT_EQ(store->GetInt("Theme"), 3);
}

TEST_F(PreferencesStoreTest, SaveBlockedByAnotherWriterIsLoggedAndRetriedByTheNextSave) {
    auto store = Open();
    store->SetInt("screenShotNumber", 7);
    {
        RawDatabase tool(File());
        // An exclusive transaction on a second connection keeps the store from writing until the
        // rollback.
        tool.Execute("BEGIN EXCLUSIVE");
        store->Save();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_THAT(log.Lines()[0], HasSubstr("Could not save preferences to " + File().string()));
        EXPECT_EQ(store->GetInt("screenShotNumber"), 7);
        tool.Execute("ROLLBACK");
    }
    EXPECT_TRUE(store->SavesFailing());
    // Nothing was set since the failed save, so this one succeeds only if the earlier change was
    // kept for it.
    store->Save();
    EXPECT_FALSE(store->SavesFailing());
    EXPECT_EQ(log.Lines().size(), 1u);
    store.reset();
    EXPECT_EQ(Open()->GetInt("screenShotNumber"), 7);
    // The second save stored everything, so closing had nothing left to put in an unsaved file.
    EXPECT_TRUE(FilesStartingWith("prefs.sqlite3.unsaved-").empty());
}

// Rows of the recovery file a store wrote on closing, sorted.
std::vector<std::string> RecoveryRows(const std::filesystem::path& recovery) {
    return RawDatabase(recovery).Query("SELECT key, value FROM prefs ORDER BY key");
}

TEST_F(PreferencesStoreTest, ChangesStillUnsavedWhenSavesKeepFailingGoToARecoveryFileOnClosing) {
    auto store = Open();
    store->SetInt("Theme", 1);
    store->Save();
    RawDatabase tool(File());
    // The transaction stays open until the store has closed, so the attempt made on closing fails
    // too and the changes need a file of their own.
    tool.Execute("BEGIN EXCLUSIVE");
    store->SetString("ColoringList2", "picture");
    store->SetInt("Theme", 3);
    store->DeleteKey("Theme");
    store->SetInt("ad4", 1);
    store->Save();
    ASSERT_TRUE(store->SavesFailing());
    store.reset();
    tool.Execute("ROLLBACK");

    auto recovery = FilesStartingWith("prefs.sqlite3.unsaved-");
    ASSERT_EQ(recovery.size(), 1u);
    // The deletion of Theme is not among the rows of prefs in the recovery file, though it does
    // count as a change.
    EXPECT_EQ(RecoveryRows(recovery[0]), (std::vector<std::string>{"ColoringList2|picture", "ad4|1"}));
    ASSERT_EQ(log.Lines().size(), 2u);
    // Counted by key: ColoringList2, ad4 and Theme. Setting Theme to 3 and then deleting it makes
    // one change, the deletion.
    EXPECT_THAT(log.Lines()[1], HasSubstr("3 changes could not be saved"));
    EXPECT_THAT(log.Lines()[1], HasSubstr(recovery[0].string()));
    // The store itself still holds what was saved last.
    EXPECT_EQ(RawDatabase(File()).Query("SELECT key, value FROM prefs"), std::vector<std::string>{"Theme|1"});
}

// Each run whose saves failed left a file; the next opening takes them all back, the later
// file's value of a key over the earlier one's, deletions too, and removes the files.
TEST_F(PreferencesStoreTest, UnsavedFilesAreTakenBackAtTheNextOpeningNewestFirst) {
    {
        auto store = Open();
        store->SetInt("Theme", 1);
        store->SetString("ColoringList0", "old picture");
        store->SetString("ColoringList0.recovery", "copy of the old picture");
        store->Save();
    }
    // One run with failing saves. The blocking transaction starts after the store has opened and
    // ends after it has closed, so opening works while both Save and closing fail to write.
    const auto failingRun = [this](const std::function<void(PreferencesStore&)>& changes) {
        auto store = Open();
        RawDatabase tool(File());
        tool.Execute("BEGIN EXCLUSIVE");
        changes(*store);
        store->Save();
        // Leaves the lambda and not the test, so a failure here also shows in the checks that
        // follow.
        ASSERT_TRUE(store->SavesFailing());
        store.reset();
        tool.Execute("ROLLBACK");
    };
    failingRun([](PreferencesStore& store) {
        store.SetString("ColoringList0", "first new picture");
        store.SetInt("ad4", 1);
    });
    // Kept out of the next run's way, as if two runs had failed before one could take them back.
    const std::filesystem::path older = folder / "prefs.sqlite3.unsaved-20260101T000000Z";
    // Under its own name the file would be taken back by the opening inside the second failing
    // run, and there would never be two at once.
    std::filesystem::rename(FilesStartingWith("prefs.sqlite3.unsaved-").at(0), folder / "elsewhere");
    failingRun([](PreferencesStore& store) {
        store.SetString("ColoringList0", "second new picture");
        store.DeleteKey("ColoringList0.recovery");
    });
    // The name given here carries an earlier time than the file the second run has just written,
    // which makes this one the older of the two.
    std::filesystem::rename(folder / "elsewhere", older);
    ASSERT_EQ(FilesStartingWith("prefs.sqlite3.unsaved-").size(), 2u);
    log = MemoryLog();

    auto store = Open();

    EXPECT_EQ(store->GetString("ColoringList0"), "second new picture");
    EXPECT_FALSE(store->HasKey("ColoringList0.recovery"));
    // ad4 is in the older file alone. Newest first decides between values of the same key and does
    // not drop the rest of an older file.
    EXPECT_EQ(store->GetInt("ad4"), 1);
    EXPECT_EQ(store->GetInt("Theme"), 1);
    EXPECT_FALSE(store->SavesFailing());
    EXPECT_TRUE(FilesStartingWith("prefs.sqlite3.unsaved-").empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    // ColoringList0 is in both files but counts as one picture, and ad4 is the setting. The
    // deleted key adds to neither number.
    EXPECT_THAT(log.Lines()[0], HasSubstr("took back 1 picture and 1 setting that an earlier run could not save"));
    ASSERT_EQ(store->NotesForParent().size(), 1u);
    EXPECT_THAT(store->NotesForParent()[0], HasSubstr("1 picture and 1 setting could not be saved when Crayvelle last ran"));
    store.reset();
    // The test never calls Save after this opening, so the value can be in the file only because
    // taking the changes back also stored them.
    EXPECT_EQ(RawDatabase(File()).Query("SELECT value FROM prefs WHERE key = 'ColoringList0'"),
              std::vector<std::string>{"second new picture"});
}

TEST_F(PreferencesStoreTest, ReadOnlyFileIsReadWhileSavesFailAndTheUnsavedChangesAreKeptBesideIt) {
    {
        auto store = Open();
        store->SetInt("Theme", 1);
        store->SetString("ColoringList0", "old picture");
        store->Save();
    }
    // Keeps the file unwritable until the end of the test, so the closing of the second store
    // below happens under it too. Where write access cannot be taken away, the test has nothing to
    // show and is skipped.
    const test::Unwritable unwritable(File());
    if (!unwritable.Held()) GTEST_SKIP() << "cannot make " << File() << " unwritable here";
    {
        auto store = Open();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_THAT(log.Lines()[0], HasSubstr(File().string() + " is read-only"));
        EXPECT_EQ(store->GetInt("Theme"), 1);
        EXPECT_EQ(store->GetString("ColoringList0"), "old picture");
        store->SetString("ColoringList0", "new picture");
        store->Save();
        EXPECT_TRUE(store->SavesFailing());
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_THAT(log.Lines()[1], HasSubstr("Could not save preferences to " + File().string()));
        // The value waiting in memory goes before the one in the file, even after its save has
        // failed.
        EXPECT_EQ(store->GetString("ColoringList0"), "new picture");
    }
    // Only the file is unwritable and not its folder, so closing could still create the recovery
    // file beside it.
    auto recovery = FilesStartingWith("prefs.sqlite3.unsaved-");
    ASSERT_EQ(recovery.size(), 1u);
    EXPECT_EQ(RecoveryRows(recovery[0]), std::vector<std::string>{"ColoringList0|new picture"});
    EXPECT_EQ(RawDatabase(File()).Query("SELECT value FROM prefs WHERE key = 'ColoringList0'"),
              std::vector<std::string>{"old picture"});
}

TEST_F(PreferencesStoreTest, SavingWhatTheFileAlreadyHoldsCommitsNothing) {
    auto store = Open();
    store->SetInt("Theme", 2);
    store->SetInt("isPainting", 1);
    store->SetFloat("volume", 0.5f);
    store->Save();
    RawDatabase tool(File());
    // data_version changes on a connection when some other connection has committed. It has to be
    // asked on the same connection each time, and that connection must not write itself.
    auto version = [&tool] { return tool.Query("PRAGMA data_version"); };
    const auto before = version();
    // Each entry ends where it began: the same value again, a change taken back, a key added and
    // removed, a delete of nothing. Save has to compare the outcome with the file and not count
    // the calls made.
    const std::vector<std::function<void()>> unchanging{
        [&] { store->SetInt("Theme", 2); },
        [&] { store->SetFloat("volume", 0.5f); },
        [&] { store->SetInt("isPainting", 0), store->SetInt("isPainting", 1); },
        [&] { store->SetInt("new", 1), store->DeleteKey("new"); },
        [&] { store->DeleteKey("never there"); },
    };
    for (const auto& change : unchanging) {
        change();
        store->Save();
        EXPECT_EQ(version(), before);
    }
    store->SetInt("Theme", 3);
    store->Save();
    // The counterpart to the loop: a real change does move the version, so the equal versions
    // above were not due to a measurement that never moves.
    EXPECT_NE(version(), before);
    EXPECT_EQ(TypeOf("Theme"), "integer");
    EXPECT_EQ(RawDatabase(File()).Query("SELECT value FROM prefs WHERE key = 'Theme'"), std::vector<std::string>{"3"});
}

TEST_F(PreferencesStoreTest, FileUsesWriteAheadLogAndLargePagesAndAnOlderFileIsConvertedWithItsRows) {
    {
        RawDatabase raw(File());
        // The page size has to be set before the first table is written; on a file that already
        // has content this statement alone changes nothing.
        raw.Execute("PRAGMA page_size = 4096");
        raw.Execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
        raw.Execute("INSERT INTO prefs VALUES('Theme', 2), ('ColoringList1', 'picture')");
    }
    auto store = Open();
    RawDatabase raw(File());
    // Asked through another connection, since write-ahead logging is a property of the file and
    // not of the connection that turned it on.
    EXPECT_EQ(raw.Query("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_EQ(raw.Query("PRAGMA page_size"), std::vector<std::string>{"65536"});
    EXPECT_EQ(store->GetInt("Theme"), 2);
    EXPECT_EQ(store->GetString("ColoringList1"), "picture");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesStoreTest, DiskUseStaysNearTheDataOverManySaves) {
    const auto used = [this] {
        std::uintmax_t bytes = 0;
        // The space in use is the database with its write-ahead log and shared-memory file. Those
        // two need not exist at the moment, so a missing one counts as nothing instead of
        // throwing.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::error_code absent;
            std::uintmax_t size = std::filesystem::file_size(folder / (std::string("prefs.sqlite3") + suffix), absent);
            if (!absent) bytes += size;
        }
        return bytes;
    };
    auto store = Open();
    for (char fill = 'a'; fill <= 'l'; ++fill) {
        store->SetString("ColoringList0", std::string(1000000, fill));
        store->Save();
    }
    // The entry and one save's log, not twelve.
    EXPECT_LT(used(), 2500000u);
    store->SetInt("Theme", 1);
    store->Save();
    // A small save must not add to a log that still holds the big ones: the limit allows for about
    // one picture.
    EXPECT_LT(std::filesystem::file_size(folder / "prefs.sqlite3-wal"), 1200000u);
    EXPECT_EQ(store->GetString("ColoringList0"), std::string(1000000, 'l'));
}

TEST_F(PreferencesStoreTest, ASaveReachesTheDatabaseFileItselfThroughItsCheckpoint) {
    auto store = Open();
    store->SetString("ColoringList2", std::string(300000, 'p'));
    store->SetInt("Theme", 3);
    store->Save();
    // The checkpoint runs in the background after Save has returned. Without waiting, the copy
    // below could be taken before the pages had reached the database file.
    store->WaitForCheckpoint();
    // The file alone, without its log beside it, as it would be read after losing the log.
    test::TempFolder copy;
    std::filesystem::copy_file(File(), copy / "prefs.sqlite3");
    RawDatabase alone(copy / "prefs.sqlite3");
    EXPECT_EQ(alone.Query("SELECT length(value) FROM prefs WHERE key = 'ColoringList2'"),
              std::vector<std::string>{"300000"});
    EXPECT_EQ(alone.Query("SELECT value FROM prefs WHERE key = 'Theme'"), std::vector<std::string>{"3"});
    EXPECT_TRUE(log.Lines().empty());
}

TEST(BackgroundCheckpointTest, AFileThatCannotBeCheckpointedIsReportedToTheOwner) {
    test::TempFolder folder;
    // A folder where the database should be.
    BackgroundCheckpoint checkpoints(folder.Path());
    ASSERT_TRUE(checkpoints.Started());
    checkpoints.Request();
    // Wait must come before TakeProblems, or the list might be read before the request has been
    // worked on.
    checkpoints.Wait();
    const std::vector<std::string> problems = checkpoints.TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], HasSubstr("unable to open database file"));
    // Taking the problems empties the list, so the owner is told of each one once.
    EXPECT_TRUE(checkpoints.TakeProblems().empty());
}

TEST_F(PreferencesStoreTest, StringsAreReadFromTheFileWhenAskedFor) {
    auto store = Open();
    store->SetString("ColoringList0", "first");
    store->Save();
    // Changes the row behind the store's back. Getting the new text shows that the store kept no
    // copy of the saved string in memory.
    RawDatabase(File()).Execute("UPDATE prefs SET value = 'changed outside' WHERE key = 'ColoringList0'");
    EXPECT_EQ(store->GetString("ColoringList0"), "changed outside");
    // A string not yet saved is the one given, whatever the file holds.
    store->SetString("ColoringList0", "pending");
    EXPECT_EQ(store->GetString("ColoringList0"), "pending");
}

// Damages the start of the second page, where the store's table begins.
void DamageSecondPage(const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes = ReadFileBytes(file);
    // The header's page size, where 1 stands for 65536.
    const std::size_t pageSize = bytes.size() < 18 ? 0 : (bytes[16] << 8 | bytes[17]) == 1 ? 65536 : (bytes[16] << 8 | bytes[17]);
    // Makes sure there is more than a second page, so the fill below stays inside the buffer and
    // does hit a page of the database.
    ASSERT_GT(bytes.size(), 2 * pageSize);
    // Pages count from 1, so the second starts at offset pageSize. The fill covers the page's
    // header and the beginning of its cell list, which leaves SQLite no way to find the rows.
    std::fill(bytes.begin() + pageSize, bytes.begin() + pageSize + 104, 0xEE);
    WriteFileBytes(file, bytes);
}

TEST_F(PreferencesStoreTest, UnusableFileIsMovedAsideWithOneLogLineAndTheStoreStartsEmpty) {
    struct Case {
        std::string name;
        std::function<void(const std::filesystem::path&)> spoil;
    };
    const std::vector<Case> cases{
        {"garbage", [](const std::filesystem::path& f) {
             // These bytes do not begin with SQLite's header, so the file is no database at all.
             WriteFileBytes(f, std::vector<std::uint8_t>(3000, 0x5A));
         }},
        {"damaged page", [this](const std::filesystem::path& f) {
             {
                 auto store = Open();
                 // 50 values of 500 bytes come to about 25000, which fits on a single 64 KiB page.
                 // Losing that page loses every row, so the store really starts empty.
                 for (int i = 0; i < 50; ++i) store->SetString("key" + std::to_string(i), std::string(500, 'v'));
                 store->Save();
             }
             DamageSecondPage(f);
         }},
        {"other schema", [](const std::filesystem::path& f) {
             // A table of the right name with other columns, and without rows, so there is nothing
             // to carry over.
             RawDatabase(f).Execute("CREATE TABLE prefs(name TEXT, setting INTEGER)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        log = MemoryLog();
        c.spoil(File());
        // Has to be read before Open, which moves the file away and puts a new one in its place.
        const std::vector<std::uint8_t> spoiled = ReadFileBytes(File());

        auto store = Open();

        EXPECT_FALSE(store->HasKey("key0"));
        auto aside = FilesStartingWith("prefs.sqlite3.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_THAT(aside[0].filename().string(),
                    ::testing::MatchesRegex(R"(prefs\.sqlite3\.corrupt-[0-9]{8}T[0-9]{6}Z)"));
        // Byte for byte the same: the file is moved and not repaired or rewritten, so whatever it
        // still holds can be looked at later.
        EXPECT_EQ(ReadFileBytes(aside[0]), spoiled);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_THAT(log.Lines()[0], HasSubstr(File().string()));
        EXPECT_THAT(log.Lines()[0], HasSubstr(aside[0].string()));
        // The new store in place of the old one must be fully usable, including a save and another
        // opening.
        store->SetInt("Theme", 1);
        store->Save();
        store.reset();
        EXPECT_EQ(Open()->GetInt("Theme"), 1);
    }
}

TEST_F(PreferencesStoreTest, EachCorruptFileIsKeptUnderItsOwnName) {
    WriteFileBytes(File(), std::vector<std::uint8_t>(100, 1));
    // The returned store is dropped at once, which closes it and gives up its lock before the file
    // is overwritten.
    Open();
    WriteFileBytes(File(), std::vector<std::uint8_t>(100, 2));
    Open();
    auto aside = FilesStartingWith("prefs.sqlite3.corrupt-");
    // Names carry the time to the second, and both openings can fall within the same one. The
    // second file must still get a name of its own instead of replacing the first.
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_NE(ReadFileBytes(aside[0]), ReadFileBytes(aside[1]));
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(PreferencesStoreTest, FileThatCannotBeOpenedIsReportedAndNotMovedAside) {
    // A folder under the store's name cannot be opened as a database, yet this says nothing about
    // damaged content, so it must stay where it is.
    std::filesystem::create_directory(File());
    try {
        Open();
        FAIL() << "opening a folder as the store succeeded";
    } catch (const StoreLockedError&) {
        // A handler of its own, placed first, so that a lock error cannot pass for the general one
        // expected below.
        FAIL() << "reported as locked";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("cannot open the preferences store " + File().string()));
    }
    EXPECT_TRUE(std::filesystem::is_directory(File()));
    EXPECT_TRUE(FilesStartingWith("prefs.sqlite3.corrupt-").empty());
}

TEST_F(PreferencesStoreTest, MissingDataDirectoryIsReported) {
    MemoryLog otherLog;
    // The store expects its folder to exist, and a missing one ends the constructor with an
    // exception instead of a store that cannot save.
    EXPECT_THROW(SqlitePreferencesStore(folder / "missing", otherLog), std::runtime_error);
}

TEST_F(PreferencesStoreTest, SecondOpenFailsWhileTheFirstIsOpenAndSucceedsAfterItCloses) {
    auto first = Open();
    first->SetInt("Theme", 2);
    first->Save();
    try {
        Open();
        FAIL() << "second open succeeded";
    } catch (const StoreLockedError& error) {
        EXPECT_THAT(error.what(), HasSubstr(File().string()));
        // The message speaks of another running program although the first store is in this same
        // process: the lock is held by the open store and not by the process.
        EXPECT_THAT(error.what(), HasSubstr("in use by another running Crayvelle"));
    }
    first.reset();
    EXPECT_EQ(Open()->GetInt("Theme"), 2);
}

TEST_F(PreferencesStoreTest, LockedStoreIsNotTouched) {
    // Takes the store's lock file by hand. flock belongs to the open file and not to the process,
    // so this descriptor shuts out the store's own even within one process.
    int other = open((folder / "prefs.sqlite3.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    EXPECT_THROW(Open(), StoreLockedError);
    close(other);
    // The database was not even created, which shows that the lock is taken before the file is
    // touched.
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesStoreTest, AnotherProcessCannotOpenTheStoreWhileItIsOpen) {
    // Opens the store in a forked child and returns its exit code: 0 for opened, 3 for locked, 4
    // for any other exception, and -1 if the child did not exit normally.
    auto runChild = [this] {
        pid_t child = fork();
        if (child == 0) {
            MemoryLog childLog;
            try {
                SqlitePreferencesStore store(folder.Path(), childLog);
                // _exit ends the child at once, without running the exit handlers and test
                // reporting it copied from the parent.
                _exit(0);
            } catch (const StoreLockedError&) {
                _exit(3);
            } catch (...) {
                _exit(4);
            }
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    auto store = Open();
    EXPECT_EQ(runChild(), 3);
    store.reset();
    // The same child succeeds once the store is closed, so the 3 above came from the lock and not
    // from something else in the child.
    EXPECT_EQ(runChild(), 0);
}

// A saved picture read in pieces, as the lists check a thumbnail against its entry: the same text
// as GetString, never more than 64 KiB at a time, and nothing for what is not a string.
TEST_F(PreferencesStoreTest, AStringReadInPiecesIsTheWholeStringInSmallPieces) {
    std::string picture(3'000'001, 'x');
    // Puts a varying letter at every seventh place (A at 0, H at 7, O at 14), so a piece that is
    // missing, repeated or out of order changes the joined text.
    for (std::size_t i = 0; i < picture.size(); i += 7) picture[i] = static_cast<char>('A' + i % 26);
    {
        auto store = Open();
        store->SetString("ColoringList3", picture);
        store->SetString("empty", "");
        store->SetInt("Theme", 2);
        store->Save();
    }
    auto store = Open();
    // Never saved, so this string has no row in the file and must be handed out from memory by the
    // same call.
    store->SetString("waiting", "not saved yet");
    struct Case {
        const char* key;
        bool read;
        std::string text;
    };
    // An empty string counts as read although it has no text, unlike an int or a missing key. The
    // result has to come from the return value and not from whether any text arrived.
    const Case cases[]{{"ColoringList3", true, picture}, {"empty", true, ""}, {"waiting", true, "not saved yet"},
                       {"Theme", false, ""}, {"absent", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::string joined;
        std::size_t largest = 0;
        EXPECT_EQ(store->ReadStringInPieces(c.key,
                                            [&](std::string_view piece) {
                                                joined += piece;
                                                largest = std::max(largest, piece.size());
                                            }),
                  c.read);
        EXPECT_EQ(joined, c.text);
        EXPECT_LE(largest, std::size_t{64 * 1024});
    }
    store->DeleteKey("ColoringList3");
    // The row is still in the file, as the delete has not been saved. The callback must not run at
    // all, not even with an empty piece.
    EXPECT_FALSE(store->ReadStringInPieces("ColoringList3", [](std::string_view) { ADD_FAILURE(); }))
        << "a delete waiting for the save hides the row";
    EXPECT_TRUE(log.Lines().empty());
}

// SQLite's memory at its highest while a store is opened and `read` runs on it.
sqlite3_int64 PeakSqliteMemory(const std::function<std::unique_ptr<SqlitePreferencesStore>()>& open,
                               const std::function<void(SqlitePreferencesStore&)>& read) {
    sqlite3_int64 now = 0, peak = 0;
    // The last argument, 1, sets the high mark back to what is in use now, so the peak read
    // afterwards belongs to this opening and this read.
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &now, &peak, 1);
    // The store lives until the end of this statement: it is open while read runs and closed
    // before the peak is taken.
    read(*open());
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &now, &peak, 0);
    return peak;
}

// Checking the key index and listing the keys at opening, and reading long pictures in pieces
// as the lists check thumbnails, pass over many pages once each: SQLite's page cache, of 64 KiB
// pages, must not keep them, which would hold megabytes for the rest of the run. Against
// opening the store with one picture, and reading a short value.
TEST_F(PreferencesStoreTest, PassingOverManyPagesKeepsThePageCacheSmall) {
    // Four pages of 64 KiB, 262144 bytes: the most by which the larger case may exceed the
    // smaller.
    constexpr sqlite3_int64 kFewPages = 4 * 64 * 1024;
    auto open = [&] { return Open(); };
    auto nothing = [](SqlitePreferencesStore&) {};
    // Closes the store when it returns; each measurement opens one of its own and would otherwise
    // meet the lock.
    auto store = [&](int first, int count, std::size_t size) {
        auto stored = Open();
        for (int i = first; i < first + count; ++i)
            stored->SetString("ColoringList" + std::to_string(i), std::string(size, 'p'));
        stored->SetString("Theme", "night");
        stored->Save();
    };
    // Each of these keeps some 16 KiB beside its key, so the keys fill about 50 pages.
    store(0, 1, 20'000);
    const sqlite3_int64 openingOne = PeakSqliteMemory(open, nothing);
    // Adds 199 entries to the first, 200 in all. The limit applies to the difference from opening
    // with one, so what any opening costs cancels out.
    store(1, 199, 20'000);
    EXPECT_LE(PeakSqliteMemory(open, nothing) - openingOne, kFewPages) << "opening 200 pictures against 1";

    // Replaces the first 24 entries with pictures of 1 MiB; the other 176 stay. Both measurements
    // below then run on the same file and differ just in what is read.
    store(0, 24, std::size_t{1} << 20);
    const sqlite3_int64 shortRead = PeakSqliteMemory(open, [](SqlitePreferencesStore& s) { s.GetString("Theme"); });
    std::size_t read = 0;
    const sqlite3_int64 piecesRead = PeakSqliteMemory(open, [&](SqlitePreferencesStore& s) {
        auto count = [&](std::string_view piece) { read += piece.size(); };
        for (int i = 0; i < 24; ++i) s.ReadStringInPieces("ColoringList" + std::to_string(i), count);
    });
    // 24 MiB must really have been handed out; reads that failed would use little memory and pass
    // the next check for the wrong reason.
    EXPECT_EQ(read, std::size_t{24} << 20);
    EXPECT_LE(piecesRead - shortRead, kFewPages) << "24 pictures of 1 MiB read in pieces against a short value";
}

}  // namespace
}  // namespace crayvelle
