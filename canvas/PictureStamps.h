#pragma once
#include <string>

namespace crayvelle {

class PreferencesStore;

// Which picture was kept last. Each store of a picture in progress, and each camera picture,
// takes the next number of one counter, kept beside it under "<key>.savedAt"; the picture's
// own entry stays as it is. A number, not the clock, so a clock set back changes no order.
inline constexpr const char* kPictureStampCounterKey = "pictureStampCounter";

void StampPicture(PreferencesStore& preferences, const std::string& key);
// 0 for a picture kept before the stamps, or never kept.
int PictureStamp(const PreferencesStore& preferences, const std::string& key);
// "<key>.savedAt".
std::string PictureStampKey(const std::string& key);
// The key a camera picture is stamped under: its file name up to the date, "MyPicture_3".
std::string CameraPictureKey(const std::string& fileName, int number);

}  // namespace crayvelle
