/*
 * Decides whether a picture's stored paint log can be replayed. The key is picked first, the text
 * is decoded and unpacked, the log must have a first visit, and its endHash must match the latest
 * picture. A missing log gives none silently, while one that fails a later check leaves a log
 * line.
 */
#include "canvas/ReplayableLog.h"

#include "canvas/Base64.h"
#include "canvas/SavedPictureEntry.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"

namespace crayvelle {

namespace {

constexpr const char* kDamaged = "is damaged";
constexpr const char* kElsewhere = "does not end at the stored picture";

// After a run that ended unseen, the recovery copy is what opening shows, and its log goes with it.
std::string LatestLogKey(const PreferencesStore& preferences, const std::string& key) {
    // The copy's presence alone decides: if it has no log beside it, the picture's own log is not
    // tried instead.
    return PaintLogKey(preferences.HasKey(RecoveryKey(key)) ? RecoveryKey(key) : key);
}

// A whole log that has at least one visit, else none and the line.
std::optional<PaintLog> UsableLog(const PreferencesStore& preferences, Log* problems, const std::string& key) {
    std::optional<PaintLog> stored = StoredPaintLog(preferences, LatestLogKey(preferences, key));
    if (stored && FirstVisit(*stored)) return stored;
    LogNoReplay(problems, key, kDamaged);
    return std::nullopt;
}

}  // namespace

std::optional<PaintLog> StoredPaintLog(const PreferencesStore& preferences, const std::string& logKey) {
    const std::optional<Bytes> packed = DecodeBase64(preferences.GetString(logKey));
    return packed ? UnpackPaintLog(*packed) : std::nullopt;
}

void LogNoReplay(Log* log, const std::string& key, const std::string& why) {
    if (log) log->Write("The paint log of picture " + key + " " + why + "; it is not offered as a replay");
}

std::optional<PaintLog> ReplayableLog(const PreferencesStore& preferences, Log* problems, const std::string& key,
                                      std::uint64_t latestPixelHash) {
    if (!preferences.HasKey(LatestLogKey(preferences, key))) return std::nullopt;
    std::optional<PaintLog> stored = UsableLog(preferences, problems, key);
    // When stored is empty, UsableLog has already written the line, so it is passed on without a
    // second one.
    if (!stored || stored->endHash == latestPixelHash) return stored;
    LogNoReplay(problems, key, kElsewhere);
    return std::nullopt;
}

std::optional<PaintLog> ReplayableLog(const PreferencesStore& preferences, Log* problems, const std::string& key) {
    if (!preferences.HasKey(LatestLogKey(preferences, key))) return std::nullopt;
    std::optional<PaintLog> stored = UsableLog(preferences, problems, key);
    if (!stored) return std::nullopt;
    // UsableLog lets through only logs with a first visit, so the dereference holds. The reference
    // points into stored, which must stay alive while visit is used.
    const PaintVisit& visit = *FirstVisit(*stored);
    const std::optional<Bytes> picture =
        ReadLatestPicture(preferences, problems, key, visit.width, visit.height, "showing no replay");
    // The other overload reads the log again and compares the hashes, so the matching rule stands
    // in one place.
    if (picture) return ReplayableLog(preferences, problems, key, HashPixels(*picture));
    LogNoReplay(problems, key, kElsewhere);
    return std::nullopt;
}

}  // namespace crayvelle
