#include "backends/web/DownloadExport.h"

#include <emscripten.h>

namespace crayvelle {

namespace {

// clang-format off
// 0 when the browser refused to make the file (out of memory, say), with its reason on the console.
EM_JS(int, OfferBytes, (const std::uint8_t* bytes, int size, const char* nameText, const char* typeText), {
    try {
        const name = UTF8ToString(nameText);
        const file = new File([HEAPU8.slice(bytes, bytes + size)], name, {type: UTF8ToString(typeText)});
        Module.crayvelleOffer(file, "crayvelle-export");
        return 1;
    } catch (error) {
        console.warn("Export: " + error);
        return 0;
    }
});
// clang-format on

// The kinds of file the corner exports: the zip of every picture and a replay's video.
const char* MediaType(const std::string& name) {
    if (name.ends_with(".webp")) return "image/webp";
    if (name.ends_with(".zip")) return "application/zip";
    return "application/octet-stream";
}

}  // namespace

bool DownloadExport::Export(const std::string& name, std::span<const std::uint8_t> bytes) {
    if (!OfferBytes(bytes.data(), static_cast<int>(bytes.size()), name.c_str(), MediaType(name))) {
        log.Write("Export: the browser could not make the download " + name);
        return false;
    }
    log.Write("Export: offered " + name + " as a download");
    lastWritten = "Downloaded as " + name;
    return true;
}

}  // namespace crayvelle
