#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/MemoryPreferencesStore.h"

namespace crayvelle {

class SqliteConnection;
class SqliteStatement;

// The file's one table, prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL): an integer as
// INTEGER, a float as REAL, a string as TEXT. Outside tools may read and seed it.
using PrefsValue = MemoryPreferencesStore::Value;
using PrefsRows = std::vector<std::pair<std::string, PrefsValue>>;

constexpr const char* createPrefsTable = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* upsertPrefsRow =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* deletePrefsRow = "DELETE FROM prefs WHERE key = ?1";

struct PrefsTableCheck {
    enum class Verdict { Fits, Missing, Differs };
    Verdict verdict;
    // For Differs, what does not fit, as the end of a sentence ("prefs is a view").
    std::string mismatch;
};

// Compares the schema with the table above. Anything that could refuse a write, change a
// value's kind or merge keys differs: other columns, another key or value type, no primary
// key, a view, STRICT, CHECK or COLLATE clauses, triggers.
PrefsTableCheck CheckPrefsTable(SqliteConnection& db);

// Whether the key index lists exactly the table's keys: read from the index and from the table
// alone, neither touching the values' overflow pages. False when either cannot be read.
bool KeyIndexMatchesTable(SqliteConnection& db);

// The value in column of row, or nothing for what the store cannot hold, with what it holds in refusal.
std::optional<PrefsValue> ReadPrefsValue(const SqliteStatement& row, int column, std::string& refusal);
void BindPrefsValue(SqliteStatement& statement, int index, const PrefsValue& value);
// Writes rows in one transaction.
void WritePrefsRows(SqliteConnection& db, const PrefsRows& rows);

}  // namespace crayvelle
