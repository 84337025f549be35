#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace crayvelle {

// Settings and saved pictures by key. Writes are visible to reads at once and reach
// permanent storage on Save(). Reading a key that is absent, or that holds another kind
// of value, gives the default.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    // Hands the string under key to read in pieces, in order, so a long one (a saved picture)
    // need not be held whole; false when key holds no string or it could not be read to its end.
    virtual bool ReadStringInPieces(const std::string& key, const std::function<void(std::string_view)>& read) const {
        if (!HasKey(key)) return false;
        read(GetString(key));
        return true;
    }
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // True for a key holding a value of any kind.
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Flushes every pending write to permanent storage.
    virtual void Save() = 0;
    // True while the last Save could not reach permanent storage, so changes live in memory only.
    virtual bool SavesFailing() const { return false; }
    // Keys written or deleted since the last Save that reached permanent storage, in order; none
    // for a store that keeps nothing beyond memory.
    virtual std::vector<std::string> PendingKeys() const { return {}; }
};

}  // namespace crayvelle
