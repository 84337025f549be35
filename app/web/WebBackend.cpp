/*
 * Assembles a page's services in one object: the members do the work, and the base's pointers, set
 * once the members exist, tell the app where to find them. Picture files pass through the offer,
 * which stands in front of the plain file system. Services not set here stay as the base leaves
 * them.
 */
#include "app/web/WebBackend.h"

#include <optional>

#include "backends/desktop/DataDirectory.h"
#include "backends/desktop/DesktopFileSystem.h"
#include "backends/stb_codec/StbImageCodec.h"
#include "backends/web/DownloadExport.h"
#include "backends/web/IndexedDbPreferences.h"
#include "backends/web/PagePrinter.h"
#include "backends/web/PictureOffer.h"
#include "backends/web/WebAudio.h"
#include "backends/webp_video/WebpAnimationEncoder.h"

namespace crayvelle {

namespace {

struct WebServices : BackendServices {
    WebServices(const DataDirectory& dataDirectory, Log& log)
        : stbTextures(log), dataFiles(dataDirectory, log), offer(dataFiles), downloads(log), pagePrinter(log) {
        textures = &stbTextures;
        speakers = &webAudio;
        files = &offer;
        jpeg = &stbJpeg;
        jpegDecoder = &stbJpegReader;
        png = &stbPng;
        exports = &downloads;
        printer = &pagePrinter;
        animations = [] { return std::make_unique<WebpAnimationEncoder>(); };
    }

    // Wraps the given store and returns the wrapper, which lives in this object. A second call
    // destroys the first wrapper, so a reference from an earlier call must not be used after it.
    PreferencesStore& Preferences(PreferencesStore& store) override { return kept.emplace(store); }

    StbTextureLoader stbTextures;
    WebAudio webAudio;
    // Must stay declared before offer, whose constructor takes it: members are built in the order
    // of their declaration.
    DesktopFileSystem dataFiles;
    PictureOffer offer;
    StbJpegEncoder stbJpeg;
    StbJpegDecoder stbJpegReader;
    StbPngEncoder stbPng;
    DownloadExport downloads;
    PagePrinter pagePrinter;
    std::optional<IndexedDbPreferences> kept;
};

}  // namespace

BackendTable WebBackend() {
    return [](const DataDirectory& dataDirectory, Log& log, MainThreadQueue&) {
        return std::make_unique<WebServices>(dataDirectory, log);
    };
}

}  // namespace crayvelle
