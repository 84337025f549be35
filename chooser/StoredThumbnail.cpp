#include "chooser/StoredThumbnail.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "canvas/PaintLog.h"
#include "canvas/PictureThumbnail.h"
#include "canvas/ReplayableLog.h"
#include "canvas/SavedPictureEntry.h"
#include "platform/PreferencesStore.h"

namespace crayvelle {

namespace {

constexpr const char* kInstead = "its item shows no thumbnail";

std::mutex& StoreLock() {
    static std::mutex lock;
    return lock;
}

// A thumbnail's pixels and the HashPixels of the canvas they show.
struct Found {
    Bytes pixels;
    std::uint64_t pixelHash = 0;
};

Found Of(const Bytes& canvas, const ThumbnailPlace& place) {
    return {ThumbnailOf(canvas, place.width, place.height), HashPixels(canvas)};
}

// A run that ended unseen left the copy the picture opens with, and the list shows what it opens.
std::optional<Found> FromRecoveryCopy(const ThumbnailPlace& place) {
    std::optional<Bytes> latest =
        ReadLatestPicture(*place.preferences, place.log, place.key, place.width, place.height, kInstead);
    if (!latest) return std::nullopt;
    return Of(*latest, place);
}

std::optional<Found> FromEntry(const ThumbnailPlace& place, const std::string& entry) {
    std::optional<Bytes> pixels = DecodeSavedPicture(entry, place.log, place.key, place.width, place.height, kInstead);
    if (!pixels) return std::nullopt;
    StorePictureThumbnail(*place.preferences, place.key, *pixels, place.width, place.height, entry);
    return Of(*pixels, place);
}

// In pieces, so checking a kept thumbnail never holds the entry whole.
std::optional<std::uint64_t> HashOfEntry(const ThumbnailPlace& place) {
    EntryHasher hasher;
    if (!place.preferences->ReadStringInPieces(place.key, [&](std::string_view piece) { hasher.Add(piece); }))
        return std::nullopt;
    return hasher.Hash();
}

std::optional<std::uint64_t> CopyInto(const std::optional<Found>& from, TextureBytes& into) {
    if (!from) return std::nullopt;
    std::copy(from->pixels.begin(), from->pixels.end(), into.begin());
    return from->pixelHash;
}

// Into `into`, of the thumbnail's size, giving the shown canvas's pixel hash; none when the
// picture cannot be shown.
std::optional<std::uint64_t> Find(const ThumbnailPlace& place, std::int64_t& decodes, TextureBytes& into) {
    PreferencesStore& preferences = *place.preferences;
    if (preferences.HasKey(RecoveryKey(place.key))) {
        ++decodes;
        return CopyInto(FromRecoveryCopy(place), into);
    }
    if (std::optional<std::uint64_t> kept =
            ReadPictureThumbnail(preferences.GetString(ThumbnailKey(place.key)),
                                 ThumbnailShapeOf(place.width, place.height), [&] { return HashOfEntry(place); }, into))
        return kept;
    // Taken away since the list was set up (the parents' corner starts a picture afresh).
    if (!preferences.HasKey(place.key)) return std::nullopt;
    ++decodes;
    return CopyInto(FromEntry(place, preferences.GetString(place.key)), into);
}

}  // namespace

TexturePtr DeferredThumbnail(ThumbnailPlace place, std::shared_ptr<ThumbnailFindings> findings,
                             std::int64_t& decodes) {
    const ThumbnailShape shape = ThumbnailShapeOf(place.width, place.height);
    auto find = [place = std::move(place), findings = std::move(findings), &decodes, shape]() -> TextureBytes {
        std::lock_guard<std::mutex> hold(StoreLock());
        TextureBytes pixels(4 * static_cast<std::size_t>(shape.width) * static_cast<std::size_t>(shape.height));
        if (const std::optional<std::uint64_t> pixelHash = Find(place, decodes, pixels)) {
            findings->offersReplay = ReplayableLog(*place.preferences, place.log, place.key, *pixelHash).has_value();
            return pixels;
        }
        findings->unusable = true;
        std::fill(pixels.begin(), pixels.end(), 255);
        return pixels;
    };
    auto texture = std::make_shared<Texture>(shape.width, shape.height, std::move(find));
    texture->filterMode = FilterMode::Point;
    texture->clamp = true;
    return texture;
}

}  // namespace crayvelle
