#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace crayvelle {

// A failed SQLite call, with SQLite's primary result code and message.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message);
    int Code() const { return code; }
    // The file is not a database, is damaged, or holds tables other than the ones expected.
    bool MeansUnusableFile() const;

private:
    int code;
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

// An open database file in read-write mode, created if absent.
class SqliteConnection {
public:
    explicit SqliteConnection(const std::filesystem::path& file);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void Execute(const char* sql);
    // Throws an SqliteError meaning an unusable file when the quick integrity check finds damage.
    void CheckIntegrity();
    // Undoes an open transaction, if any; used on the way out of a failed one.
    void RollBackIfActive();
    SqliteStatement Prepare(const char* sql) { return SqliteStatement(db, sql); }

private:
    sqlite3* db = nullptr;
};

}  // namespace crayvelle
