#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "platform/Texture.h"
#include "support/StoredZip.h"

namespace crayvelle {

// A picture list of the main screen: its items' saved pictures are stored under key + index.
// A colouring page's item shows its outline over the canvas (and has the outline's size); a
// blank canvas has no outline and the canvas size.
struct PictureList {
    std::string key;
    std::vector<TexturePtr> outlines;
    int blankCount = 0;
    int blankWidth = 1024;
    int blankHeight = 576;
};

// One PNG per picture that has an entry, named "<key><index>.png"; a damaged entry is left
// out with a log line.
std::vector<ZipEntry> PictureFiles(const Services& services, const std::vector<PictureList>& lists);

}  // namespace crayvelle
