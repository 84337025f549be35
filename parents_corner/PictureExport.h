#pragma once
#include <string>
#include <vector>

#include "gallery/ChildPictures.h"
#include "platform/Services.h"
#include "support/StoredZip.h"

namespace crayvelle {

// The name of the picture's file in the export: "<key>.png" for a picture in progress
// ("ColoringList3.png"), "Camera<n>_<dd-MM-yy>.png" for a camera picture.
std::string ExportName(const GalleryPicture& picture);

// One PNG per picture the child has, newest first, each the picture alone at its full size; one
// that cannot be read is left out with a log line.
std::vector<ZipEntry> PictureFiles(const Services& services, const PictureSources& sources);

}  // namespace crayvelle
