#pragma once
#include <functional>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "backends/desktop/DataDirectory.h"

namespace crayvelle {

// A moment on the local wall clock; month 1 to 12, day 1 to 31.
struct LocalDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

using LocalClock = std::function<LocalDateTime()>;

// Now, in the local time zone.
LocalDateTime CurrentLocalDateTime();

// Files under the data directory: the cache/ and data/ folders.
class DesktopFileSystem : public FileSystem {
public:
    DesktopFileSystem(const DataDirectory& dataDirectory, Log& log, LocalClock clock = CurrentLocalDateTime);

    std::string TemporaryCachePath() const override { return cachePath; }
    std::string PersistentDataPath() const override { return dataPath; }
    bool WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) override;
    bool RemoveFile(const std::string& path) override;
    bool Exists(const std::string& path) const override;
    std::string FormatLocalDate(const std::string& pattern) const override;
    std::vector<std::string> FileNamesIn(const std::string& folder) const override;
    std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path) const override;

private:
    std::string cachePath;
    std::string dataPath;
    Log& log;
    LocalClock clock;
};

}  // namespace crayvelle
