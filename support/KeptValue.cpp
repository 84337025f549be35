/*
 * Moves preferences out of a store and back with their kind intact: the getters are probed for the
 * kind, and the variant then selects the matching setter.
 */
#include "support/KeptValue.h"

#include "platform/PreferencesStore.h"

namespace crayvelle {

// The store gives the default for a value of another kind, so two defaults tell the kind apart.
std::optional<KeptValue> ReadKeptValue(const PreferencesStore& preferences, const std::string& key) {
    if (!preferences.HasKey(key)) return std::nullopt;
    // A stored text "hi" answers both calls with "hi"; a stored 7 answers "a" and "b", so it goes
    // on to the int probe, where both calls give 7.
    if (preferences.GetString(key, "a") == preferences.GetString(key, "b")) return KeptValue{key, preferences.GetString(key)};
    if (preferences.GetInt(key, 0) == preferences.GetInt(key, 1)) return KeptValue{key, preferences.GetInt(key)};
    return KeptValue{key, preferences.GetFloat(key)};
}

void PutBack(PreferencesStore& preferences, const KeptValue& kept) {
    if (const auto* text = std::get_if<std::string>(&kept.value)) preferences.SetString(kept.key, *text);
    if (const auto* number = std::get_if<int>(&kept.value)) preferences.SetInt(kept.key, *number);
    if (const auto* real = std::get_if<float>(&kept.value)) preferences.SetFloat(kept.key, *real);
}

std::vector<KeptValue> TakeKeys(PreferencesStore& preferences, const std::vector<std::string>& keys) {
    std::vector<KeptValue> taken;
    for (const std::string& key : keys)
        if (std::optional<KeptValue> kept = ReadKeptValue(preferences, key)) {
            // Read before it is deleted. A key listed twice is taken once, as it is gone the
            // second time.
            taken.push_back(std::move(*kept));
            preferences.DeleteKey(key);
        }
    return taken;
}

}  // namespace crayvelle
