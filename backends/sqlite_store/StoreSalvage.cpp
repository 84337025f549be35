#include "backends/sqlite_store/StoreSalvage.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <map>
#include <set>
#include <string>

#include "backends/sqlite_store/SqliteConnection.h"
#include "backends/sqlite_store/StoreHeader.h"

namespace crayvelle {

namespace {

// Probing stops this many rowids below the largest, which keeps a huge rowid from taking forever.
constexpr std::int64_t maxRowidProbes = 1 << 20;

using Found = std::map<std::string, PrefsValue>;

// Steps to the end or to the first failure; false on a failure.
bool StepAll(SqliteStatement& statement, const std::function<void(const SqliteStatement&)>& onRow) {
    try {
        while (statement.Step()) onRow(statement);
        return true;
    } catch (const SqliteError&) {
        return false;
    }
}

void Keep(Found& found, const SqliteStatement& row) {
    std::string refusal;
    if (auto value = ReadPrefsValue(row, 1, refusal)) found[row.ColumnText(0)] = std::move(*value);
}

// Through the key index: every key it lists, then each key's rows. Gives the keys that failed.
std::set<std::string> ByKey(SqliteConnection& db, Found& found) {
    std::vector<std::string> keys;
    SqliteStatement list = db.Prepare("SELECT key FROM prefs ORDER BY key");
    StepAll(list, [&](const SqliteStatement& row) { keys.push_back(row.ColumnText(0)); });
    std::set<std::string> failed;
    SqliteStatement one = db.Prepare("SELECT key, value FROM prefs WHERE key = ?1 ORDER BY rowid");
    for (const std::string& key : keys) {
        one.BindText(1, key);
        if (!StepAll(one, [&](const SqliteStatement& row) { Keep(found, row); })) failed.insert(key);
        one.Reset();
    }
    return failed;
}

// Through the table, one rowid at a time, so a damaged page costs only the rows on it.
// Gives the number of rowids that failed.
int ByRowid(SqliteConnection& db, Found& found) {
    const std::int64_t last = std::stoll("0" + db.QueryText("SELECT max(rowid) FROM prefs"));
    int failed = 0;
    SqliteStatement one = db.Prepare("SELECT key, value FROM prefs WHERE rowid = ?1");
    for (std::int64_t rowid = std::max<std::int64_t>(1, last - maxRowidProbes); rowid <= last; ++rowid) {
        one.BindInt64(1, rowid);
        if (!StepAll(one, [&](const SqliteStatement& row) { Keep(found, row); })) ++failed;
        one.Reset();
    }
    return failed;
}

// For a table without rowids or a view: in one pass, up to the first failure.
int InOnePass(SqliteConnection& db, Found& found) {
    SqliteStatement all = db.Prepare("SELECT key, value FROM prefs");
    return StepAll(all, [&](const SqliteStatement& row) { Keep(found, row); }) ? 0 : 1;
}

// Reading a file in WAL mode creates its -wal and -shm files; they hold nothing and go again.
class CompanionsCleanUp {
public:
    explicit CompanionsCleanUp(const std::filesystem::path& file) {
        for (const char* suffix : {"-wal", "-shm"})
            if (!std::filesystem::exists(std::filesystem::path(file) += suffix)) created.push_back(std::filesystem::path(file) += suffix);
    }
    ~CompanionsCleanUp() {
        std::error_code ignored;
        for (const std::filesystem::path& companion : created) std::filesystem::remove(companion, ignored);
    }
    CompanionsCleanUp(const CompanionsCleanUp&) = delete;
    CompanionsCleanUp& operator=(const CompanionsCleanUp&) = delete;

private:
    std::vector<std::filesystem::path> created;
};

SalvagedRows SalvageFile(const std::filesystem::path& file) {
    const CompanionsCleanUp cleanUp(file);
    Found found;
    std::set<std::string> failedKeys;
    int failedRows = 0;
    try {
        SqliteConnection db(file, SqliteAccess::ReadOnly);
        // Lets a file cut short be read as far as it goes, rather than refused as a whole.
        db.Execute("PRAGMA writable_schema = ON");
        try {
            failedKeys = ByKey(db, found);
        } catch (const SqliteError&) {
            // No usable key column or index; the table pass below still runs.
        }
        try {
            failedRows = ByRowid(db, found);
        } catch (const SqliteError&) {
            failedRows = InOnePass(db, found);
        }
    } catch (const SqliteError&) {
        // Not a database at all, or no prefs table to read.
    }
    std::erase_if(failedKeys, [&](const std::string& key) { return found.contains(key); });
    SalvagedRows salvaged;
    salvaged.rows.assign(found.begin(), found.end());
    salvaged.unreadable = std::max(static_cast<int>(failedKeys.size()), failedRows);
    return salvaged;
}

// Reads a copy of the file that starts with header, which the copy leaves behind it.
std::optional<SalvagedRows> SalvageWithHeader(const std::filesystem::path& file, const StoreHeaderBytes& header) {
    const std::filesystem::path copy = std::filesystem::path(file) += ".header-rebuilt";
    std::error_code error;
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing, error);
    std::optional<SalvagedRows> salvaged;
    if (std::fstream out(copy, std::ios::in | std::ios::out | std::ios::binary);
        !error && out.write(reinterpret_cast<const char*>(header.data()), header.size()) && out.flush())
        salvaged = SalvageFile(copy);
    std::filesystem::remove(copy, error);
    return salvaged;
}

}  // namespace

SalvagedRows SalvageRows(const std::filesystem::path& file) {
    if (std::optional<StoreHeaderBytes> header = RebuiltHeader(file))
        if (std::optional<SalvagedRows> salvaged = SalvageWithHeader(file, *header)) return *salvaged;
    return SalvageFile(file);
}

}  // namespace crayvelle
