/*
 * Takes a picture's stored values, and a camera picture's file, out of storage while a
 * RemovedPicture holds them for an undo. Both removals take the keys and save first; if that save
 * fails, the values go back and the caller gets a problem text instead. The undo works from the
 * RemovedPicture alone, writing the file before the values.
 */
#include "parents_corner/PictureRemoval.h"

#include "canvas/PictureStamps.h"
#include "canvas/SavedPictureEntry.h"
#include "platform/FileSystem.h"
#include "platform/PreferencesStore.h"

namespace crayvelle {

namespace {

constexpr const char* kStoreFailed = "The app's storage cannot be written just now. Nothing was changed.";

// Saves the store's changes; when it cannot, puts the values back so that nothing changed.
bool SavedOrUndone(PreferencesStore& preferences, const std::vector<KeptValue>& values) {
    preferences.Save();
    if (!preferences.SavesFailing()) return true;
    for (const KeptValue& kept : values) PutBack(preferences, kept);
    // The result is false whether or not this second save gets through.
    preferences.Save();
    return false;
}

}  // namespace

Removal StartAfresh(const Services& services, const GalleryPicture& picture) {
    PreferencesStore& preferences = *services.preferences;
    RemovedPicture removed{picture, TakeKeys(preferences, PictureKeys(preferences, picture.key)), {}};
    if (!SavedOrUndone(preferences, removed.values)) return {std::nullopt, kStoreFailed};
    return {std::move(removed), ""};
}

Removal DeleteCameraPicture(const Services& services, const std::string& path, const std::string& cameraFileName,
                            const GalleryPicture& picture) {
    // Read before anything changes, because these bytes are the only means of undo once the file
    // is gone.
    std::optional<std::vector<std::uint8_t>> file = services.files->ReadAllBytes(path);
    if (!file) return {std::nullopt, "The picture cannot be read, so it was not deleted."};
    PreferencesStore& preferences = *services.preferences;
    // The values sit under a key built from the file name and number, not under picture.key as in
    // StartAfresh.
    const std::string key = CameraPictureKey(cameraFileName, picture.number);
    RemovedPicture removed{picture, TakeKeys(preferences, PictureKeys(preferences, key)), std::move(*file)};
    if (!SavedOrUndone(preferences, removed.values)) return {std::nullopt, kStoreFailed};
    // The file goes last: if it cannot be removed, the values can still be restored from memory.
    if (services.files->RemoveFile(path)) return {std::move(removed), ""};
    for (const KeptValue& kept : removed.values) PutBack(preferences, kept);
    preferences.Save();
    return {std::nullopt, "The picture's file cannot be removed. It is still there."};
}

std::optional<std::string> PutBack(const Services& services, const std::string& path, const RemovedPicture& removed) {
    const bool camera = removed.picture.kind == GalleryPicture::Kind::Camera;
    // A failed write returns before any value is touched, so the same RemovedPicture can be tried
    // again.
    if (camera && !services.files->WriteAllBytes(path, removed.file))
        return "The picture cannot be written back just now. Try the undo again.";
    PreferencesStore& preferences = *services.preferences;
    for (const KeptValue& kept : removed.values) PutBack(preferences, kept);
    preferences.Save();
    return std::nullopt;
}

}  // namespace crayvelle
