#include "support/StoredSetting.h"

#include <algorithm>
#include <sstream>

#include "platform/Log.h"
#include "platform/PreferencesStore.h"

namespace crayvelle {

namespace {

// The stored value as the log shows it, when it is not a whole number.
std::string DescribeOtherKind(const PreferencesStore& preferences, const std::string& key) {
    if (preferences.GetFloat(key, 0) == preferences.GetFloat(key, 1)) {
        std::ostringstream out;
        out << preferences.GetFloat(key);
        return out.str();
    }
    return "\"" + preferences.GetString(key) + "\"";
}

}  // namespace

int ReadIntSetting(const PreferencesStore& preferences, Log* log, const std::string& key, int fallback, int lowest,
                   int highest, OutOfRange rule) {
    const int value = preferences.GetInt(key, fallback);
    if (!preferences.HasKey(key)) return fallback;
    auto report = [&](const std::string& problem, int used) {
        if (log) log->Write("Setting \"" + key + "\" " + problem + "; using " + std::to_string(used));
        return used;
    };
    // A value of another kind reads as whatever default is asked for.
    if (value == fallback && preferences.GetInt(key, fallback ^ 1) != value)
        return report("holds " + DescribeOtherKind(preferences, key) + ", not a whole number", fallback);
    if (value >= lowest && value <= highest) return value;
    const int used = rule == OutOfRange::Clamp ? std::clamp(value, lowest, highest) : fallback;
    return report("is " + std::to_string(value) + ", outside " + std::to_string(lowest) + " to " +
                      std::to_string(highest),
                  used);
}

}  // namespace crayvelle
