#include <string>

#include "canvas/ColoringBookCanvas.h"
#include "canvas/Base64.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"

namespace crayvelle {

namespace {

// A damaged entry opens the picture white; the entry stays as it is until the next home press.
std::optional<Bytes> RejectEntry(Log* log, const std::string& key, const std::string& problem) {
    if (log) log->Write("Saved picture \"" + key + "\" " + problem + "; opening a white canvas");
    return std::nullopt;
}

}  // namespace

std::optional<Bytes> ColoringBookCanvas::LoadImage(const std::string& key) {
    if (!preferences->HasKey(key)) return std::nullopt;
    std::optional<Bytes> bytes = DecodeBase64(preferences->GetString(key));
    if (!bytes) return RejectEntry(log, key, "is not valid Base64");
    const std::size_t expected = 4 * static_cast<std::size_t>(texWidth) * texHeight;
    if (bytes->size() != expected)
        return RejectEntry(log, key,
                           "holds " + std::to_string(bytes->size()) + " bytes, expected " + std::to_string(expected));
    return bytes;
}

void ColoringBookCanvas::SaveImage(const std::string& key) {
    preferences->SetString(key, EncodeBase64(pixels));
    preferences->Save();
}

}  // namespace crayvelle
