#pragma once
#include <string>
#include <vector>

#include "platform/PreferencesStore.h"

namespace crayvelle {

// A store whose file lives in the page's data folder, kept in IndexedDB: every Save also asks
// the page to write the folder's changed files to IndexedDB at once, and saves count as failing
// while the last of those writes failed (full, refused, a private window), so the warning sign
// shows as it does when a disk refuses. The page keeps the files in memory and tries again.
class IndexedDbPreferences : public PreferencesStore {
public:
    explicit IndexedDbPreferences(PreferencesStore& store) : store(store) {}
    int GetInt(const std::string& key, int defaultValue = 0) const override { return store.GetInt(key, defaultValue); }
    float GetFloat(const std::string& key, float defaultValue = 0) const override {
        return store.GetFloat(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override {
        return store.GetString(key, defaultValue);
    }
    bool ReadStringInPieces(const std::string& key, const std::function<void(std::string_view)>& read) const override {
        return store.ReadStringInPieces(key, read);
    }
    void SetInt(const std::string& key, int value) override { store.SetInt(key, value); }
    void SetFloat(const std::string& key, float value) override { store.SetFloat(key, value); }
    void SetString(const std::string& key, const std::string& value) override { store.SetString(key, value); }
    bool HasKey(const std::string& key) const override { return store.HasKey(key); }
    void DeleteKey(const std::string& key) override { store.DeleteKey(key); }
    void Save() override;
    bool SavesFailing() const override;
    std::vector<std::string> PendingKeys() const override { return store.PendingKeys(); }

private:
    PreferencesStore& store;
};

}  // namespace crayvelle
