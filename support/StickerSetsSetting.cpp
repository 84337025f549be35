/*
 * Keeps one switch as an integer preference: a missing key reads as not open, and each change is
 * saved at once.
 */
#include "support/StickerSetsSetting.h"

#include "platform/PreferencesStore.h"

namespace crayvelle {

bool StickerSetsOpen(const PreferencesStore& preferences) { return preferences.GetInt(kStickerSetsOpenKey, 0) == 1; }

void SetStickerSetsOpen(PreferencesStore& preferences, bool open) {
    preferences.SetInt(kStickerSetsOpenKey, open ? 1 : 0);
    preferences.Save();
}

}  // namespace crayvelle
