#pragma once
#include <string>

#include "platform/FileSystem.h"

namespace crayvelle {

// Hands every JPEG the app saves in its data folder (where it stays, for the gallery) on to the parent: the share sheet where
// the browser has the Web Share API for files, else a download. The page also gets a
// "crayvelle-picture" event with the file. Everything else is written as the files below do.
class PictureOffer : public FileSystem {
public:
    explicit PictureOffer(FileSystem& files) : files(files) {}
    std::string TemporaryCachePath() const override { return files.TemporaryCachePath(); }
    std::string PersistentDataPath() const override { return files.PersistentDataPath(); }
    bool WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) override;
    bool RemoveFile(const std::string& path) override { return files.RemoveFile(path); }
    bool Exists(const std::string& path) const override { return files.Exists(path); }
    std::string FormatLocalDate(const std::string& pattern) const override { return files.FormatLocalDate(pattern); }
    std::vector<std::string> FileNamesIn(const std::string& folder) const override { return files.FileNamesIn(folder); }
    std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path) const override {
        return files.ReadAllBytes(path);
    }

private:
    FileSystem& files;
};

}  // namespace crayvelle
