#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Texture.h"

namespace crayvelle {

class Log;
class PreferencesStore;

// What a deferred thumbnail found once drawn: whether its picture could not be shown, and whether
// its paint log replays to it (checked against the pixel hash kept in the thumbnail, so the
// entry is not decoded for it).
struct ThumbnailFindings {
    std::atomic<bool> unusable{false};
    std::atomic<bool> offersReplay{false};
};

struct ThumbnailPlace {
    PreferencesStore* preferences = nullptr;
    Log* log = nullptr;
    std::string key;
    // The canvas the picture was painted on.
    int width = 0;
    int height = 0;
};

// An item's thumbnail whose pixels are found when it is first drawn or read, so a list costs
// nothing for the items not shown: the thumbnail kept beside the entry when it matches the entry,
// else the entry decoded (or the recovery copy, as opening the picture would), and the thumbnail
// then written. An entry that cannot be used gives one log line, sets findings.unusable and draws
// white, as the item's plain colour does, until the list drops it; one that can be shown sets
// findings.offersReplay when its paint log replays to it. decodes counts the pictures
// decoded. The renderer may find several at once on its threads while the main thread waits; a
// lock keeps the store to one of them at a time.
TexturePtr DeferredThumbnail(ThumbnailPlace place, std::shared_ptr<ThumbnailFindings> findings,
                             std::int64_t& decodes);

}  // namespace crayvelle
