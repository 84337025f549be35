#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "canvas/PaintLog.h"

namespace crayvelle {

class Log;
class PreferencesStore;

// The whole log stored under logKey, or none.
std::optional<PaintLog> StoredPaintLog(const PreferencesStore& preferences, const std::string& logKey);

// One log line naming the picture whose log is not offered, and why.
void LogNoReplay(Log* log, const std::string& key, const std::string& why);

// The log of the picture under key, as opening it would find it (the recovery copy's when there
// is one), when it decodes and ends at the latest picture, whose HashPixels is given (as its
// thumbnail keeps it); otherwise none, and a log line that names the picture when a log was there.
std::optional<PaintLog> ReplayableLog(const PreferencesStore& preferences, Log* log, const std::string& key,
                                      std::uint64_t latestPixelHash);
// The same, reading the picture at the size the log's first visit gives.
std::optional<PaintLog> ReplayableLog(const PreferencesStore& preferences, Log* log, const std::string& key);

}  // namespace crayvelle
