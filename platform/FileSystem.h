#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace crayvelle {

// The app's folders and the few file operations it needs.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Folders that exist, without a trailing separator; callers join names with "/".
    virtual std::string TemporaryCachePath() const = 0;
    virtual std::string PersistentDataPath() const = 0;
    // Creates or replaces the file. Never throws: false when it cannot be written, with the
    // reason in the platform log, since the app's logic has no error paths of its own.
    virtual bool WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) = 0;
    // Removes the file; false when it cannot, with the reason in the platform log.
    virtual bool RemoveFile(const std::string& path) = 0;
    // True when something (a file, a folder) is at the path, so a new file must not go there.
    virtual bool Exists(const std::string& path) const = 0;
    // The names of the plain files in a folder, sorted; none when it cannot be read.
    virtual std::vector<std::string> FileNamesIn(const std::string& folder) const = 0;
    // The whole file, or none when it cannot be read, with the reason in the platform log.
    virtual std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path) const = 0;
    // The current local date and time by a pattern: "yyyy", "yy", "MM", "dd", "HH", "mm" and
    // "ss" become zero-padded numbers, everything else is copied; "dd-MM-yy" gives "22-12-26".
    virtual std::string FormatLocalDate(const std::string& pattern) const = 0;
};

}  // namespace crayvelle
