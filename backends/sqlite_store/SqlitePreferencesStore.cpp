#include "backends/sqlite_store/SqlitePreferencesStore.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <utility>

#include "backends/sqlite_store/PrefsTable.h"
#include "backends/sqlite_store/SqliteConnection.h"
#include "backends/sqlite_store/StoreSalvage.h"
#include "backends/sqlite_store/UnsavedChanges.h"
#include "support/FolderAccess.h"

namespace crayvelle {

namespace {

// A float's bits (std::bit_cast, which the browser build's libc++ lacks).
std::uint32_t BitsOf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A 3 MB picture entry then takes 49 overflow pages instead of 770.
constexpr const char* pageSize = "65536";
// After a checkpoint the write-ahead log is cut back to this size.
constexpr const char* journalSizeLimit = "PRAGMA journal_size_limit = 1048576";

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

// <file><tag><UTC time>; a second one within the same second gets a counter rather than replacing the first.
std::filesystem::path UnusedName(const std::filesystem::path& file, const std::string& tag) {
    const std::filesystem::path base = WithSuffix(file, tag + UtcTimestamp());
    std::filesystem::path candidate = base;
    for (int n = 2; std::filesystem::exists(candidate); ++n) candidate = WithSuffix(base, "-" + std::to_string(n));
    return candidate;
}

// "1 picture", "3 pictures".
std::string CountOf(std::size_t count, const std::string& thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string SetAsideNote(const SalvagedRows& salvaged, const std::filesystem::path& target) {
    const std::size_t kept = salvaged.rows.size(), total = kept + static_cast<std::size_t>(salvaged.unreadable);
    const std::string howMuch = kept == 0     ? "Nothing in it could be read."
                                : kept == total ? "All " + std::to_string(total) + " of them could be read and were kept."
                                                : std::to_string(kept) + " of " + std::to_string(total) +
                                                      " could be read and were kept.";
    return "The saved pictures and settings were damaged. " + howMuch + " The damaged file was kept too, as " +
           target.string() + ".";
}

bool MeansDiskFull(const std::exception& error) {
    const auto* sqlite = dynamic_cast<const SqliteError*>(&error);
    return sqlite && sqlite->MeansDiskFull();
}

// Why a write failed, in plain words where there are some.
std::string Reason(const std::exception& error) { return MeansDiskFull(error) ? "the disk is full" : error.what(); }

bool IsNan(const MemoryPreferencesStore::Value& value) {
    const float* f = std::get_if<float>(&value);
    return f && std::isnan(*f);
}

}  // namespace

SqlitePreferencesStore::SqlitePreferencesStore(const std::filesystem::path& dataDirectory, Log& log_,
                                               std::uintmax_t reserveBytes)
    : file(dataDirectory / fileName), log(log_), folderProblem(WhyUnwritable(dataDirectory)) {
    if (folderProblem) {
        OpenForReading();
        return;
    }
    lock.emplace(WithSuffix(file, ".lock"));
    if (!lock->IsHeld())
        throw StoreLockedError("The preferences store " + file.string() +
                               " is in use by another running Crayvelle; close that one first.");
    try {
        Open();
    } catch (const SqliteError& error) {
        Rescue(error);
    }
    if (folderProblem || db->IsReadOnly()) return;
    reserve.emplace(WithSuffix(file, ".reserve"), reserveBytes);
    if (!checkpoints) StartCheckpoints();
    TakeBackUnsaved();
}

SqlitePreferencesStore::~SqlitePreferencesStore() {
    StopCheckpoints();
    if (folderProblem && !pending.empty())
        log.Write("Preferences store " + file.string() + ": " + std::to_string(pending.size()) +
                  " changes were not saved (" + *folderProblem + ")");
    else if (savesFailing && !pending.empty())
        SaveOnClosing();
}

// The last chance: with the disk full, the reserve's room is given back for one more save; what
// still fails goes to an unsaved file beside the store.
void SqlitePreferencesStore::SaveOnClosing() {
    if (diskFull && reserve && reserve->Release()) {
        log.Write("Preferences store " + file.string() + ": the disk is full; used the room kept for this");
        Save();
    }
    if (savesFailing && !pending.empty()) KeepUnsaved();
}

void SqlitePreferencesStore::StartCheckpoints() { checkpoints = std::make_unique<BackgroundCheckpoint>(file); }

void SqlitePreferencesStore::StopCheckpoints() {
    WaitForCheckpoint();
    checkpoints.reset();
}

void SqlitePreferencesStore::LogCheckpointProblems() {
    if (!checkpoints) return;
    for (const std::string& problem : checkpoints->TakeProblems())
        // The commits stand; their log is folded in at a later checkpoint or on closing.
        log.Write("Preferences store " + file.string() + ": checkpoint failed (" + problem + ")");
}

void SqlitePreferencesStore::WaitForCheckpoint() {
    if (checkpoints) checkpoints->Wait();
    LogCheckpointProblems();
}

void SqlitePreferencesStore::Open() {
    std::error_code noFile;
    const bool zeroBytes = std::filesystem::file_size(file, noFile) == 0 && !noFile;
    const bool existed = std::filesystem::exists(file);
    db = std::make_unique<SqliteConnection>(file);
    if (zeroBytes) log.Write("Preferences store " + file.string() + " is empty (0 bytes); starting with empty preferences");
    const PrefsTableCheck check = CheckPrefsTable(*db);
    if (check.verdict == PrefsTableCheck::Verdict::Differs) return SetAside("does not fit the table it needs (" + check.mismatch + ")");
    if (check.verdict == PrefsTableCheck::Verdict::Missing && existed && !zeroBytes)
        log.Write("Preferences store " + file.string() + " has no table prefs; starting with empty preferences");
    if (db->IsReadOnly()) {
        log.Write("Preferences store " + file.string() + " is read-only; changes cannot be saved there");
    } else {
        if (check.verdict == PrefsTableCheck::Verdict::Fits && !MendIndexes()) return;
        Tune();
        db->Execute(createPrefsTable);
    }
    Load();
}

void SqlitePreferencesStore::Rescue(const SqliteError& error) {
    if (error.MeansDiskFull()) return OpenOnFullDisk();
    if (!error.MeansUnusableFile())
        throw std::runtime_error("cannot open the preferences store " + file.string() + ": " + error.what());
    SetAside(std::string("is unreadable (") + error.what() + ")");
}

// Without room for its log files the store cannot even be opened for writing; it is read instead.
void SqlitePreferencesStore::OpenOnFullDisk() {
    db.reset();
    lock.reset();
    folderProblem = "the disk is full";
    OpenForReading();
}

// No lock, no log files and no saves: what the file holds is read as it is.
void SqlitePreferencesStore::OpenForReading() {
    savesFailing = true;
    log.Write("Preferences store " + file.string() + ": its folder cannot be written (" + *folderProblem +
              "); nothing is saved in this run");
    try {
        if (std::filesystem::exists(file)) {
            db = std::make_unique<SqliteConnection>(file, SqliteAccess::Immutable);
            if (CheckPrefsTable(*db).verdict == PrefsTableCheck::Verdict::Fits) return Load();
        }
    } catch (const SqliteError& error) {
        log.Write("Preferences store " + file.string() + " cannot be read (" + error.what() + "); starting with empty preferences");
    }
    db = std::make_unique<SqliteConnection>(":memory:");
    db->Execute(createPrefsTable);
    Load();
}

// A damaged key index hides whole rows (a key that cannot be found, a picture that opens white),
// so it is checked before anything is read and rebuilt from the table. False when it cannot be
// rebuilt: the file is then set aside with every row that can be read.
bool SqlitePreferencesStore::MendIndexes() {
    if (KeyIndexMatchesTable(*db)) return true;
    try {
        db->Execute("REINDEX prefs");
    } catch (const SqliteError&) {
        // An index too damaged to rebuild in place; the rows are read past it below.
    }
    if (KeyIndexMatchesTable(*db)) {
        log.Write("Preferences store " + file.string() + ": its key index was damaged; rebuilt it from the table");
        return true;
    }
    SetAside("has a damaged key index");
    return false;
}

void SqlitePreferencesStore::Tune() {
    if (db->QueryText("PRAGMA page_size") != pageSize) {
        // The page size of a file with content changes only by rebuilding it, outside WAL mode.
        db->Execute("PRAGMA journal_mode = DELETE");
        db->Execute((std::string("PRAGMA page_size = ") + pageSize).c_str());
        db->Execute("VACUUM");
    }
    db->Execute("PRAGMA journal_mode = WAL");
    db->Execute("PRAGMA synchronous = NORMAL");
    db->Execute(journalSizeLimit);
}

void SqlitePreferencesStore::Load() {
    stored.clear();
    const SqliteConnection::FewCachedPages passingThrough(*db);
    // typeof() alone does not read a value's overflow pages; only numbers are read here.
    SqliteStatement rows = db->Prepare(
        "SELECT key, typeof(value), CASE typeof(value) WHEN 'integer' THEN value WHEN 'real' THEN value END FROM prefs");
    while (rows.Step()) {
        const std::string key = rows.ColumnText(0);
        const std::string kind = rows.ColumnText(1);
        std::string refusal;
        if (kind == "text") {
            stored[key] = StoredText{};
        } else if (kind == "blob") {
            Ignore(key, "a BLOB");
        } else if (auto value = ReadPrefsValue(rows, 2, refusal)) {
            if (const int* i = std::get_if<int>(&*value)) stored[key] = *i;
            if (const float* f = std::get_if<float>(&*value)) stored[key] = *f;
        } else {
            Ignore(key, refusal);
        }
    }
}

void SqlitePreferencesStore::Ignore(const std::string& key, const std::string& what) {
    log.Write("Preferences store " + file.string() + ": ignoring key \"" + key + "\", which holds " + what);
}

void SqlitePreferencesStore::SetAside(const std::string& problem) {
    // Its connection would go on with the file moved aside.
    StopCheckpoints();
    db.reset();
    stored.clear();
    const std::filesystem::path target = UnusedName(file, ".corrupt-");
    for (const char* suffix : companionSuffixes)
        if (std::filesystem::exists(WithSuffix(file, suffix)))
            std::filesystem::rename(WithSuffix(file, suffix), WithSuffix(target, suffix));
    const SalvagedRows salvaged = SalvageRows(target);
    db = std::make_unique<SqliteConnection>(file);
    Tune();
    db->Execute(createPrefsTable);
    WritePrefsRows(*db, salvaged.rows);
    setAsideReport = "Preferences store " + file.string() + " " + problem + "; moved it to " + target.string() +
                     " and carried over the " + std::to_string(salvaged.rows.size()) + " rows that could be read (" +
                     std::to_string(salvaged.unreadable) + " could not)";
    log.Write(*setAsideReport);
    notesForParent.push_back(SetAsideNote(salvaged, target));
    Load();
    StartCheckpoints();
}

int SqlitePreferencesStore::GetInt(const std::string& key, int defaultValue) const { return Get<int>(key, defaultValue); }

float SqlitePreferencesStore::GetFloat(const std::string& key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}

std::string SqlitePreferencesStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Get<std::string>(key, defaultValue);
}

template <class T>
T SqlitePreferencesStore::Get(const std::string& key, const T& defaultValue) const {
    if (auto waiting = pending.find(key); waiting != pending.end()) {
        const T* value = waiting->second ? std::get_if<T>(&*waiting->second) : nullptr;
        return value ? *value : defaultValue;
    }
    auto it = stored.find(key);
    if (it == stored.end()) return defaultValue;
    if constexpr (std::is_same_v<T, std::string>) {
        return std::holds_alternative<StoredText>(it->second) ? ReadText(key).value_or(defaultValue) : defaultValue;
    } else {
        const T* value = std::get_if<T>(&it->second);
        return value ? *value : defaultValue;
    }
}

bool SqlitePreferencesStore::ReadStringInPieces(const std::string& key,
                                                const std::function<void(std::string_view)>& read) const {
    if (auto waiting = pending.find(key); waiting != pending.end()) {
        const std::string* text = waiting->second ? std::get_if<std::string>(&*waiting->second) : nullptr;
        if (text) read(*text);
        return text != nullptr;
    }
    auto it = stored.find(key);
    return it != stored.end() && std::holds_alternative<StoredText>(it->second) && ReadTextInPieces(key, read);
}

// A table the blob reader cannot open (one without rowids) is read whole instead.
bool SqlitePreferencesStore::ReadTextInPieces(const std::string& key,
                                              const std::function<void(std::string_view)>& read) const {
    constexpr std::size_t piece = 64 * 1024;
    try {
        SqliteStatement query = db->Prepare("SELECT rowid FROM prefs WHERE key = ?1 AND typeof(value) = 'text'");
        query.BindText(1, key);
        if (query.Step() && db->ReadInPieces("prefs", "value", query.ColumnInt64(0), piece, read)) return true;
    } catch (const SqliteError& error) {
        log.Write("Preferences store " + file.string() + ": cannot read key \"" + key + "\" (" + error.what() + ")");
        if (error.MeansDamage()) damage = error.what();
        return false;
    }
    const std::optional<std::string> text = ReadText(key);
    if (text) read(*text);
    return text.has_value();
}

std::optional<std::string> SqlitePreferencesStore::ReadText(const std::string& key) const {
    try {
        SqliteStatement query = db->Prepare("SELECT value FROM prefs WHERE key = ?1");
        query.BindText(1, key);
        if (query.Step() && query.ColumnType(0) == SqliteType::Text) return query.ColumnText(0);
        log.Write("Preferences store " + file.string() + ": key \"" + key + "\" no longer holds a string in the file");
    } catch (const SqliteError& error) {
        log.Write("Preferences store " + file.string() + ": cannot read key \"" + key + "\" (" + error.what() + ")");
        if (error.MeansDamage()) damage = error.what();
    }
    return std::nullopt;
}

void SqlitePreferencesStore::Set(const std::string& key, Value value) {
    auto it = stored.find(key);
    // Numbers compare by their bits, so -0 and NaN are written as given.
    const bool same = it != stored.end() &&
                      ((std::holds_alternative<int>(value) && std::holds_alternative<int>(it->second) &&
                        std::get<int>(value) == std::get<int>(it->second)) ||
                       (std::holds_alternative<float>(value) && std::holds_alternative<float>(it->second) &&
                        BitsOf(std::get<float>(value)) == BitsOf(std::get<float>(it->second))));
    if (same)
        pending.erase(key);
    else
        pending[key] = std::move(value);
}

void SqlitePreferencesStore::SetInt(const std::string& key, int value) { Set(key, value); }

void SqlitePreferencesStore::SetFloat(const std::string& key, float value) { Set(key, value); }

void SqlitePreferencesStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool SqlitePreferencesStore::HasKey(const std::string& key) const {
    if (auto waiting = pending.find(key); waiting != pending.end()) return waiting->second.has_value();
    return stored.contains(key);
}

void SqlitePreferencesStore::DeleteKey(const std::string& key) {
    if (stored.contains(key))
        pending[key] = std::nullopt;
    else
        pending.erase(key);
}

void SqlitePreferencesStore::Save() {
    LogCheckpointProblems();
    if (pending.empty() || folderProblem) return;
    try {
        // Damage found in a value not read at opening: the same rescue as at opening.
        if (damage) SetAside("is damaged (" + *std::exchange(damage, std::nullopt) + ")");
        try {
            Commit();
        } catch (const SqliteError& error) {
            db->RollBackIfActive();
            if (!error.MeansDamage()) throw;
            SetAside(std::string("is damaged (") + error.what() + ")");
            Commit();
        }
    } catch (const std::exception& error) {
        if (db) db->RollBackIfActive();
        diskFull = MeansDiskFull(error);
        const std::string reason = Reason(error);
        // A picture's copy is saved every second while painting: the same failure is told once.
        if (!savesFailing || reason != failure)
            log.Write("Could not save preferences to " + file.string() + " (" + reason +
                      "); the changes are kept for the next save");
        savesFailing = true;
        failure = reason;
    }
}

void SqlitePreferencesStore::Commit() {
    // A log is cut back only once folded in whole: waiting for the previous checkpoint keeps a
    // burst of saves from growing it.
    if (checkpoints) checkpoints->Wait();
    db->Execute("BEGIN IMMEDIATE");
    {
        SqliteStatement upsert = db->Prepare(upsertPrefsRow);
        SqliteStatement remove = db->Prepare(deletePrefsRow);
        for (const auto& [key, value] : pending) {
            if (value && !IsNan(*value)) {
                upsert.BindText(1, key);
                BindPrefsValue(upsert, 2, *value);
                upsert.Step();
                upsert.Reset();
                continue;
            }
            // SQLite turns NaN into NULL, which the table refuses; the key is removed from the file instead.
            if (value) log.Write("Preferences store " + file.string() + ": key \"" + key + "\" holds NaN, which is not saved");
            remove.BindText(1, key);
            remove.Step();
            remove.Reset();
        }
    }
    db->Execute("COMMIT");
    for (auto& [key, value] : pending) {
        if (!value)
            stored.erase(key);
        else if (const int* i = std::get_if<int>(&*value))
            stored[key] = *i;
        else if (const float* f = std::get_if<float>(&*value))
            stored[key] = *f;
        else
            stored[key] = StoredText{};
    }
    pending.clear();
    savesFailing = false;
    diskFull = false;
    if (checkpoints && checkpoints->Started())
        checkpoints->Request();
    else
        Checkpoint();
}

void SqlitePreferencesStore::Checkpoint() {
    try {
        db->Execute("PRAGMA wal_checkpoint(PASSIVE)");
    } catch (const SqliteError& error) {
        // The commit stands; the log is folded in at a later save or on closing.
        log.Write("Preferences store " + file.string() + ": checkpoint failed (" + error.what() + ")");
    }
}

void SqlitePreferencesStore::KeepUnsaved() {
    UnsavedChanges changes;
    for (const auto& [key, value] : pending)
        if (!value)
            changes.deleted.push_back(key);
        else if (!IsNan(*value))
            changes.values.emplace_back(key, *value);
    const std::filesystem::path target = UnusedName(file, ".unsaved-");
    try {
        WriteUnsavedFile(target, changes);
        log.Write("Preferences store " + file.string() + ": " + std::to_string(pending.size()) +
                  " changes could not be saved there; wrote their " + std::to_string(changes.values.size()) +
                  " values to " + target.string());
    } catch (const std::exception& error) {
        log.Write("Preferences store " + file.string() + ": " + std::to_string(pending.size()) +
                  " changes could not be saved there, nor to " + target.string() + " (" + Reason(error) + ")");
    }
}

// Oldest file first, so a key's newest value wins; the files go once the store holds them.
void SqlitePreferencesStore::TakeBackUnsaved() {
    const std::vector<std::filesystem::path> files = UnsavedFilesBeside(file);
    if (files.empty()) return;
    std::string names;
    for (const std::filesystem::path& unsaved : files) {
        UnsavedChanges changes = ReadUnsavedFile(unsaved);
        for (auto& [key, value] : changes.values) Set(key, std::move(value));
        for (const std::string& key : changes.deleted) DeleteKey(key);
        names += (names.empty() ? "" : ", ") + unsaved.string();
    }
    std::size_t pictures = 0, settings = 0;
    for (const auto& [key, value] : pending)
        if (value) (std::holds_alternative<std::string>(*value) ? pictures : settings) += 1;
    Save();
    if (savesFailing) return;
    WaitForCheckpoint();
    for (const std::filesystem::path& unsaved : files) RemoveStoreFile(unsaved);
    log.Write("Preferences store " + file.string() + ": took back " + CountOf(pictures, "picture") + " and " +
              CountOf(settings, "setting") + " that an earlier run could not save, from " + names);
    notesForParent.push_back(CountOf(pictures, "picture") + " and " + CountOf(settings, "setting") +
                             " could not be saved when Crayvelle last ran. They were kept aside in " + names +
                             ", and are back now.");
}

std::vector<std::string> SqlitePreferencesStore::PendingKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : pending) keys.push_back(key);
    return keys;
}

}  // namespace crayvelle
