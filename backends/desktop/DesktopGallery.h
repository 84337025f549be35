#pragma once
#include "platform/GalleryService.h"
#include "platform/Log.h"
#include "backends/desktop/DataDirectory.h"

namespace crayvelle {

// The gallery of a desktop run: each image is copied to gallery/<album>/<file> in the data
// directory. Album and file must be plain names, so nothing lands outside that folder.
class DesktopGallery : public GalleryService {
public:
    DesktopGallery(const DataDirectory& dataDirectory, Log& log);

    // False, with the reason in the log, for a name that is not plain or a file that cannot be written.
    bool SaveImage(std::span<const std::uint8_t> bytes, const std::string& album, const std::string& fileName) override;

private:
    std::filesystem::path galleryPath;
    Log& log;
};

}  // namespace crayvelle
