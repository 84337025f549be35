/*
 * Stands in for the file system with a map from full path to contents, which tests can fill and
 * inspect directly. Folders exist only as path prefixes.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace crayvelle::test {

// Files in memory, on a fixed local date (day 05 of month 11 of year 21).
class MemoryFiles : public FileSystem {
public:
    std::string TemporaryCachePath() const override { return "/cache"; }
    std::string PersistentDataPath() const override { return "/data"; }
    bool WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) override {
        if (failWrites) return false;
        // Copies the bytes, replacing what the path held before.
        written[path].assign(bytes.begin(), bytes.end());
        return true;
    }
    bool Exists(const std::string& path) const override { return written.contains(path); }
    std::vector<std::string> FileNamesIn(const std::string& folder) const override {
        std::vector<std::string> names;
        // Matches by prefix, so "/data/a/b.png" is listed under "/data" as "a/b.png". Names come
        // in the map's sorted order.
        for (const auto& [path, bytes] : written)
            if (path.starts_with(folder + "/")) names.push_back(path.substr(folder.size() + 1));
        return names;
    }
    bool RemoveFile(const std::string& path) override {
        if (failWrites) return false;
        // False when there was no such file.
        return written.erase(path) == 1;
    }
    std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path) const override {
        auto file = written.find(path);
        // An empty file gives an empty vector, a missing one gives nothing.
        return file == written.end() ? std::nullopt : std::optional(file->second);
    }
    std::string FormatLocalDate(const std::string& pattern) const override {
        // Any other pattern comes back inside the text, so a failed comparison shows it.
        return pattern == "dd-MM-yy" ? "05-11-21" : "unexpected pattern " + pattern;
    }

    // Refuses every write and removal.
    bool failWrites = false;
    std::map<std::string, std::vector<std::uint8_t>> written;
};

}  // namespace crayvelle::test
