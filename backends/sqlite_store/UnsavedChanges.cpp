/*
 * Puts changes that could not be saved into a separate SQLite file and later finds, reads and
 * removes such files. Values go into the prefs table and deleted keys into a table of their own,
 * since a missing row alone cannot say that a key was deleted. UnsavedFilesBeside gives the files
 * oldest first, so applying them in that order lets the newest change win.
 */
#include "backends/sqlite_store/UnsavedChanges.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "backends/sqlite_store/SqliteConnection.h"
#include "backends/sqlite_store/StoreSalvage.h"

namespace crayvelle {

namespace {

constexpr const char* createDeletedTable = "CREATE TABLE deleted(key TEXT PRIMARY KEY NOT NULL)";

void WriteDeleted(SqliteConnection& db, const std::vector<std::string>& keys) {
    db.Execute(createDeletedTable);
    // A key listed twice is skipped here instead of failing on the primary key.
    SqliteStatement insert = db.Prepare("INSERT OR IGNORE INTO deleted(key) VALUES(?1)");
    for (const std::string& key : keys) {
        insert.BindText(1, key);
        insert.Step();
        insert.Reset();
    }
}

std::vector<std::string> ReadDeleted(const std::filesystem::path& file) {
    std::vector<std::string> keys;
    try {
        SqliteConnection db(file, SqliteAccess::ReadOnly);
        SqliteStatement rows = db.Prepare("SELECT key FROM deleted");
        while (rows.Step()) keys.push_back(rows.ColumnText(0));
    } catch (const SqliteError&) {
        // A file from before deletions were kept, or one too damaged: its values still count.
    }
    return keys;
}

// Names end in <UTC time>, then -2, -3 … for more within one second.
std::tuple<std::string, int> Age(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const std::size_t dash = name.find('-', name.find("unsaved-") + 8);
    if (dash == std::string::npos) return {name, 1};
    return {name.substr(0, dash), std::atoi(name.c_str() + dash + 1)};
}

}  // namespace

void WriteUnsavedFile(const std::filesystem::path& file, const UnsavedChanges& changes) {
    try {
        SqliteConnection db(file);
        db.Execute("BEGIN IMMEDIATE");
        db.Execute(createPrefsTable);
        WriteDeleted(db, changes.deleted);
        SqliteStatement upsert = db.Prepare(upsertPrefsRow);
        for (const auto& [key, value] : changes.values) {
            upsert.BindText(1, key);
            BindPrefsValue(upsert, 2, value);
            upsert.Step();
            upsert.Reset();
        }
        db.Execute("COMMIT");
    } catch (const SqliteError&) {
        // Leaving the try block has already destroyed the statements and db, so the connection no
        // longer uses the file being removed.
        RemoveStoreFile(file);
        throw;
    }
}

UnsavedChanges ReadUnsavedFile(const std::filesystem::path& file) {
    return {SalvageRows(file).rows, ReadDeleted(file)};
}

std::vector<std::filesystem::path> UnsavedFilesBeside(const std::filesystem::path& store) {
    const std::string prefix = store.filename().string() + ".unsaved-";
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // A folder that cannot be opened yields no entries, so the result is empty.
    for (const auto& entry : std::filesystem::directory_iterator(store.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm") && !name.ends_with("-journal"))
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return Age(a) < Age(b); });
    return found;
}

void RemoveStoreFile(const std::filesystem::path& file) {
    std::error_code ignored;
    // The main file goes first; companions left by an interruption are passed over by
    // UnsavedFilesBeside.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(std::filesystem::path(file) += suffix, ignored);
}

}  // namespace crayvelle
