#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gallery/GalleryPicture.h"
#include "platform/Services.h"
#include "support/KeptValue.h"

namespace crayvelle {

// A picture the parents took away, kept whole in memory so that it can be put back exactly
// until the corner is left.
struct RemovedPicture {
    GalleryPicture picture;
    std::vector<KeptValue> values;
    // A camera picture's file.
    std::vector<std::uint8_t> file;
};

// What was removed, or why nothing was, in plain words for a parent.
struct Removal {
    std::optional<RemovedPicture> removed;
    std::string problem;
};

// A picture in progress back to white: its entry and every key beside it go. When the store
// cannot keep that, everything is put back as it was.
Removal StartAfresh(const Services& services, const GalleryPicture& picture);
// A camera picture's file and its keys go; when the file cannot be read or removed, nothing does.
Removal DeleteCameraPicture(const Services& services, const std::string& path, const std::string& cameraFileName,
                            const GalleryPicture& picture);
// Puts it back as it was; the problem in plain words when a camera picture's file could not be
// written, and then nothing was put back and it stays kept for another try.
std::optional<std::string> PutBack(const Services& services, const std::string& path, const RemovedPicture& removed);

}  // namespace crayvelle
