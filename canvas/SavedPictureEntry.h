#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crayvelle {

class Log;
class PreferencesStore;

// Reads the saved-picture entry under key: the canvas bytes of a width × height picture, or
// none when there is no entry or it cannot be used. A damaged entry (not Base64, or the wrong
// length) gives one log line naming the key, the fault and what happens instead, and stays stored.
std::optional<std::vector<std::uint8_t>> ReadSavedPicture(const PreferencesStore& preferences, Log* log,
                                                          const std::string& key, std::int32_t width,
                                                          std::int32_t height, const std::string& instead);

// The canvas bytes of an entry's text already read, judged and logged as ReadSavedPicture does.
std::optional<std::vector<std::uint8_t>> DecodeSavedPicture(std::string_view text, Log* log, const std::string& key,
                                                            std::int32_t width, std::int32_t height,
                                                            const std::string& instead);

// The key of a picture's recovery copy: the open picture as it was about a second ago, kept until
// the visit ends in a way the app sees.
std::string RecoveryKey(const std::string& key);

// Where an entry that could not be used is kept before a new picture replaces it: the first of
// "<key>.unreadable", "<key>.unreadable-2", … that preferences does not hold.
std::string UnreadableKey(const PreferencesStore& preferences, const std::string& key);

// The picture's entry and every key kept beside it that the store holds: its recovery copy, its
// stamp, its thumbnail ("<key>.thumb"), its strokes for replay ("<key>.log") and the unreadable
// entries it replaced. Together they are everything of that picture.
std::vector<std::string> PictureKeys(const PreferencesStore& preferences, const std::string& key);

// What opening the picture shows: its recovery copy when one is usable (left by a run that ended
// unseen), else its entry.
std::optional<std::vector<std::uint8_t>> ReadLatestPicture(const PreferencesStore& preferences, Log* log,
                                                           const std::string& key, std::int32_t width,
                                                           std::int32_t height, const std::string& instead);

}  // namespace crayvelle
