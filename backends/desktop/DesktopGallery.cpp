/*
 * Saves an image by checking both names, making the album's folder and writing the file, with a
 * log line for either outcome.
 */
#include "backends/desktop/DesktopGallery.h"

#include <system_error>

#include "platform/FileNames.h"
#include "support/FileBytes.h"

namespace crayvelle {

DesktopGallery::DesktopGallery(const DataDirectory& dataDirectory, Log& log_)
    : galleryPath(dataDirectory.GalleryPath()), log(log_) {}

bool DesktopGallery::SaveImage(std::span<const std::uint8_t> bytes, const std::string& album,
                               const std::string& fileName) {
    // Must come before the names are joined to galleryPath, since joining an absolute path would
    // replace the folder altogether.
    if (!IsPlainFileName(album) || !IsPlainFileName(fileName)) {
        log.Write("Gallery: refused an album or file name that is not a plain name");
        return false;
    }
    try {
        // An album that already exists is no error. A failure throws filesystem_error, a kind of
        // system_error, so the catch below covers it.
        std::filesystem::create_directories(galleryPath / album);
        WriteFileBytes(galleryPath / album / fileName, bytes);
    } catch (const std::system_error& error) {
        log.Write(std::string("Gallery: ") + error.what());
        return false;
    }
    log.Write("Gallery: saved " + album + "/" + fileName);
    return true;
}

}  // namespace crayvelle
