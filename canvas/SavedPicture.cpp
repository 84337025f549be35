#include <string>

#include "canvas/Base64.h"
#include "canvas/ColoringBookCanvas.h"
#include "canvas/SavedPictureEntry.h"
#include "platform/PreferencesStore.h"

namespace crayvelle {

// A damaged entry opens the picture white; the entry stays as it is until the next home press.
std::optional<Bytes> ColoringBookCanvas::LoadImage(const std::string& key) {
    return ReadSavedPicture(*preferences, log, key, texWidth, texHeight, "opening a white canvas");
}

void ColoringBookCanvas::SaveImage(const std::string& key) {
    preferences->SetString(key, EncodeBase64(pixels));
    preferences->Save();
}

}  // namespace crayvelle
