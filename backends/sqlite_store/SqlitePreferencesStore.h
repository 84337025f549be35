#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "backends/sqlite_store/BackgroundCheckpoint.h"
#include "backends/sqlite_store/DiskReserve.h"
#include "backends/sqlite_store/InstanceLock.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "support/MemoryPreferencesStore.h"

namespace crayvelle {

class SqliteConnection;
class SqliteError;

// Another running instance has the store open. The app reports the message and exits with 1.
class StoreLockedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Preferences in <data directory>/prefs.sqlite3, table prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL):
// an integer as INTEGER, a float as REAL, a string as TEXT.
//
// Opening reads every key with its kind, and the numbers; a string (a saved picture is one) is
// read from the file each time it is asked for, so opening costs the same however many pictures
// are stored. Writes and deletes wait in memory until Save() commits them in one transaction, so
// a crash keeps either the old or the new state and an unsaved write is lost with the process.
// A write of the value the file already holds (a number) leaves nothing to save.
//
// The file runs in write-ahead-log mode with 64 KiB pages; a commit is not synced, the
// checkpoint after it is, on a thread of its own so a save does not wait for the disk, and the
// log is cut back afterwards, so the disk holds little more than the data. A kill at any moment
// loses at most the save under way, never part of a value.
//
// Rows the store cannot hold (BLOB or NULL, integers beyond 32 bits) are logged, ignored and left
// in the file. A file that is not a database, is damaged or whose table does not fit the one
// above is moved aside to prefs.sqlite3.corrupt-<UTC time> (never deleted) and every row that can
// still be read is carried over into a new store, with one log line saying how many.
//
// When saves fail (a read-only file, another program holding the file), each failure is logged
// and SavesFailing() says so; what is still unsaved when the store closes is written to
// prefs.sqlite3.unsaved-<UTC time> beside it, a store file of the same form, with a log line.
// The next opening takes such files back, oldest first, and removes them once saved.
//
// In a folder nothing can be written to (a read-only disk, no permission) the file is read as it
// is, without a lock; SavesFailing() is true from the start and every change stays in memory.
class SqlitePreferencesStore : public PreferencesStore {
public:
    static constexpr const char* fileName = "prefs.sqlite3";

    // Holds an exclusive lock on prefs.sqlite3.lock while open, where the folder can be written.
    // Throws StoreLockedError, before touching the database, when another instance holds it;
    // std::runtime_error when the file cannot be opened for another reason (I/O errors, a busy
    // database, a file the folder lets no one open).
    // reserveBytes of room are kept on the disk, in prefs.sqlite3.reserve, for the changes still
    // unsaved on closing because the disk was full.
    SqlitePreferencesStore(const std::filesystem::path& dataDirectory, Log& log, std::uintmax_t reserveBytes = 0);
    ~SqlitePreferencesStore() override;
    SqlitePreferencesStore(const SqlitePreferencesStore&) = delete;
    SqlitePreferencesStore& operator=(const SqlitePreferencesStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    // A string in the file is read in pieces of 64 KiB.
    bool ReadStringInPieces(const std::string& key, const std::function<void(std::string_view)>& read) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    // Commits every pending change in one transaction; with nothing pending it does nothing.
    // On failure it logs one line and keeps the changes pending, so the next Save retries them.
    void Save() override;
    bool SavesFailing() const override { return savesFailing; }
    std::vector<std::string> PendingKeys() const override;

    const std::filesystem::path& FilePath() const { return file; }
    // Returns once the saves so far are folded into the file and synced.
    void WaitForCheckpoint();
    // The log line of the latest move aside (at opening, or at a save that found damage), if any.
    const std::optional<std::string>& SetAsideReport() const { return setAsideReport; }
    // Why nothing is saved in this run, in plain words: a folder that cannot be written, a full
    // disk at opening. Nothing when saves can be tried.
    const std::optional<std::string>& FolderProblem() const { return folderProblem; }
    // What opening did to keep the child's pictures, in plain words for a parent: a damaged file
    // set aside with how much of it was kept, what an earlier run could not save taken back.
    const std::vector<std::string>& NotesForParent() const { return notesForParent; }

private:
    using Value = MemoryPreferencesStore::Value;
    // A string in the file, read when asked for.
    struct StoredText {};
    using Stored = std::variant<int, float, StoredText>;

    void Open();
    void OpenForReading();
    void Rescue(const SqliteError& error);
    void OpenOnFullDisk();
    bool MendIndexes();
    void Tune();
    void Load();
    void Ignore(const std::string& key, const std::string& what);
    void SetAside(const std::string& problem);
    void Commit();
    void Checkpoint();
    void StartCheckpoints();
    void StopCheckpoints();
    void LogCheckpointProblems();
    void SaveOnClosing();
    void KeepUnsaved();
    void TakeBackUnsaved();
    std::optional<std::string> ReadText(const std::string& key) const;
    bool ReadTextInPieces(const std::string& key, const std::function<void(std::string_view)>& read) const;
    void Set(const std::string& key, Value value);
    template <class T>
    T Get(const std::string& key, const T& defaultValue) const;

    std::filesystem::path file;
    Log& log;
    // Why the folder cannot be written, when it cannot.
    std::optional<std::string> folderProblem;
    std::optional<InstanceLock> lock;
    std::optional<DiskReserve> reserve;
    std::unique_ptr<SqliteConnection> db;
    // Declared after db so it stops before the connection closes.
    std::unique_ptr<BackgroundCheckpoint> checkpoints;
    // What the file holds, and what waits for the next Save (nothing: the key is deleted).
    std::map<std::string, Stored> stored;
    std::map<std::string, std::optional<Value>> pending;
    bool savesFailing = false;
    // Why the last save failed; whether that was a full disk.
    std::string failure;
    bool diskFull = false;
    std::optional<std::string> setAsideReport;
    std::vector<std::string> notesForParent;
    // Set when reading a value found damage: the next save first sets the file aside.
    mutable std::optional<std::string> damage;
};

}  // namespace crayvelle
