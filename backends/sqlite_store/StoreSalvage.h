#pragma once
#include <filesystem>

#include "backends/sqlite_store/PrefsTable.h"

namespace crayvelle {

struct SalvagedRows {
    // By key; where a key appears more than once, the most recently inserted row.
    PrefsRows rows;
    // Rows known to exist that could not be read.
    int unreadable = 0;
};

// Reads, row by row, every row of prefs that can still be read from a damaged or mismatched
// store file, opened for reading only. Values the store cannot hold (BLOB, NULL, integers
// beyond 32 bits) are left behind without counting as unreadable. A damaged file header is
// rebuilt, on a copy, so the pages behind it are read.
SalvagedRows SalvageRows(const std::filesystem::path& file);

}  // namespace crayvelle
