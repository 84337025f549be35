#pragma once
// An in-memory preferences store that remembers what the screens did with it: a copy of the
// whole store at every save (as permanent storage would hold it) and how often each integer
// was read.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/MemoryPreferencesStore.h"

namespace crayvelle::test {

class WatchedPreferences : public MemoryPreferencesStore {
public:
    int GetInt(const std::string& key, int defaultValue = 0) const override {
        ++reads[key];
        return MemoryPreferencesStore::GetInt(key, defaultValue);
    }
    void Save() override { saves.push_back(Values()); }
    bool SavesFailing() const override { return failing; }

    // The integer under key in the last save; nothing when no save held one.
    std::optional<int> SavedInt(const std::string& key) const {
        return saves.empty() ? std::nullopt : IntIn(saves.back(), key);
    }
    // The integer under key at each save, in order.
    std::vector<std::optional<int>> SavedInts(const std::string& key) const {
        std::vector<std::optional<int>> result;
        for (const auto& save : saves) result.push_back(IntIn(save, key));
        return result;
    }
    // The integer under key now, without counting a read.
    std::optional<int> CurrentInt(const std::string& key) const { return IntIn(Values(), key); }
    int Reads(const std::string& key) const { return reads.contains(key) ? reads.at(key) : 0; }

    std::vector<std::map<std::string, Value>> saves;
    // What SavesFailing answers, as a store that cannot reach its disk would.
    bool failing = false;

private:
    static std::optional<int> IntIn(const std::map<std::string, Value>& values, const std::string& key) {
        auto it = values.find(key);
        if (it == values.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
        return std::get<int>(it->second);
    }
    mutable std::map<std::string, int> reads;
};

}  // namespace crayvelle::test
