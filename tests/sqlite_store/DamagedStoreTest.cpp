// Store files spoiled in the ways found in the field: each case with the one log line it must
// give and the rows that must survive it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "backends/sqlite_store/SqlitePreferencesStore.h"
#include "support/MemoryLog.h"
#include "platform/Log.h"
#include "tests/sqlite_store/RawDatabase.h"
#include "tests/support/TempFolder.h"

namespace crayvelle {
namespace {

using ::testing::HasSubstr;
using test::RawDatabase;
using Expected = std::map<std::string, MemoryPreferencesStore::Value>;

// With 200000 bytes and 64 KiB pages a picture cannot fit on one page, so SQLite spreads it over
// overflow pages. A different fill for each picture makes a mix-up between two entries show up as
// an unequal string.
std::string Picture(char fill, std::size_t size = 200000) { return std::string(size, fill); }

// Rows of this size fill several leaf pages; the store writes them in key order, so row0 and
// row999 sit on the first and the last leaf.
std::string RowValue(int i) { return "value of row " + std::to_string(i) + "." + std::string(80, '.'); }

// Takes the page size from bytes 16 and 17 of the SQLite header, high byte first, so bytes must
// hold at least 18 entries. 0x10 0x00 gives 4096; 65536 does not fit in two bytes and is written
// as 1.
std::size_t PageSize(const std::vector<std::uint8_t>& bytes) {
    const std::size_t declared = bytes[16] << 8 | bytes[17];
    return declared == 1 ? 65536 : declared;
}

// Overwrites the first bytes of the page that holds text with 0xFF.
void DamagePageHolding(const std::filesystem::path& file, const std::string& text, std::size_t count) {
    std::vector<std::uint8_t> bytes = ReadFileBytes(file);
    const std::string contents(bytes.begin(), bytes.end());
    // The first match in the file decides which page is hit, so text has to be one that occurs
    // nowhere else. The dot that ends "value of row 2000." keeps it from matching a longer number.
    const std::size_t at = contents.find(text);
    // An ASSERT in a helper leaves the helper and not the test, so after a failed search the file
    // stays undamaged and the test goes on.
    ASSERT_NE(at, std::string::npos) << text;
    // Rounds the offset down to the start of its page: with pages of 65536, offset 150000 becomes
    // 2 * 65536 = 131072.
    const std::size_t page = at / PageSize(bytes) * PageSize(bytes);
    // The start of a page is where SQLite keeps its bookkeeping: the type byte and cell counts of
    // a table page, or the number of the next page in an overflow chain. 0xFF fits neither, so a
    // few bytes are enough to spoil the page.
    std::fill(bytes.begin() + page, bytes.begin() + page + count, 0xFF);
    WriteFileBytes(file, bytes);
}

// Overwrites count bytes from at with seeded random bytes.
void Scramble(const std::filesystem::path& file, std::size_t at, std::size_t count) {
    std::vector<std::uint8_t> bytes = ReadFileBytes(file);
    // The fixed seed gives the same damage in each run, so a failure can be repeated. The range
    // from at to at + count must lie inside the file.
    std::mt19937 random(7);
    for (std::size_t i = at; i < at + count; ++i) bytes[i] = static_cast<std::uint8_t>(random());
    WriteFileBytes(file, bytes);
}

// GoogleTest builds a new fixture for each test, so no test sees another's folder or log. Within
// one test the cases share both, which is why the loops below empty the folder and replace the log
// themselves.
class DamagedStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePreferencesStore> Open() { return std::make_unique<SqlitePreferencesStore>(folder.Path(), log); }
    std::filesystem::path File() const { return folder / "prefs.sqlite3"; }
    // The order of a directory listing is not specified, so the tests check that there is exactly
    // one name before they use the first.
    std::vector<std::filesystem::path> SetAside() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            if (entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-")) found.push_back(entry.path());
        return found;
    }
    // A store written by this app: settings first, then pictures each in its own save.
    void WriteStore(const Expected& settings, const std::vector<std::string>& pictures) {
        // The store is local to this function and closes at its end, so the caller can damage the
        // file without an open connection writing over it.
        auto store = Open();
        // Settings must hold ints; std::get throws for another kind of value.
        for (const auto& [key, value] : settings) store->SetInt(key, std::get<int>(value));
        store->Save();
        // A save for each picture makes the file grow in picture order, so the first picture lies
        // near the front and the last near the end. The truncated case depends on that.
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            store->SetString("ColoringList" + std::to_string(i), pictures[i]);
            store->Save();
        }
    }
    void ExpectHolds(PreferencesStore& store, const Expected& expected) {
        for (const auto& [key, value] : expected) {
            SCOPED_TRACE(key);
            // Leaves the helper at the first missing key, so the values after it are not compared;
            // the trace names the key.
            ASSERT_TRUE(store.HasKey(key));
            // The stored kind picks the comparison: an int is read with GetInt, a string with
            // GetString. A value of another kind would be checked for presence alone.
            if (const int* i = std::get_if<int>(&value)) {
                EXPECT_EQ(store.GetInt(key, -1), *i);
            }
            if (const std::string* s = std::get_if<std::string>(&value)) {
                EXPECT_EQ(store.GetString(key, "<default>"), *s);
            }
        }
    }

