// Which pictures the child has, and each as the child sees it.
#include "gallery/ChildPictures.h"

#include <memory>

#include "canvas/PictureStamps.h"
#include "canvas/SavedPictureEntry.h"
#include "engine/ConfigReader.h"
#include "platform/FileSystem.h"
#include "platform/ImageCodec.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "support/OutlinedPicture.h"

namespace crayvelle {

// The struct's own values are passed as the fallbacks, so the defaults are kept in one place, the
// header. A canvasCount of 0 passes, and then no canvas is looked for.
PictureSources ReadPictureSources(ConfigReader& config) {
    PictureSources sources;
    sources.coloringPages = config.Textures("coloringPages");
    sources.coloringPrefix = config.String("coloringPrefix", sources.coloringPrefix);
    sources.canvasPrefix = config.String("canvasPrefix", sources.canvasPrefix);
    sources.canvasCount = config.Int("canvasCount", sources.canvasCount);
    sources.canvasWidth = config.Int("canvasWidth", sources.canvasWidth);
    sources.canvasHeight = config.Int("canvasHeight", sources.canvasHeight);
    sources.cameraFileName = config.String("cameraFileName", sources.cameraFileName);
    if (sources.canvasCount < 0) config.Fail("canvasCount", "must not be negative");
    if (sources.canvasWidth < 1 || sources.canvasHeight < 1) config.Fail("canvasWidth", "the canvas size must be above 0");
    return sources;
}

namespace {

std::vector<GalleryPicture> PicturesInProgress(const PreferencesStore& preferences, const PictureSources& sources) {
    std::vector<GalleryPicture> found;
    const auto add = [&](const std::string& key, int maskTexIndex) {
        if (preferences.HasKey(key))
            found.push_back({GalleryPicture::Kind::InProgress, key, maskTexIndex, PictureStamp(preferences, key)});
    };
    // The page index goes along as maskTexIndex and later picks the outline from coloringPages, so
    // a picture must be shown with the same sources it was found with.
    for (int page = 0; page < static_cast<int>(sources.coloringPages.size()); ++page)
        add(sources.coloringPrefix + std::to_string(page), page);
    // With the default of 6 canvases the keys run from PaintingList0 to PaintingList5; -1 marks
    // them as having no outline.
    for (int canvas = 0; canvas < sources.canvasCount; ++canvas) add(sources.canvasPrefix + std::to_string(canvas), -1);
    return found;
}

std::vector<GalleryPicture> CameraPictures(const Services& services, const std::string& fileName) {
    std::vector<GalleryPicture> found;
    // Without a file system no camera picture is listed, so CameraTexture can use services.files
    // unchecked for a picture found here.
    if (!services.files) return found;
    for (const std::string& name : services.files->FileNamesIn(services.files->PersistentDataPath()))
        if (std::optional<int> number = CameraPictureNumber(name, fileName)) {
            // The stamp is looked up by the picture's number, while the entry keeps the file name
            // as its key, because CameraPicturePath builds the path from it.
            int stamp = PictureStamp(*services.preferences, CameraPictureKey(fileName, *number));
            found.push_back({GalleryPicture::Kind::Camera, name, -1, stamp, *number});
        }
    return found;
}

// Gives back an empty texture so that a caller can log and give up in one return. For the gallery,
// a failed read logs "cannot read", the file name, then "; it is left out of the gallery".
TexturePtr LeftOut(Log* log, const std::string& why, const std::string& instead) {
    if (log) log->Write(why + "; " + instead);
    return nullptr;
}

TexturePtr InProgressTexture(const Services& services, const PictureSources& sources, const GalleryPicture& picture,
                             const std::string& instead) {
    // A colouring page takes its size from its outline, a blank canvas from the configured size.
    // The index is not checked here, so it must be below the number of coloringPages.
    const Texture* outline = picture.maskTexIndex >= 0 ? sources.coloringPages[picture.maskTexIndex].get() : nullptr;
    const int width = outline ? outline->Width() : sources.canvasWidth;
    const int height = outline ? outline->Height() : sources.canvasHeight;
    std::optional<std::vector<std::uint8_t>> canvas =
        ReadSavedPicture(*services.preferences, services.log, picture.key, width, height, instead);
    if (!canvas) return nullptr;
    return std::make_shared<Texture>(OutlinedPicture(*canvas, width, height, outline));
}

TexturePtr CameraTexture(const Services& services, const GalleryPicture& picture, const std::string& instead) {
    std::optional<std::vector<std::uint8_t>> bytes = services.files->ReadAllBytes(CameraPicturePath(services, picture));
    if (!bytes) return LeftOut(services.log, "cannot read " + picture.key, instead);
    if (!services.jpegDecoder) return LeftOut(services.log, "no JPEG decoder to show " + picture.key, instead);
    try {
        return std::make_shared<Texture>(services.jpegDecoder->Decode(*bytes, picture.key));
    } catch (const ImageError& error) {
        // Only an ImageError is turned into a missing picture; any other exception passes on to
        // the caller.
        return LeftOut(services.log, error.what(), instead);
    }
}

}  // namespace

std::vector<GalleryPicture> FindPictures(const Services& services, const PictureSources& sources) {
    // Camera pictures go in first: the sort is stable, so on a full tie of stamp and number they
    // stay ahead of pictures in progress.
    std::vector<GalleryPicture> found = CameraPictures(services, sources.cameraFileName);
    std::vector<GalleryPicture> inProgress = PicturesInProgress(*services.preferences, sources);
    found.insert(found.end(), inProgress.begin(), inProgress.end());
    return NewestFirst(std::move(found));
}

TexturePtr PictureTexture(const Services& services, const PictureSources& sources, const GalleryPicture& picture,
                          const std::string& instead) {
    if (picture.kind == GalleryPicture::Kind::Camera) return CameraTexture(services, picture, instead);
    return InProgressTexture(services, sources, picture, instead);
}

// Meant for camera pictures only, as the key of a picture in progress is a store key, not a file
// name.
std::string CameraPicturePath(const Services& services, const GalleryPicture& picture) {
    return services.files->PersistentDataPath() + "/" + picture.key;
}

}  // namespace crayvelle
