/*
 * Holds one SQLite connection for the lifetime of the object and reports SQL errors as non-fatal
 * gtest failures, so a test keeps running after one. Statements go through the same handle whether
 * they change data or read it, and results come back as plain text that a test can compare with
 * string literals.
 */
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace crayvelle::test {

// Reads and seeds the file the way outside tools do, with the plain SQLite API.
class RawDatabase {
public:
    explicit RawDatabase(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) ADD_FAILURE() << "cannot open " << file;
    }
    ~RawDatabase() { sqlite3_close(db); }

    void Execute(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << error << " in " << sql;
        // On success the pointer is still null, and sqlite3_free does nothing with null.
        sqlite3_free(error);
    }

    // Each row's columns joined by '|'.
    std::vector<std::string> Query(const std::string& sql, const std::string& parameter = "") {
        sqlite3_stmt* statement = nullptr;
        std::vector<std::string> rows;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql;
            return rows;
        }
        // The parameter is bound only when the SQL has a placeholder; otherwise it is ignored.
        if (sqlite3_bind_parameter_count(statement) > 0)
            sqlite3_bind_text(statement, 1, parameter.data(), static_cast<int>(parameter.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                if (c) row += '|';
                // The text must be fetched before its byte count, since fetching may convert the
                // value. SQL NULL gives a null pointer, which becomes the 6 characters of
                // "<null>".
                const unsigned char* text = sqlite3_column_text(statement, c);
                row.append(text ? reinterpret_cast<const char*>(text) : "<null>",
                           text ? static_cast<std::size_t>(sqlite3_column_bytes(statement, c)) : 6);
            }
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* db = nullptr;
};

}  // namespace crayvelle::test
