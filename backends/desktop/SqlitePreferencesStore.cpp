/*
 * Answers preferences from memory and touches the database when opening and when saving. Opening
 * takes the lock, checks the file and copies its rows into values, which the getters read. A
 * setter or a delete changes values and notes the key in pendingKeys; Save then looks up each
 * noted key and writes or removes its row. A file found unusable while opening is moved aside and
 * a new one takes its place.
 */
#include "backends/desktop/SqlitePreferencesStore.h"

#include <cmath>
#include <ctime>
#include <limits>

#include "backends/desktop/SqliteConnection.h"

namespace crayvelle {

namespace {

// The value column has no declared type, so SQLite converts nothing: 2.0 stays REAL and the text
// "12" stays TEXT. LoadRow relies on this to tell the types apart.
constexpr const char* createTable = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";

// SQLite keeps these beside the database; they belong to it and move with it.
constexpr const char* companionSuffixes[] = {"", "-journal", "-wal", "-shm"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file) += suffix;
}

std::string UtcTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// A second corrupt file within the same second gets a counter rather than replacing the first.
std::filesystem::path UnusedCorruptName(const std::filesystem::path& file) {
    const std::filesystem::path base = WithSuffix(file, ".corrupt-" + UtcTimestamp());
    std::filesystem::path candidate = base;
    // Tries the base name, then base-2, base-3 and so on.
    for (int n = 2; std::filesystem::exists(candidate); ++n) candidate = WithSuffix(base, "-" + std::to_string(n));
    return candidate;
}

}  // namespace

SqlitePreferencesStore::SqlitePreferencesStore(const std::filesystem::path& dataDirectory, Log& log_)
    : file(dataDirectory / fileName), log(log_), lock(WithSuffix(file, ".lock")) {
    if (!lock.IsHeld())
        throw StoreLockedError("The preferences store " + file.string() +
                               " is in use by another running Crayvelle; close that one first.");
    try {
        OpenAndLoad();
    } catch (const SqliteError& error) {
        // A busy or unreadable file may hold good data, so such errors leave it in place and stop
        // the opening.
        if (!error.MeansUnusableFile())
            throw std::runtime_error("cannot open the preferences store " + file.string() + ": " + error.what());
        MoveAside(error.what());
        db = std::make_unique<SqliteConnection>(file);
        db->Execute(createTable);
    }
}

// Defined here because unique_ptr needs the complete SqliteConnection to delete it. Nothing is
// saved: keys still pending are lost.
SqlitePreferencesStore::~SqlitePreferencesStore() = default;

void SqlitePreferencesStore::OpenAndLoad() {
    db = std::make_unique<SqliteConnection>(file);
    // The check comes before the first statement that can write, so a damaged file is moved aside
    // as it was found.
    db->CheckIntegrity();
    db->Execute(createTable);
    SqliteStatement rows = db->Prepare("SELECT key, value FROM prefs");
    while (rows.Step()) LoadRow(rows);
}

void SqlitePreferencesStore::LoadRow(const SqliteStatement& row) {
    const std::string key = row.ColumnText(0);
    switch (row.ColumnType(1)) {
        case SqliteType::Integer: {
            std::int64_t value = row.ColumnInt64(1);
            // Compared as 64 bits before narrowing; 2147483648 would otherwise turn into a
            // negative int.
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
                Ignore(key, "an integer beyond 32 bits");
            else
                values.SetInt(key, static_cast<int>(value));
            break;
        }
        case SqliteType::Real: values.SetFloat(key, static_cast<float>(row.ColumnDouble(1))); break;
        case SqliteType::Text: values.SetString(key, row.ColumnText(1)); break;
        case SqliteType::Blob: Ignore(key, "a BLOB"); break;
        case SqliteType::Null: Ignore(key, "NULL"); break;
    }
}

void SqlitePreferencesStore::Ignore(const std::string& key, const std::string& what) {
    log.Write("Preferences store " + file.string() + ": ignoring key \"" + key + "\", which holds " + what);
}

