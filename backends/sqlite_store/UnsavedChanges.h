#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "backends/sqlite_store/PrefsTable.h"

namespace crayvelle {

// What a run could not save, kept beside its store as prefs.sqlite3.unsaved-<UTC time>: a store
// file of the same form for the values written, and a table deleted(key) for the keys deleted.
struct UnsavedChanges {
    PrefsRows values;
    std::vector<std::string> deleted;
};

// Writes the file in one transaction. On failure (a full disk) it removes what it began, so no
// empty or partial file is left, and throws.
void WriteUnsavedFile(const std::filesystem::path& file, const UnsavedChanges& changes);

// Reads the file back; a damaged one gives what can still be read.
UnsavedChanges ReadUnsavedFile(const std::filesystem::path& file);

// The unsaved files beside store, oldest first.
std::vector<std::filesystem::path> UnsavedFilesBeside(const std::filesystem::path& store);

// Removes a store file and the files SQLite keeps beside it.
void RemoveStoreFile(const std::filesystem::path& file);

}  // namespace crayvelle
