#include "canvas/PictureStamps.h"

#include <limits>

#include "platform/PreferencesStore.h"

namespace crayvelle {

std::string PictureStampKey(const std::string& key) { return key + ".savedAt"; }

// At the largest number the counter stays there: later pictures tie, and ties keep the list order.
void StampPicture(PreferencesStore& preferences, const std::string& key) {
    const int last = preferences.GetInt(kPictureStampCounterKey, 0);
    const int next = last == std::numeric_limits<int>::max() ? last : last + 1;
    preferences.SetInt(kPictureStampCounterKey, next);
    preferences.SetInt(PictureStampKey(key), next);
}

int PictureStamp(const PreferencesStore& preferences, const std::string& key) {
    return preferences.GetInt(PictureStampKey(key), 0);
}

std::string CameraPictureKey(const std::string& fileName, int number) { return fileName + "_" + std::to_string(number); }

}  // namespace crayvelle
