// Which pictures the child has: the store's entries of the colouring pages and canvases, and the
// camera's files in the data folder.
#include "canvas/PictureStamps.h"
#include "engine/ControllerHost.h"
#include "gallery/GalleryManager.h"
#include "platform/FileSystem.h"
#include "platform/PreferencesStore.h"

namespace crayvelle {

// Reaches the services through host, so host must be set first. Camera pictures go in ahead of
// those in progress, and the stable sort keeps that order where stamp and number are both equal.
std::vector<GalleryPicture> GalleryManager::FindPictures() const {
    std::vector<GalleryPicture> found = CameraPictures();
    std::vector<GalleryPicture> inProgress = PicturesInProgress();
    found.insert(found.end(), inProgress.begin(), inProgress.end());
    return NewestFirst(std::move(found));
}

std::vector<GalleryPicture> GalleryManager::PicturesInProgress() const {
    const PreferencesStore& preferences = *host->GetServices().preferences;
    std::vector<GalleryPicture> found;
    const auto add = [&](const std::string& key, int maskTexIndex) {
        if (preferences.HasKey(key))
            found.push_back({GalleryPicture::Kind::InProgress, key, maskTexIndex, PictureStamp(preferences, key)});
    };
    // Pages come before canvases and the index rises within each, which is the order that equal
    // stamps keep. Page 3 with the prefix ColoringList asks for ColoringList3 and carries 3 as its
    // maskTexIndex.
    for (int page = 0; page < static_cast<int>(coloringPages.size()); ++page) add(coloringPrefix + std::to_string(page), page);
    for (int canvas = 0; canvas < canvasCount; ++canvas) add(canvasPrefix + std::to_string(canvas), -1);
    return found;
}

std::vector<GalleryPicture> GalleryManager::CameraPictures() const {
    const Services& services = host->GetServices();
    std::vector<GalleryPicture> found;
    // No file system means no camera pictures, not an error.
    if (!services.files) return found;
    for (const std::string& name : services.files->FileNamesIn(services.files->PersistentDataPath()))
        if (std::optional<int> number = CameraPictureNumber(name, cameraFileName)) {
            // The number, not the file name, makes the stamp's key. Pictures never stamped share 0
            // and are then ordered by number.
            int stamp = PictureStamp(*services.preferences, CameraPictureKey(cameraFileName, *number));
            found.push_back({GalleryPicture::Kind::Camera, name, -1, stamp, *number});
        }
    return found;
}

}  // namespace crayvelle
