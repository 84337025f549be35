#include "app/desktop/DesktopBackend.h"

#include "backends/desktop/DataDirectory.h"
#include "backends/desktop/DesktopFileSystem.h"
#include "backends/desktop/DesktopGallery.h"
#include "backends/desktop/DesktopShare.h"
#include "backends/desktop/PicturesFolderExport.h"
#include "backends/image_codecs/JpegDecoder.h"
#include "backends/image_codecs/JpegEncoder.h"
#include "backends/image_codecs/PngCodec.h"
#include "backends/image_codecs/PngTextureLoader.h"

namespace crayvelle {

namespace {

struct DesktopServices : BackendServices {
    DesktopServices(const DataDirectory& dataDirectory, Log& log, AudioService* speakers_,
                    const std::optional<std::filesystem::path>& exportFolder)
        : pngTextures(log), dataFiles(dataDirectory, log), desktopGallery(dataDirectory, log),
          desktopShare(dataDirectory, log), picturesFolder(exportFolder, log) {
        textures = &pngTextures;
        speakers = speakers_;
        files = &dataFiles;
        jpeg = &jpegEncoder;
        jpegDecoder = &jpegReader;
        png = &pngCodec;
        exports = &picturesFolder;
        gallery = &desktopGallery;
        share = &desktopShare;
    }

    PngTextureLoader pngTextures;
    DesktopFileSystem dataFiles;
    JpegEncoder jpegEncoder;
    JpegDecoder jpegReader;
    DesktopGallery desktopGallery;
    DesktopShare desktopShare;
    PngCodec pngCodec;
    PicturesFolderExport picturesFolder;
};

}  // namespace

BackendTable DesktopBackend(AudioService* speakers, std::optional<std::filesystem::path> exportFolder) {
    return [speakers, exportFolder](const DataDirectory& dataDirectory, Log& log) {
        return std::make_unique<DesktopServices>(dataDirectory, log, speakers, exportFolder);
    };
}

}  // namespace crayvelle