    test::TempFolder folder;
    MemoryLog log;
};

TEST_F(DamagedStoreTest, EachSpoiledFileGivesOneLogLineAndKeepsWhatCanBeRead) {
    struct Case {
        std::string name;
        // Kept as a function because the damage may be done only after the loop has emptied the
        // folder for its case.
        std::function<void()> spoil;
        std::string logged;
        bool setAside;
        Expected survivors;
        std::vector<std::string> gone;
    };
    // Copies the statements into the returned function, which runs long after the argument list is
    // gone. The raw connection closes when that function returns, before the store opens the file.
    const auto seed = [this](const std::vector<std::string>& statements) {
        return [this, statements] {
            RawDatabase raw(File());
            for (const std::string& sql : statements) raw.Execute(sql);
        };
    };
    const std::string a = Picture('a'), b = Picture('b'), c = Picture('c'), d = Picture('d');
    // Survivors are given as the store must return them, not as they were written: the integer key
    // 7 comes back as the string "7", and of two rows for Theme, 1 and then 3, the later one
    // counts. A file with no rows to rescue, empty or without the table, is logged but not set
    // aside.
    const std::vector<Case> cases{
        {"zero bytes", [this] { WriteFileBytes(File(), {}); }, "is empty (0 bytes)", false, {}, {}},
        {"no table", seed({"CREATE TABLE notes(x)"}), "has no table prefs", false, {}, {}},
        {"extra NOT NULL column",
         seed({"CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL, stamp INTEGER NOT NULL)",
               "INSERT INTO prefs VALUES('Theme', 2, 1), ('ColoringList3', 'picture', 1)"}),
         "prefs has 3 columns", true, {{"Theme", 2}, {"ColoringList3", std::string("picture")}}, {}},
        {"integer key", seed({"CREATE TABLE prefs(key INTEGER PRIMARY KEY NOT NULL, value NOT NULL)",
                              "INSERT INTO prefs VALUES(7, 'seven')"}),
         "columns of prefs are typed", true, {{"7", std::string("seven")}}, {}},
        {"view", seed({"CREATE TABLE kept(key TEXT, value)", "INSERT INTO kept VALUES('ad1', 1)",
                       "CREATE VIEW prefs AS SELECT key, value FROM kept"}),
         "prefs is a view", true, {{"ad1", 1}}, {}},
        {"STRICT", seed({"CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT",
                         "INSERT INTO prefs VALUES('MusicSetting', 0)"}),
         "prefs is STRICT", true, {{"MusicSetting", 0}}, {}},
        {"CHECK", seed({"CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL CHECK(length(value) < 10))",
                        "INSERT INTO prefs VALUES('Theme', 1)"}),
         "prefs has a CHECK clause", true, {{"Theme", 1}}, {}},
        {"no primary key", seed({"CREATE TABLE prefs(key TEXT, value)", "INSERT INTO prefs VALUES('Theme', 1), ('Theme', 3)"}),
         "prefs has no primary key", true, {{"Theme", 3}}, {}},
        {"trigger", seed({"CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)",
                          "INSERT INTO prefs VALUES('Theme', 4)",
                          "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END"}),
         "prefs has triggers", true, {{"Theme", 4}}, {}},
        {"truncated",
         [&, this] {
             // Four pictures make about 800000 bytes, so the cut falls near 400000: the settings
             // and picture a lie before it, while picture d has lost its pages.
             WriteStore({{"Theme", 2}, {"isPainting", 1}}, {a, b, c, d});
             std::filesystem::resize_file(File(), std::filesystem::file_size(File()) / 2);
         },
         "is unreadable", true, {{"Theme", 2}, {"isPainting", 1}, {"ColoringList0", a}}, {"ColoringList3"}},
        {"random bytes over a leaf page",
         [this] {
             {
                 // The inner block closes the store, so all 3000 rows are in the file before a
                 // page of it is overwritten.
                 auto store = Open();
                 for (int i = 0; i < 3000; ++i) store->SetString("row" + std::to_string(i), RowValue(i));
                 store->Save();
             }
             // Keys sort as text (row0, row1, row10 and so on to row999), which puts row2000 on a
             // leaf between the first and the last. Its neighbours on that leaf are lost with it.
             DamagePageHolding(File(), "value of row 2000.", 200);
         },
         "could not", true, {{"row0", RowValue(0)}, {"row999", RowValue(999)}}, {"row2000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh folder, a file set aside by one case would be counted in the next.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        log = MemoryLog();
        c.spoil();
        // Some cases build their file with a real store, which writes to the same log. Clearing it
        // again leaves just the lines of the opening under test.
        log = MemoryLog();

        auto store = Open();

        // Must be an ASSERT, as the checks below read the first line. The message guards against
        // an empty log, because it is built when the count is 0 too.
        ASSERT_EQ(log.Lines().size(), 1u) << (log.Lines().empty() ? "" : log.Lines()[0]);
        EXPECT_THAT(log.Lines()[0], HasSubstr(File().string()));
        EXPECT_THAT(log.Lines()[0], HasSubstr(c.logged));
        // Stops the test on a wrong count before the first name is read below.
        ASSERT_EQ(SetAside().size(), c.setAside ? 1u : 0u);
        if (c.setAside) {
            EXPECT_THAT(log.Lines()[0], HasSubstr(SetAside()[0].string()));
        }
        ExpectHolds(*store, c.survivors);
        for (const std::string& key : c.gone) EXPECT_FALSE(store->HasKey(key)) << key;
        // The rescued store takes saves, and keeps them.
        store->SetInt("screenShotNumber", 9);
        store->Save();
        EXPECT_FALSE(store->SavesFailing());
        // The old store has to close first. With the assignment alone, Open would run while the
        // old store still held its lock, and would throw.
        store.reset();
        store = Open();
        EXPECT_EQ(store->GetInt("screenShotNumber"), 9);
        // Compares the survivors once more from a new opening, which shows that they were written
        // to the new file and not just held in memory.
        ExpectHolds(*store, c.survivors);
    }
}

TEST_F(DamagedStoreTest, CountsOfKeptAndLostRowsAreLogged) {
    {
        auto store = Open();
        for (int i = 0; i < 3000; ++i) store->SetString("row" + std::to_string(i), RowValue(i));
        store->Save();
    }
    DamagePageHolding(File(), "value of row 2000.", 200);
    auto store = Open();
    int kept = 0;
    // HasKey counts as 0 or 1, so kept is the number of rows the store really offers; the log line
    // is then checked against it and not against a fixed number.
    for (int i = 0; i < 3000; ++i) kept += store->HasKey("row" + std::to_string(i));
    // These two bounds make sure the damage took some rows and left others. If it had missed, the
    // log check would have nothing to prove.
    ASSERT_GT(kept, 0);
    ASSERT_LT(kept, 3000);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], HasSubstr("carried over the " + std::to_string(kept) + " rows that could be read (" +
                                          std::to_string(3000 - kept) + " could not)"));
}

