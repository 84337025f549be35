#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "canvas/Bytes.h"
#include "canvas/HistoryTile.h"
#include "canvas/TileSpill.h"
#include "platform/PixelRect.h"

namespace crayvelle {

// The undo history's snapshots, oldest first, each a whole canvas in the canvas pixel layout. A
// snapshot is a grid of 64 × 64 tiles; a tile unchanged from the snapshot before is shared, so a
// stroke costs only the tiles it changed, and neighbouring tiles with the same pixels (a white
// page, a large fill) are one. Each snapshot after the first is kept as its step from the one
// before: the tiles it replaced and the tiles that replaced them. One whole grid, the snapshot last
// read or written, is kept; reading another walks the steps between them. Tiles that only snapshots
// kRawDepth or more steps behind the last use are packed; past kPackedMemoryCap bytes of packed
// tiles the oldest go to a temporary file (TileSpill). Whichever way a tile is held, every snapshot
// reads back exactly as it was pushed.
class TileHistory {
public:
    static constexpr std::int32_t kTileSide = 64;
    // Tiles replaced fewer snapshots ago than this stay raw, so that undoing a few strokes and
    // painting on does not unpack them.
    static constexpr std::size_t kRawDepth = 4;
    static constexpr std::size_t kPackedMemoryCap = std::size_t{4} << 20;

    // Spills into std::tmpfile past kPackedMemoryCap.
    TileHistory();
    TileHistory(TileSpill::Opener open, std::size_t packedMemoryCap);

    // One snapshot of width × height zero pixels.
    void Reset(std::int32_t width, std::int32_t height);
    void Clear();
    std::size_t Count() const { return steps.size(); }

    // The first snapshot becomes a copy of the canvas; the later ones keep their pixels.
    void ReplaceFirst(const Bytes& canvas);
    // A new last snapshot equal to the canvas, which differs from the last snapshot only inside
    // `changed`.
    void Push(const Bytes& canvas, PixelRect changed);
    void DropLast(std::size_t count);

    // Snapshot k into the canvas buffer, which has the snapshot's size.
    void CopyTo(std::size_t k, Bytes& canvas) const;
    // Snapshot k as a byte array of its own.
    Bytes Snapshot(std::size_t k) const;

    // Bytes held in memory by the tiles of all snapshots, each shared tile counted once.
    std::size_t HeldBytes() const;
    // Bytes written to the temporary file.
    std::uint64_t SpilledBytes() const { return spill->FileBytes(); }
    // Why tiles past the cap stay in memory, once.
    std::optional<std::string> TakeProblem() { return spill->TakeProblem(); }

private:
    using TilePtr = std::shared_ptr<HistoryTile>;
    using Tiles = std::vector<TilePtr>;
    struct Change {
        std::uint32_t tile;
        TilePtr before;
        TilePtr after;
    };
    using Step = std::vector<Change>;

    void CheckSize(const Bytes& canvas) const;
    TilePlace Place(std::size_t tile) const;
    Tiles TilesOf(const Bytes& canvas) const;
    // The tile at `place`: the one made last when it holds the same pixels, as the tiles of a flat
    // stretch of canvas do, else a new one, which becomes the one made last.
    TilePtr MakeTile(const Bytes& canvas, const TilePlace& place, TilePtr& lastMade) const;
    // Makes `shown` the grid of snapshot k.
    void Show(std::size_t k) const;
    // Keeps snapshot 1 as it is while the first one becomes `first`.
    void RebaseSecond(const Tiles& first);
    // Packs the tiles that only snapshots kRawDepth steps behind the last use, then spills the
    // oldest packed ones while memory is over the cap.
    void PackOlderTiles();

    // Shared with copies of the history, which share its tiles too.
    std::shared_ptr<TileSpill> spill;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    // steps[k] leads from snapshot k - 1 to snapshot k; steps[0] is empty.
    std::vector<Step> steps;
    // The steps below this one have had their replaced tiles spilled.
    std::size_t spilledThrough = 1;
    mutable Tiles shown;
    mutable std::size_t shownIndex = 0;
    mutable TileScratch scratch;
    Step stepScratch;
};

}  // namespace crayvelle
