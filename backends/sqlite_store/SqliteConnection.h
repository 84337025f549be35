#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace crayvelle {

// A failed SQLite call, with SQLite's primary result code and message.
class SqliteError : public std::runtime_error {
public:
    // systemError: the operating system's errno behind it, 0 when none.
    SqliteError(int code, const std::string& message, int systemError = 0);
    int Code() const { return code; }
    // The disk (or the quota) has no room left for the write.
    bool MeansDiskFull() const;
    // The file is not a database or is damaged.
    bool MeansDamage() const;
    // Damage, or a schema that does not fit the fixed statements.
    bool MeansUnusableFile() const;

private:
    int code;
    int systemError;
};

enum class SqliteType { Integer, Real, Text, Blob, Null };

// One prepared statement; values only ever enter through the Bind calls.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void BindText(int index, std::string_view text);
    void BindInt64(int index, std::int64_t value);
    void BindDouble(int index, double value);
    // Runs to the next row; false when the statement is done.
    bool Step();
    void Reset();

    SqliteType ColumnType(int column) const;
    std::int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;

private:
    void Check(int result) const;

    sqlite3* db;
    sqlite3_stmt* statement = nullptr;
};

// Immutable reads a file in a folder nothing can be written to: no lock, no journal, no log files.
enum class SqliteAccess { ReadWrite, ReadOnly, Immutable };

// An open database file. ReadWrite creates it if absent, and falls back to reading only when
// the file cannot be written (see IsReadOnly).
class SqliteConnection {
public:
    explicit SqliteConnection(const std::filesystem::path& file, SqliteAccess access = SqliteAccess::ReadWrite);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void Execute(const char* sql);
    // The first column of the first row as text, or an empty string when there is no row.
    std::string QueryText(const char* sql);
    bool IsReadOnly() const;
    // Undoes an open transaction, if any; used on the way out of a failed one.
    void RollBackIfActive();
    SqliteStatement Prepare(const char* sql) { return SqliteStatement(db, sql); }
    // Hands the bytes of column `column` of row `rowid` of `table` to read, `piece` bytes at a
    // time, without holding the value whole; false when the row cannot be opened so (read is
    // not called). Throws SqliteError when reading fails part way.
    bool ReadInPieces(const char* table, const char* column, std::int64_t rowid, std::size_t piece,
                      const std::function<void(std::string_view)>& read);

    // While one lives, the page cache keeps a few pages: reads that pass over many pages once
    // each (a scan of the table, a long value) would otherwise leave it filled to its bound,
    // which with 64 KiB pages is megabytes held for the rest of the run.
    class FewCachedPages {
    public:
        explicit FewCachedPages(SqliteConnection& connection);
        ~FewCachedPages();
        FewCachedPages(const FewCachedPages&) = delete;
        FewCachedPages& operator=(const FewCachedPages&) = delete;

    private:
        sqlite3* db;
        std::string before;
    };

private:
    sqlite3* db = nullptr;
};

}  // namespace crayvelle
