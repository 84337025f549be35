/*
 * Builds a set of services in which each slot set here points to a stub held by the same object,
 * so the stubs live as long as the set does. The table is a function that makes a new set on the
 * heap for each call and uses only the log of what it is given.
 */
#include "app/template/TemplateBackend.h"

#include "backends/template/TemplateServices.h"

namespace crayvelle {

namespace {

// The base's pointers lead into this very object, so a copy would still point at the stubs of the
// one it was copied from.
struct TemplateServices : BackendServices {
    explicit TemplateServices(Log& log)
        : stubTextures(log), stubAudio(log), stubFiles(log), stubJpeg(log), stubJpegReader(log), stubGallery(log), stubShare(log),
          stubPermissions(log), stubAdvertising(log), stubPrinter(log) {
        textures = &stubTextures;
        speakers = &stubAudio;
        files = &stubFiles;
        jpeg = &stubJpeg;
        jpegDecoder = &stubJpegReader;
        gallery = &stubGallery;
        share = &stubShare;
        permissions = &stubPermissions;
        advertising = &stubAdvertising;
        printer = &stubPrinter;
    }

    TemplateTextures stubTextures;
    TemplateAudio stubAudio;
    TemplateFiles stubFiles;
    TemplateJpeg stubJpeg;
    TemplateJpegReader stubJpegReader;
    TemplateGallery stubGallery;
    TemplateShare stubShare;
    TemplatePermissions stubPermissions;
    TemplateAdvertising stubAdvertising;
    TemplatePrinter stubPrinter;
};

}  // namespace

BackendTable TemplateBackend() {
    return [](const DataDirectory&, Log& log, MainThreadQueue&) { return std::make_unique<TemplateServices>(log); };
}

}  // namespace crayvelle
