/*
 * Passes file calls through and, after a successful write of a picture, offers that file to the
 * page.
 */
#include "backends/web/PictureOffer.h"

#include <emscripten.h>

#include <filesystem>

namespace crayvelle {

namespace {

// clang-format off
EM_JS(void, OfferFile, (const char* pathText, const char* nameText), {
    const file = new File([FS.readFile(UTF8ToString(pathText))], UTF8ToString(nameText), {type: "image/jpeg"});
    Module.crayvelleOffer(file, "crayvelle-picture");
});
// clang-format on

bool IsPictureIn(const std::filesystem::path& file, const std::filesystem::path& folder) {
    // For the folder /data, /data/a.jpg counts, but /data/old/a.jpg and /data/a.JPG do not.
    return file.parent_path() == folder && file.extension() == ".jpg";
}

}  // namespace

bool PictureOffer::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (!files.WriteAllBytes(path, bytes)) return false;
    const std::filesystem::path file(path);
    // OfferFile reads the file back by its path, so the write must come first.
    if (IsPictureIn(file, files.PersistentDataPath())) OfferFile(path.c_str(), file.filename().c_str());
    return true;
}

}  // namespace crayvelle
