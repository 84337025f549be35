/*
 * Builds the set of desktop services that the app plugs into its engine: file access, image
 * codecs, gallery, share, export, printing and video encoding. DesktopBackend only returns a
 * factory; the services come into being when that factory is called with the data directory, log
 * and main-thread queue. One DesktopServices object then owns them and fills the inherited table
 * with pointers to its own members.
 */
#include "app/desktop/DesktopBackend.h"

#include <filesystem>

#include "backends/cups_print/CupsPrinter.h"
#include "backends/desktop/DataDirectory.h"
#include "backends/desktop/DesktopFileSystem.h"
#include "backends/desktop/DesktopGallery.h"
#include "backends/desktop/DesktopShare.h"
#include "backends/desktop/PicturesFolderExport.h"
#include "backends/image_codecs/JpegDecoder.h"
#include "backends/image_codecs/JpegEncoder.h"
#include "backends/image_codecs/PngCodec.h"
#include "backends/image_codecs/PngTextureLoader.h"
#include "backends/webp_video/WebpAnimationEncoder.h"
#include "support/PrintingThread.h"

namespace crayvelle {

namespace {

// Read at each print, so a paper changed in the system's settings counts at once.
Paper DesktopPaper() { return SystemPaper(ProcessEnvironment()("PAPERSIZE"), "/etc/papersize"); }

// $TMPDIR when it names a folder; a wrong one must not stop the start.
std::filesystem::path TemporaryFolder() {
    // With an error code the lookup reports a bad folder here instead of throwing; /tmp then takes
    // its place.
    std::error_code wrong;
    std::filesystem::path folder = std::filesystem::temp_directory_path(wrong);
    return wrong ? std::filesystem::path("/tmp") : folder;
}

// A printer of its own for each print, logging into the print's log: lp may outlive the app.
PrintingThread::BlockingPrint CupsPrint() {
    // The temporary folder is looked up once, when this function is made, not at each print.
    return [folder = TemporaryFolder()](const PrintJob& job, Log& log) {
        return CupsPrinter(log, folder, DesktopPaper).Print(job.rgba, job.width, job.height, job.title);
    };
}

// The pointers set in the constructor aim into this same object, so a copy would still point at
// the original's members.
struct DesktopServices : BackendServices {
    DesktopServices(const DataDirectory& dataDirectory, Log& log, MainThreadQueue& mainThread, AudioService* speakers_,
                    const std::optional<std::filesystem::path>& exportFolder)
        : pngTextures(log), dataFiles(dataDirectory, log), desktopGallery(dataDirectory, log),
          desktopShare(dataDirectory, log), picturesFolder(exportFolder, log), cupsPrinting(CupsPrint(), mainThread, log) {
        textures = &pngTextures;
        speakers = speakers_;
        files = &dataFiles;
        jpeg = &jpegEncoder;
        jpegDecoder = &jpegReader;
        png = &pngCodec;
        exports = &picturesFolder;
        gallery = &desktopGallery;
        share = &desktopShare;
        printer = &cupsPrinting;
        animations = [] { return std::make_unique<WebpAnimationEncoder>(); };
    }

    PngTextureLoader pngTextures;
    DesktopFileSystem dataFiles;
    JpegEncoder jpegEncoder;
    JpegDecoder jpegReader;
    DesktopGallery desktopGallery;
    DesktopShare desktopShare;
    PngCodec pngCodec;
    PicturesFolderExport picturesFolder;
    PrintingThread cupsPrinting;
};

}  // namespace

BackendTable DesktopBackend(AudioService* speakers, std::optional<std::filesystem::path> exportFolder) {
    // speakers and exportFolder are copied into the factory, but speakers stays a bare pointer, so
    // the device must outlive the services built here.
    return [speakers, exportFolder](const DataDirectory& dataDirectory, Log& log, MainThreadQueue& mainThread) {
        return std::make_unique<DesktopServices>(dataDirectory, log, mainThread, speakers, exportFolder);
    };
}

}  // namespace crayvelle