// Damage in a picture's overflow pages shows only when that picture is read: it is reported
// then, and the next save of it sets the file aside with everything else carried over.
TEST_F(DamagedStoreTest, DamagedPictureIsReportedWhenReadAndTheFileSetAsideWhenItIsSaved) {
    const std::string a = Picture('a'), c = Picture('c');
    std::string b = Picture('b');
    // The marker is exactly 12 characters, so the length stays 200000. At offset 100000 it lies
    // past anything kept on the leaf, on an overflow page of this picture alone.
    b.replace(100000, 12, "middle of b.");
    WriteStore({{"Theme", 3}}, {a, b, c});
    // The first four bytes of an overflow page hold the number of the next page. Overwriting them
    // cuts the chain of picture b and leaves the pages of the other rows untouched.
    DamagePageHolding(File(), "middle of b.", 4);

    auto store = Open();
    // Opening does not follow the overflow chains, so it has nothing to report yet.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(store->GetString("ColoringList0"), a);
    EXPECT_EQ(store->GetString("ColoringList1", "<default>"), "<default>");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], HasSubstr("cannot read key \"ColoringList1\""));
    EXPECT_TRUE(SetAside().empty());

    store->SetString("ColoringList1", Picture('B'));
    store->Save();

    EXPECT_FALSE(store->SavesFailing()) << log.Lines().back();
    ASSERT_EQ(SetAside().size(), 1u);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_THAT(log.Lines()[1], HasSubstr("is damaged"));
    // The three rows are Theme, ColoringList0 and ColoringList2. The unreadable one is
    // ColoringList1, whose new value comes from the waiting change and not from the old file.
    EXPECT_THAT(log.Lines()[1], HasSubstr("carried over the 3 rows that could be read (1 could not)"));
    EXPECT_THAT(log.Lines()[1], HasSubstr(SetAside()[0].string()));
    store.reset();
    store = Open();
    ExpectHolds(*store, {{"Theme", 3}, {"ColoringList0", a}, {"ColoringList1", Picture('B')}, {"ColoringList2", c}});
}

