/*
 * Implements the preferences store on a map from key to a variant of int, float and text. The
 * typed getters share one template, and a setter replaces the old value together with its kind.
 * Save has nothing to do here, and the map is protected so that a derived store can work on it
 * directly.
 */
#pragma once
#include <map>
#include <string>
#include <variant>

#include "platform/PreferencesStore.h"

namespace crayvelle {

// A preferences store that lives in memory only; also the pending state of persistent stores.
class MemoryPreferencesStore : public PreferencesStore {
public:
    using Value = std::variant<int, float, std::string>;

    int GetInt(const std::string& key, int defaultValue = 0) const override { return Get<int>(key, defaultValue); }
    float GetFloat(const std::string& key, float defaultValue = 0) const override {
        return Get<float>(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override {
        return Get<std::string>(key, defaultValue);
    }
    // Hands the whole text over as one piece. An empty text still calls read once and returns
    // true; a missing key or a number returns false without a call.
    bool ReadStringInPieces(const std::string& key, const std::function<void(std::string_view)>& read) const override {
        auto it = values.find(key);
        const std::string* text = it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
        if (text) read(*text);
        return text != nullptr;
    }
    void SetInt(const std::string& key, int value) override { values[key] = value; }
    void SetFloat(const std::string& key, float value) override { values[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    bool HasKey(const std::string& key) const override { return values.contains(key); }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    void Save() override {}

    const std::map<std::string, Value>& Values() const { return values; }

protected:
    std::map<std::string, Value> values;

private:
    // Kinds are not converted: an int 3 asked for as a float gives the default, not 3.0.
    // ReadKeptValue relies on this to tell kinds apart.
    template <class T>
    T Get(const std::string& key, const T& defaultValue) const {
        auto it = values.find(key);
        if (it == values.end()) return defaultValue;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return defaultValue;
    }
};

}  // namespace crayvelle
