/*
 * Reads saved pictures out of the preferences and names the keys kept around them. Every read goes
 * through DecodeSavedPicture, which accepts only Base64 text that yields exactly the bytes of a
 * picture of the given size. The functions here take the preferences as const, so a damaged entry
 * is reported but never altered.
 */
#include "canvas/SavedPictureEntry.h"

#include "canvas/Base64.h"
#include "canvas/PictureStamps.h"
#include "canvas/PictureThumbnail.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"

namespace crayvelle {

std::optional<std::vector<std::uint8_t>> ReadSavedPicture(const PreferencesStore& preferences, Log* log,
                                                          const std::string& key, std::int32_t width,
                                                          std::int32_t height, const std::string& instead) {
    if (!preferences.HasKey(key)) return std::nullopt;
    return DecodeSavedPicture(preferences.GetString(key), log, key, width, height, instead);
}

std::optional<std::vector<std::uint8_t>> DecodeSavedPicture(std::string_view text, Log* log, const std::string& key,
                                                            std::int32_t width, std::int32_t height,
                                                            const std::string& instead) {
    auto reject = [&](const std::string& problem) {
        // A null log only silences the message; the entry is refused all the same.
        if (log) log->Write("Saved picture \"" + key + "\" " + problem + "; " + instead);
        return std::nullopt;
    };
    std::optional<std::vector<std::uint8_t>> bytes = DecodeBase64(text);
    if (!bytes) return reject("is not valid Base64");
    // Four bytes a pixel, widened before multiplying so the product is not formed in 32-bit int:
    // 1024 × 768 expects 3145728 bytes.
    const std::size_t expected = 4 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (bytes->size() != expected)
        return reject("holds " + std::to_string(bytes->size()) + " bytes, expected " + std::to_string(expected));
    return bytes;
}

std::string RecoveryKey(const std::string& key) { return key + ".recovery"; }

std::vector<std::string> PictureKeys(const PreferencesStore& preferences, const std::string& key) {
    std::vector<std::string> keys;
    for (const std::string& candidate : {key, RecoveryKey(key), PictureStampKey(key), ThumbnailKey(key), key + ".log"})
        if (preferences.HasKey(candidate)) keys.push_back(candidate);
    // Follows the same numbering as UnreadableKey, so the two must change together. The walk ends
    // at the first name not held, and entries numbered past a gap are not listed.
    std::string unreadable = key + ".unreadable";
    for (int n = 2; preferences.HasKey(unreadable); ++n) {
        keys.push_back(unreadable);
        unreadable = key + ".unreadable-" + std::to_string(n);
    }
    return keys;
}

std::string UnreadableKey(const PreferencesStore& preferences, const std::string& key) {
    std::string candidate = key + ".unreadable";
    // With "<key>.unreadable" and "<key>.unreadable-2" held, n reaches 3 and "<key>.unreadable-3"
    // is returned. Nothing is reserved: until the caller stores something there, a second call
    // gives the same name.
    for (int n = 2; preferences.HasKey(candidate); ++n) candidate = key + ".unreadable-" + std::to_string(n);
    return candidate;
}

std::optional<std::vector<std::uint8_t>> ReadLatestPicture(const PreferencesStore& preferences, Log* log,
                                                           const std::string& key, std::int32_t width,
                                                           std::int32_t height, const std::string& instead) {
    if (auto copy = ReadSavedPicture(preferences, log, RecoveryKey(key), width, height, "using the stored picture"))
        return copy;
    // Reached when the copy is absent or damaged; a damaged one has by then logged its own line.
    return ReadSavedPicture(preferences, log, key, width, height, instead);
}

}  // namespace crayvelle
