/*
 * Does the app's file work on the local disk and turns failures to write, remove or read a file
 * into a return value and a log line. The folder paths are copied as strings at construction, so
 * the DataDirectory need not outlive this object, but the Log must. Dates are built from a clock
 * passed in, which lets a caller fix the time.
 */
#include "backends/desktop/DesktopFileSystem.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "support/FileBytes.h"

namespace crayvelle {

namespace {

// Adds zeros on the left and never cuts: 7 in two digits gives 07, while 2024 in two digits stays
// 2024.
std::string Padded(int value, std::size_t digits) {
    std::string text = std::to_string(value);
    return text.size() < digits ? std::string(digits - text.size(), '0') + text : text;
}

// The number a run of one pattern letter stands for, or nothing when the run is literal text.
std::optional<std::string> Field(char letter, std::size_t run, const LocalDateTime& t) {
    if (letter == 'y' && run == 4) return Padded(t.year, 4);
    // The remainder is padded again, so 2005 gives 5 and then 05.
    if (letter == 'y' && run == 2) return Padded(t.year % 100, 2);
    if (run != 2) return std::nullopt;
    // Case matters: MM is the month and mm the minute.
    switch (letter) {
        case 'M': return Padded(t.month, 2);
        case 'd': return Padded(t.day, 2);
        case 'H': return Padded(t.hour, 2);
        case 'm': return Padded(t.minute, 2);
        case 's': return Padded(t.second, 2);
        default: return std::nullopt;
    }
}

}  // namespace

LocalDateTime CurrentLocalDateTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct, where plain localtime would hand out a buffer shared by the
    // whole process.
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

DesktopFileSystem::DesktopFileSystem(const DataDirectory& dataDirectory, Log& log_, LocalClock clock_)
    : cachePath(dataDirectory.TemporaryCachePath().string()),
      dataPath(dataDirectory.PersistentDataPath().string()),
      log(log_),
      clock(std::move(clock_)) {}

bool DesktopFileSystem::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    try {
        WriteFileBytes(path, bytes);
        return true;
    } catch (const std::system_error& error) {
        log.Write(error.what());
        return false;
    }
}

bool DesktopFileSystem::RemoveFile(const std::string& path) {
    std::error_code error;
    // A missing file also gives false but leaves the error code clear, which is how the log line
    // tells the two cases apart.
    if (std::filesystem::remove(path, error)) return true;
    log.Write("Files: cannot remove " + path + ": " + (error ? error.message() : "there is no such file"));
    return false;
}

// A path that cannot be looked at counts as taken, so nothing is written over what may be there.
bool DesktopFileSystem::Exists(const std::string& path) const {
    std::error_code error;
    // Looks at the link itself and does not follow it, so a link whose target is gone still counts
    // as taken.
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

std::vector<std::string> DesktopFileSystem::FileNamesIn(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened gives an iterator already at its end, so the result is an
    // empty list.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error)) names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting gives callers the same order on each run.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::vector<std::uint8_t>> DesktopFileSystem::ReadAllBytes(const std::string& path) const {
    try {
        return ReadFileBytes(path);
    } catch (const std::system_error& error) {
        log.Write(error.what());
        return std::nullopt;
    }
}

std::string DesktopFileSystem::FormatLocalDate(const std::string& pattern) const {
    // Read once, so the fields belong to one moment even if the second or the day turns meanwhile.
    const LocalDateTime now = clock();
    std::string text;
    // Each pass takes the longest run of one character: yyyy-MM-dd splits into yyyy, -, MM, - and
    // dd. A run that Field does not know is copied unchanged.
    for (std::size_t i = 0; i < pattern.size();) {
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == pattern[i]) ++run;
        text += Field(pattern[i], run, now).value_or(pattern.substr(i, run));
        i += run;
    }
    return text;
}

}  // namespace crayvelle
