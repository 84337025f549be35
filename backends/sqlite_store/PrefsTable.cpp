/*
 * Judges whether the prefs table of an open database has the shape the store needs, and carries
 * values between its rows and PrefsValue. CheckPrefsTable looks at the schema alone, while
 * KeyIndexMatchesTable reads the keys twice, by way of the table and of its index. ReadPrefsValue
 * and BindPrefsValue are the two directions for one value. UpsertPrefsRows leaves the transaction
 * to its caller, and WritePrefsRows wraps one around it.
 */
#include "backends/sqlite_store/PrefsTable.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "backends/sqlite_store/SqliteConnection.h"

namespace crayvelle {

namespace {

// True when word stands alone in sql, not as part of a longer name.
bool HasWord(const std::string& sql, const std::string& word) {
    auto isNamePart = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    // A rejected match does not end the search: in "CHECKED CHECK(" the first is followed by E,
    // the second stands alone.
    for (std::size_t at = sql.find(word); at != std::string::npos; at = sql.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || !isNamePart(sql[at - 1])) && (end == sql.size() || !isNamePart(sql[end]))) return true;
    }
    return false;
}

PrefsTableCheck Differs(std::string mismatch) { return {PrefsTableCheck::Verdict::Differs, std::move(mismatch)}; }

// Empty when the two columns are key TEXT PRIMARY KEY and an untyped value.
std::string ColumnMismatch(SqliteConnection& db) {
    // The xinfo form also lists hidden and generated columns, which table_info leaves out.
    SqliteStatement columns = db.Prepare("SELECT upper(name), upper(type), pk, hidden FROM pragma_table_xinfo('prefs') ORDER BY cid");
    // Each entry is name, type, pk and hidden: an untyped value gives "VALUE  0 0", whose two
    // spaces enclose the empty type.
    std::vector<std::string> found;
    while (columns.Step())
        found.push_back(columns.ColumnText(0) + " " + columns.ColumnText(1) + " " + columns.ColumnText(2) + " " +
                        columns.ColumnText(3));
    // Declared as nothing or BLOB, the value keeps the kind it was written with.
    const bool fits = found.size() == 2 && found[0] == "KEY TEXT 1 0" && (found[1] == "VALUE  0 0" || found[1] == "VALUE BLOB 0 0");
    if (fits) return {};
    if (found.size() != 2) return "prefs has " + std::to_string(found.size()) + " columns, not key and value";
    // A key declared INTEGER gives "KEY INTEGER 1 0", passes here and gets the message on types
    // below.
    if (!found[0].ends_with(" 1 0") || !found[0].starts_with("KEY ")) return "prefs has no primary key on key";
    return "the columns of prefs are typed (" + found[0] + ", " + found[1] + ")";
}

}  // namespace

PrefsTableCheck CheckPrefsTable(SqliteConnection& db) {
    SqliteStatement entry = db.Prepare(
        "SELECT type, upper(sql) FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE AND type IN ('table', 'view')");
    if (!entry.Step()) return {PrefsTableCheck::Verdict::Missing, {}};
    const std::string sql = entry.ColumnText(1);
    if (entry.ColumnText(0) == "view") return Differs("prefs is a view");
    // sqlite_schema lists virtual tables under type 'table', so their SQL has to tell them apart.
    if (sql.starts_with("CREATE VIRTUAL")) return Differs("prefs is a virtual table");
    if (db.QueryText("SELECT strict FROM pragma_table_list('prefs') WHERE schema = 'main'") == "1")
        return Differs("prefs is STRICT");
    if (std::string columns = ColumnMismatch(db); !columns.empty()) return Differs(columns);
    for (const char* clause : {"CHECK", "COLLATE"})
        if (HasWord(sql, clause)) return Differs(std::string("prefs has a ") + clause + " clause");
    if (db.QueryText("SELECT count(*) FROM sqlite_schema WHERE type = 'trigger' AND tbl_name = 'prefs' COLLATE NOCASE") != "0")
        return Differs("prefs has triggers");
    return {PrefsTableCheck::Verdict::Fits, {}};
}

bool KeyIndexMatchesTable(SqliteConnection& db) {
    const SqliteConnection::FewCachedPages passingThrough(db);
    auto keys = [&db](const char* sql) {
        std::vector<std::string> found;
        SqliteStatement rows = db.Prepare(sql);
        while (rows.Step()) found.push_back(rows.ColumnText(0));
        return found;
    };
    try {
        // Without NOT INDEXED, SQLite could answer from the key index and so compare it with
        // itself.
        std::vector<std::string> inTable = keys("SELECT key FROM prefs NOT INDEXED");
        // Sorted by bytes, as BINARY collation orders UTF-8; the second query walks the index, so
        // entries missing, doubled or out of order show.
        std::sort(inTable.begin(), inTable.end());
        return keys("SELECT key FROM prefs INDEXED BY sqlite_autoindex_prefs_1 ORDER BY key") == inTable;
    } catch (const SqliteError&) {
        return false;
    }
}

std::optional<PrefsValue> ReadPrefsValue(const SqliteStatement& row, int column, std::string& refusal) {
    switch (row.ColumnType(column)) {
        case SqliteType::Integer: {
            std::int64_t value = row.ColumnInt64(column);
            // 2147483647 still fits; 2147483648 is refused, not cut.
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
                return static_cast<int>(value);
            refusal = "an integer beyond 32 bits";
            return std::nullopt;
        }
        case SqliteType::Real: return static_cast<float>(row.ColumnDouble(column));
        case SqliteType::Text: return row.ColumnText(column);
        case SqliteType::Blob: refusal = "a BLOB"; return std::nullopt;
        case SqliteType::Null: refusal = "NULL"; return std::nullopt;
    }
    return std::nullopt;
}

void BindPrefsValue(SqliteStatement& statement, int index, const PrefsValue& value) {
    // get_if is null for a kind not held, so at most one Bind runs; a float widens to double
    // exactly and reads back unchanged.
    if (const int* i = std::get_if<int>(&value)) statement.BindInt64(index, *i);
    if (const float* f = std::get_if<float>(&value)) statement.BindDouble(index, *f);
    if (const std::string* s = std::get_if<std::string>(&value)) statement.BindText(index, *s);
}

void UpsertPrefsRows(SqliteConnection& db, const PrefsRows& rows) {
    SqliteStatement upsert = db.Prepare(upsertPrefsRow);
    for (const auto& [key, value] : rows) {
        upsert.BindText(1, key);
        BindPrefsValue(upsert, 2, value);
        upsert.Step();
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        upsert.Reset();
    }
}

void WritePrefsRows(SqliteConnection& db, const PrefsRows& rows) {
    // IMMEDIATE takes the write lock here, so a busy file fails before a row is written and
    // outside the try, with nothing to undo.
    db.Execute("BEGIN IMMEDIATE");
    try {
        UpsertPrefsRows(db, rows);
        db.Execute("COMMIT");
    } catch (const SqliteError&) {
        db.RollBackIfActive();
        throw;
    }
}

}  // namespace crayvelle
