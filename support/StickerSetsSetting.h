#pragma once

namespace crayvelle {

class PreferencesStore;

// The parents' choice that every sticker set is open without a video: 1 open, anything else
// leaves each set to its own unlock ("ad1" … "ad7").
inline constexpr const char* kStickerSetsOpenKey = "StickerSetsOpen";

bool StickerSetsOpen(const PreferencesStore& preferences);
void SetStickerSetsOpen(PreferencesStore& preferences, bool open);

}  // namespace crayvelle
