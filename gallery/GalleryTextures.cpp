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

void Write(Log* log, const std::string& line) {
    if (log) log->Write(line);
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
    if (!services.jpegDecoder) {
        Write(services.log, "Gallery: no JPEG decoder to show " + picture.key + "; " + kLeftOut);
        return nullptr;
    }
    std::optional<std::vector<std::uint8_t>> bytes =
        services.files->ReadAllBytes(services.files->PersistentDataPath() + "/" + picture.key);
    if (!bytes) {
        Write(services.log, "Gallery: cannot read " + picture.key + "; " + kLeftOut);
        return nullptr;
    }
    try {
        return std::make_shared<Texture>(services.jpegDecoder->Decode(*bytes, picture.key));
    } catch (const ImageError& error) {
        Write(services.log, std::string("Gallery: ") + error.what() + "; " + kLeftOut);
        return nullptr;
    }
}

}  // namespace crayvelle