// Damage beside the rows (the key index, the file header) leaves every row's page whole: all
// nine pictures and both settings come back, the log says what was mended.
TEST_F(DamagedStoreTest, DamageBesideTheRowsKeepsEveryPicture) {
    std::vector<std::string> pictures;
    // Runs from 'a' to 'i', which makes nine pictures.
    for (char fill = 'a'; fill < 'a' + 9; ++fill) pictures.push_back(Picture(fill));
    // Finds the index SQLite creates by itself for the text primary key. Pages are numbered from
    // 1, so a root page of 3 starts at 2 * 65536 = 131072. It reads the schema from the file, so
    // it has to run before the damage is written.
    const auto indexPage = [this] {
        const std::vector<std::uint8_t> bytes = ReadFileBytes(File());
        const std::size_t root = std::stoul(
            RawDatabase(File()).Query("SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'")[0]);
        return (root - 1) * PageSize(bytes);
    };
    struct Case {
        std::string name;
        std::function<void()> spoil;
        std::string logged;
        bool setAside;
    };
    const std::vector<Case> cases{
        {"random bytes over the key index", [&] { Scramble(File(), indexPage(), PageSize(ReadFileBytes(File()))); },
         "has a damaged key index", true},
        {"a key changed in the key index",
         [&] {
             std::vector<std::uint8_t> bytes = ReadFileBytes(File());
             const std::string page(bytes.begin() + indexPage(), bytes.begin() + indexPage() + PageSize(bytes));
             // Offset 12 is the last character of "ColoringList3", so the index now says
             // ColoringListX. The page stays well formed and merely disagrees with the table,
             // which is why a rebuild is enough and the file is not set aside.
             bytes[indexPage() + page.find("ColoringList3") + 12] = 'X';
             WriteFileBytes(File(), bytes);
         },
         "its key index was damaged; rebuilt it from the table", false},
        {"random bytes over the file header", [this] { Scramble(File(), 0, 100); }, "is unreadable", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        WriteStore({{"Theme", 3}, {"isPainting", 1}}, pictures);
        c.spoil();
        log = MemoryLog();

        auto store = Open();

        int kept = 0;
        for (std::size_t i = 0; i < pictures.size(); ++i)
            kept += store->GetString("ColoringList" + std::to_string(i)) == pictures[i];
        // Each picture is compared in full, so one that came back shortened or under another's key
        // does not count.
        EXPECT_EQ(kept, 9) << kept << " of 9 pictures kept";
        ExpectHolds(*store, {{"Theme", 3}, {"isPainting", 1}});
        ASSERT_EQ(log.Lines().size(), 1u) << log.Lines().back();
        EXPECT_THAT(log.Lines()[0], HasSubstr(c.logged));
        EXPECT_EQ(SetAside().size(), c.setAside ? 1u : 0u);
        if (c.setAside) {
            // Nine pictures and two settings make the 11 rows.
            EXPECT_THAT(log.Lines()[0], HasSubstr("carried over the 11 rows that could be read (0 could not)"));
        }
    }
}

}  // namespace
}  // namespace crayvelle
