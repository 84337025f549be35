#pragma once
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/Log.h"
#include "engine/MemoryPreferencesStore.h"
#include "platform/PreferencesStore.h"
#include "backends/desktop/InstanceLock.h"

namespace crayvelle {

class SqliteConnection;
class SqliteStatement;

// Another running instance has the store open. The app reports the message and exits with 1.
class StoreLockedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Preferences in <data directory>/prefs.sqlite3, table prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL):
// an integer as INTEGER, a float as REAL, a string as TEXT. Every row is read into memory on
// opening; writes and deletes wait in memory until Save() commits them in one transaction, so
// a crash keeps either the old or the new state and an unsaved write is lost with the process.
// Rows the store cannot hold (BLOB or NULL, integers beyond 32 bits) are logged, ignored and left in the file.
// A file that is not a database, is damaged or has another schema is moved aside to
// prefs.sqlite3.corrupt-<UTC time> (never deleted), with one log line, and the store starts empty.
class SqlitePreferencesStore : public PreferencesStore {
public:
    static constexpr const char* fileName = "prefs.sqlite3";

    // Holds an exclusive lock on prefs.sqlite3.lock while open. Throws StoreLockedError, before
    // touching the database, when another instance holds it; std::runtime_error when the file
    // cannot be opened for another reason (permissions, I/O errors, a busy database).
    SqlitePreferencesStore(const std::filesystem::path& dataDirectory, Log& log);
    ~SqlitePreferencesStore() override;
    SqlitePreferencesStore(const SqlitePreferencesStore&) = delete;
    SqlitePreferencesStore& operator=(const SqlitePreferencesStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    // Commits every pending change in one transaction. On failure it logs one line and keeps
    // the changes pending, so the next Save retries them.
    void Save() override;

    const std::filesystem::path& FilePath() const { return file; }

private:
    void OpenAndLoad();
    void LoadRow(const SqliteStatement& row);
    void Ignore(const std::string& key, const std::string& what);
    void MoveAside(const std::string& reason);
    void WritePending();
    bool WriteValue(SqliteStatement& upsert, const std::string& key, const MemoryPreferencesStore::Value& value);

    std::filesystem::path file;
    Log& log;
    InstanceLock lock;
    std::unique_ptr<SqliteConnection> db;
    MemoryPreferencesStore values;
    std::set<std::string> pendingKeys;
};

}  // namespace crayvelle
