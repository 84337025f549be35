#pragma once
#include <string>

namespace crayvelle {

class Log;
class PreferencesStore;

// What a stored number outside its range becomes: the fallback, or the nearest end of the range.
enum class OutOfRange { UseFallback, Clamp };

// Reads the whole-number setting under key. Nothing stored gives the fallback quietly. A value of
// another kind (text, a decimal), or a number outside lowest to highest, is not what the setting
// means: it gives one log line naming the key, the value and what is used instead.
int ReadIntSetting(const PreferencesStore& preferences, Log* log, const std::string& key, int fallback, int lowest,
                   int highest, OutOfRange rule);

}  // namespace crayvelle
