#include "backends/sqlite_store/SqliteConnection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace crayvelle {

namespace {

// Another process (an outside tool) may hold the file briefly; wait a little before failing.
constexpr int busyTimeoutMilliseconds = 250;

// file:<path>?immutable=1, with the characters a URI gives a meaning escaped.
std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(file).string()) {
        static const char hex[] = "0123456789ABCDEF";
        const auto byte = static_cast<unsigned char>(c);
        // "/a#é" in UTF-8 becomes "file:/a%23%C3%A9?immutable=1"; a bare # or ? would end the path
        // early.
        if (c == '%' || c == '?' || c == '#' || byte < 0x20 || byte >= 0x80)
            uri += {'%', hex[byte >> 4], hex[byte & 15]};
        else
            uri += c;
    }
    return uri + "?immutable=1";
}

[[noreturn]] void Fail(sqlite3* db, int result) {
    // The low byte of an extended code is its primary code: 778 (SQLITE_IOERR_WRITE) gives 10
    // (SQLITE_IOERR).
    throw SqliteError(result & 0xff, db ? sqlite3_errmsg(db) : sqlite3_errstr(result), db ? sqlite3_system_errno(db) : 0);
}

}  // namespace

SqliteError::SqliteError(int code_, const std::string& message, int systemError_)
    : std::runtime_error(message), code(code_), systemError(systemError_) {}

bool SqliteError::MeansDiskFull() const {
    return code == SQLITE_FULL || (code == SQLITE_IOERR && (systemError == ENOSPC || systemError == EDQUOT));
}

bool SqliteError::MeansDamage() const { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

bool SqliteError::MeansUnusableFile() const {
    // SQLITE_ERROR from the fixed statements means the schema does not fit them.
    return MeansDamage() || code == SQLITE_ERROR;
}

SqliteStatement::SqliteStatement(sqlite3* db_, const char* sql) : db(db_) {
    // A failed prepare leaves statement null, so nothing leaks when Check throws and the
    // destructor does not run.
    Check(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr));
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement); }

void SqliteStatement::Check(int result) const {
    if (result != SQLITE_OK) Fail(db, result);
}

void SqliteStatement::BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT has SQLite copy the text, so the view need not outlive this call.
    Check(sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void SqliteStatement::BindInt64(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(statement, index, value));
}

void SqliteStatement::BindDouble(int index, double value) { Check(sqlite3_bind_double(statement, index, value)); }

bool SqliteStatement::Step() {
    int result = sqlite3_step(statement);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    Fail(db, result);
}

void SqliteStatement::Reset() {
    // Its result repeats the failure of the last step, which Step has already thrown.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

// Ask before ColumnText, whose conversion to text leaves the reported type undefined.
SqliteType SqliteStatement::ColumnType(int column) const {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: return SqliteType::Integer;
        case SQLITE_FLOAT: return SqliteType::Real;
        case SQLITE_TEXT: return SqliteType::Text;
        case SQLITE_BLOB: return SqliteType::Blob;
        default: return SqliteType::Null;
    }
}

std::int64_t SqliteStatement::ColumnInt64(int column) const { return sqlite3_column_int64(statement, column); }

double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(statement, column); }

std::string SqliteStatement::ColumnText(int column) const {
    const unsigned char* text = sqlite3_column_text(statement, column);
    // Asked after sqlite3_column_text, so it counts the bytes of the converted text; a zero byte
    // inside does not cut the string.
    int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file, SqliteAccess access) {
    const int flags = access == SqliteAccess::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                      : access == SqliteAccess::ReadOnly ? SQLITE_OPEN_READONLY
                                                         : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    const std::string name = access == SqliteAccess::Immutable ? ImmutableUri(file) : file.string();
    int result = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (result != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails; the message is copied from it
        // before it is closed, here because no destructor runs for a constructor that throws.
        SqliteError error(result & 0xff, db ? sqlite3_errmsg(db) : sqlite3_errstr(result));
        sqlite3_close_v2(db);
        throw error;
    }
    sqlite3_busy_timeout(db, busyTimeoutMilliseconds);
}

SqliteConnection::~SqliteConnection() { sqlite3_close_v2(db); }

void SqliteConnection::Execute(const char* sql) {
    int result = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) Fail(db, result);
}

std::string SqliteConnection::QueryText(const char* sql) {
    SqliteStatement query(db, sql);
    return query.Step() ? query.ColumnText(0) : std::string();
}

bool SqliteConnection::ReadInPieces(const char* table, const char* column, std::int64_t rowid, std::size_t piece,
                                    const std::function<void(std::string_view)>& read) {
    const FewCachedPages passingThrough(*this);
    sqlite3_blob* blob = nullptr;
    if (sqlite3_blob_open(db, "main", table, column, rowid, 0, &blob) != SQLITE_OK) {
        sqlite3_blob_close(blob);
        return false;
    }
    const int size = sqlite3_blob_bytes(blob);
    // piece must be above 0, or offset would not move on. 150000 bytes with a piece of 65536 are
    // read as 65536, 65536 and 18928; an empty value gives no call to read and still returns true.
    std::string buffer(std::min<std::size_t>(piece, static_cast<std::size_t>(size)), '\0');
    for (int offset = 0; offset < size;) {
        const int length = std::min(static_cast<int>(buffer.size()), size - offset);
        if (const int result = sqlite3_blob_read(blob, buffer.data(), length, offset); result != SQLITE_OK) {
            sqlite3_blob_close(blob);
            Fail(db, result);
        }
        // The view lasts only for this call; the next piece overwrites the buffer.
        read(std::string_view(buffer.data(), static_cast<std::size_t>(length)));
        offset += length;
    }
    sqlite3_blob_close(blob);
    return true;
}

// A cache size that cannot be set costs memory, not data, so failures are left alone here.
SqliteConnection::FewCachedPages::FewCachedPages(SqliteConnection& connection) : db(connection.db) {
    auto keep = [](void* into, int, char** values, char**) {
        if (values[0]) *static_cast<std::string*>(into) = values[0];
        return 0;
    };
    // Kept as text with its sign, since SQLite takes a positive size as pages and a negative one
    // as KiB. A nested guard saves and restores 4, and the outer one then the first size.
    sqlite3_exec(db, "PRAGMA cache_size", keep, &before, nullptr);
    sqlite3_exec(db, "PRAGMA cache_size = 4", nullptr, nullptr, nullptr);
}

SqliteConnection::FewCachedPages::~FewCachedPages() {
    if (!before.empty()) sqlite3_exec(db, ("PRAGMA cache_size = " + before).c_str(), nullptr, nullptr, nullptr);
}

bool SqliteConnection::IsReadOnly() const { return sqlite3_db_readonly(db, "main") == 1; }

void SqliteConnection::RollBackIfActive() {
    // SQLite rolls some failures back itself, and a second ROLLBACK would fail; the result is
    // ignored so the first error stays the one reported.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace crayvelle