void SqlitePreferencesStore::MoveAside(const std::string& reason) {
    // The connection is closed before its files are renamed. OpenAndLoad's statement is already
    // gone by then, destroyed as the exception left that function.
    db.reset();
    // Rows read before the damage showed are dropped, so memory matches the new empty file.
    values = MemoryPreferencesStore();
    // One target serves the whole set, because SQLite finds a journal by its database's name.
    const std::filesystem::path target = UnusedCorruptName(file);
    for (const char* suffix : companionSuffixes)
        if (std::filesystem::exists(WithSuffix(file, suffix)))
            std::filesystem::rename(WithSuffix(file, suffix), WithSuffix(target, suffix));
    log.Write("Preferences store " + file.string() + " is unreadable (" + reason + "); moved it to " +
              target.string() + " and started with empty preferences");
}

int SqlitePreferencesStore::GetInt(const std::string& key, int defaultValue) const {
    return values.GetInt(key, defaultValue);
}

float SqlitePreferencesStore::GetFloat(const std::string& key, float defaultValue) const {
    return values.GetFloat(key, defaultValue);
}

std::string SqlitePreferencesStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return values.GetString(key, defaultValue);
}

void SqlitePreferencesStore::SetInt(const std::string& key, int value) {
    values.SetInt(key, value);
    // Only the key is noted; Save takes the value current at that time, so setting 1 and then 2
    // writes just 2.
    pendingKeys.insert(key);
}

void SqlitePreferencesStore::SetFloat(const std::string& key, float value) {
    values.SetFloat(key, value);
    pendingKeys.insert(key);
}

void SqlitePreferencesStore::SetString(const std::string& key, const std::string& value) {
    values.SetString(key, value);
    pendingKeys.insert(key);
}

bool SqlitePreferencesStore::HasKey(const std::string& key) const { return values.HasKey(key); }

void SqlitePreferencesStore::DeleteKey(const std::string& key) {
    values.DeleteKey(key);
    // A pending key that is absent from values is how WritePending recognises a delete.
    pendingKeys.insert(key);
}

void SqlitePreferencesStore::Save() {
    if (pendingKeys.empty()) return;
    try {
        // IMMEDIATE takes the write lock at once, so a busy database fails here, before any row is
        // changed.
        db->Execute("BEGIN IMMEDIATE");
        WritePending();
        db->Execute("COMMIT");
        // Reached only after COMMIT succeeds; a throw earlier skips it and the keys stay pending.
        pendingKeys.clear();
    } catch (const SqliteError& error) {
        db->RollBackIfActive();
        log.Write("Could not save preferences to " + file.string() + " (" + error.what() +
                  "); the changes are kept for the next save");
    }
}

void SqlitePreferencesStore::WritePending() {
    SqliteStatement upsert = db->Prepare("INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)");
    SqliteStatement remove = db->Prepare("DELETE FROM prefs WHERE key = ?1");
    for (const std::string& key : pendingKeys) {
        auto it = values.Values().find(key);
        // A key with a storable value is upserted. One that was deleted, or whose value WriteValue
        // refuses, falls through to the DELETE, which does nothing if the row is absent.
        if (it != values.Values().end() && WriteValue(upsert, key, it->second)) continue;
        remove.BindText(1, key);
        remove.Step();
        remove.Reset();
    }
}

// False for a value SQLite cannot keep, which is then removed from the file instead.
bool SqlitePreferencesStore::WriteValue(SqliteStatement& upsert, const std::string& key,
                                        const MemoryPreferencesStore::Value& value) {
    if (const float* f = std::get_if<float>(&value); f && std::isnan(*f)) {
        // SQLite turns NaN into NULL, which the table refuses.
        log.Write("Preferences store " + file.string() + ": key \"" + key + "\" holds NaN, which is not saved");
        return false;
    }
    upsert.BindText(1, key);
    // The variant holds one type, so one of these three binds runs and sets the storage class
    // LoadRow will see.
    if (const int* i = std::get_if<int>(&value)) upsert.BindInt64(2, *i);
    if (const float* f = std::get_if<float>(&value)) upsert.BindDouble(2, *f);
    if (const std::string* s = std::get_if<std::string>(&value)) upsert.BindText(2, *s);
    upsert.Step();
    // A statement must be reset before it can be bound again for the next key.
    upsert.Reset();
    return true;
}

}  // namespace crayvelle
