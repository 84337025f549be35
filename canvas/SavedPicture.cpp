#include <string>
#include <utility>

#include "canvas/Base64.h"
#include "canvas/ColoringBookCanvas.h"
#include "canvas/PaintLog.h"
#include "canvas/PictureStamps.h"
#include "canvas/PictureThumbnail.h"
#include "canvas/SavedPictureEntry.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"

namespace crayvelle {

namespace {

void TakeBackRecoveryLog(PreferencesStore& preferences, const std::string& key) {
    if (const std::string copyLog = PaintLogKey(RecoveryKey(key)); preferences.HasKey(copyLog)) {
        preferences.SetString(PaintLogKey(key), preferences.GetString(copyLog));
        preferences.DeleteKey(copyLog);
    }
}

// A recovery copy is what the child last saw before a run ended unseen: it becomes the entry,
// as a close would have stored it, so no later way out of the visit loses it. Its paint log,
// written with it, ends at it.
void TakeBackRecoveryCopy(PreferencesStore& preferences, Log* log, const std::string& key, const Bytes& copy,
                          std::int32_t width, std::int32_t height) {
    const std::string text = preferences.GetString(RecoveryKey(key));
    preferences.SetString(key, text);
    StorePictureThumbnail(preferences, key, copy, width, height, text);
    preferences.DeleteKey(RecoveryKey(key));
    TakeBackRecoveryLog(preferences, key);
    preferences.Save();
    if (log) log->Write("Saved picture \"" + key + "\" continues from its recovery copy");
}

// Someone may still get the picture back from it.
void KeepAside(PreferencesStore& preferences, Log* log, const std::string& key) {
    const std::string text = preferences.GetString(key);
    if (text.empty()) return;
    const std::string aside = UnreadableKey(preferences, key);
    preferences.SetString(aside, text);
    if (log) log->Write("Saved picture \"" + key + "\" could not be opened; kept it as \"" + aside + "\" before storing the new one");
}

}  // namespace

// A damaged entry opens the picture white; the entry stays as it is until the next home press,
// which keeps it aside.
std::optional<Bytes> ColoringBookCanvas::LoadImage(const std::string& key) {
    if (std::optional<Bytes> copy =
            ReadSavedPicture(*preferences, log, RecoveryKey(key), texWidth, texHeight, "using the stored picture")) {
        if (!keepsStoreAsIs) TakeBackRecoveryCopy(*preferences, log, key, *copy, texWidth, texHeight);
        return copy;
    }
    std::optional<Bytes> saved = ReadSavedPicture(*preferences, log, key, texWidth, texHeight, "opening a white canvas");
    entryUnusable = !saved && preferences->HasKey(key);
    return saved;
}

void ColoringBookCanvas::SaveImage(const std::string& key) {
    if (std::exchange(entryUnusable, false)) KeepAside(*preferences, log, key);
    const std::string entry = EncodeBase64(pixels);
    preferences->SetString(key, entry);
    StorePictureThumbnail(*preferences, key, pixels, texWidth, texHeight, entry);
    StampPicture(*preferences, key);
    preferences->Save();
}

}  // namespace crayvelle
