#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace crayvelle {

class PreferencesStore;

// A stored value of whatever kind it is, read so that it can be put back exactly.
struct KeptValue {
    std::string key;
    std::variant<int, float, std::string> value;
};

// None when the store has nothing under key.
std::optional<KeptValue> ReadKeptValue(const PreferencesStore& preferences, const std::string& key);
void PutBack(PreferencesStore& preferences, const KeptValue& kept);
// The values under the keys that are there, then each of those keys deleted.
std::vector<KeptValue> TakeKeys(PreferencesStore& preferences, const std::vector<std::string>& keys);

}  // namespace crayvelle
