#include "app/desktop/DesktopBackend.h"

#include "backends/desktop/DataDirectory.h"
#include "backends/desktop/DesktopFileSystem.h"
#include "backends/desktop/DesktopGallery.h"
#include "backends/desktop/DesktopShare.h"
#include "backends/image_codecs/JpegDecoder.h"
#include "backends/image_codecs/JpegEncoder.h"
#include "backends/image_codecs/PngTextureLoader.h"

namespace crayvelle {

namespace {

struct DesktopServices : BackendServices {
    DesktopServices(const DataDirectory& dataDirectory, Log& log, AudioService* speakers_)
        : pngTextures(log), dataFiles(dataDirectory, log), desktopGallery(dataDirectory, log),
          desktopShare(dataDirectory, log) {
        textures = &pngTextures;
        speakers = speakers_;
        files = &dataFiles;
        jpeg = &jpegEncoder;
        jpegDecoder = &jpegReader;
        gallery = &desktopGallery;
        share = &desktopShare;
    }

    PngTextureLoader pngTextures;
    DesktopFileSystem dataFiles;
    JpegEncoder jpegEncoder;
    JpegDecoder jpegReader;
    DesktopGallery desktopGallery;
    DesktopShare desktopShare;
};

}  // namespace

BackendTable DesktopBackend(AudioService* speakers) {
    return [speakers](const DataDirectory& dataDirectory, Log& log) {
        return std::make_unique<DesktopServices>(dataDirectory, log, speakers);
    };
}

}  // namespace crayvelle
