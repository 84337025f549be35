// Each picture as the gallery shows it: a picture in progress with its outline, as the painting
// screen shows it; a camera picture decoded from its file. One that cannot be read is left out
// with a log line naming it, and stays as it is.
#include <memory>

#include "canvas/SavedPictureEntry.h"
#include "engine/ControllerHost.h"
#include "gallery/GalleryManager.h"
#include "platform/FileSystem.h"
#include "platform/ImageCodec.h"
#include "platform/Log.h"
#include "support/OutlinedPicture.h"

namespace crayvelle {

namespace {
constexpr const char* kLeftOut = "it is left out of the gallery";

TexturePtr LeftOut(Log* log, const std::string& why) {
    if (log) log->Write("Gallery: " + why + "; " + kLeftOut);
    return nullptr;
}
}  // namespace

TexturePtr GalleryManager::PictureTexture(const GalleryPicture& picture) const {
    return picture.kind == GalleryPicture::Kind::Camera ? CameraTexture(picture) : InProgressTexture(picture);
}

TexturePtr GalleryManager::InProgressTexture(const GalleryPicture& picture) const {
    const Services& services = host->GetServices();
    const Texture* outline = picture.maskTexIndex >= 0 ? coloringPages[picture.maskTexIndex].get() : nullptr;
    const int width = outline ? outline->Width() : canvasWidth;
    const int height = outline ? outline->Height() : canvasHeight;
    std::optional<std::vector<std::uint8_t>> canvas =
        ReadSavedPicture(*services.preferences, services.log, picture.key, width, height, kLeftOut);
    if (!canvas) return nullptr;
    return std::make_shared<Texture>(OutlinedPicture(*canvas, width, height, outline));
}

TexturePtr GalleryManager::CameraTexture(const GalleryPicture& picture) const {
    const Services& services = host->GetServices();
    std::optional<std::vector<std::uint8_t>> bytes =
        services.files->ReadAllBytes(services.files->PersistentDataPath() + "/" + picture.key);
    if (!bytes) return LeftOut(services.log, "cannot read " + picture.key);
    if (!services.jpegDecoder) return LeftOut(services.log, "no JPEG decoder to show " + picture.key);
    try {
        return std::make_shared<Texture>(services.jpegDecoder->Decode(*bytes, picture.key));
    } catch (const ImageError& error) {
        return LeftOut(services.log, error.what());
    }
}

}  // namespace crayvelle
