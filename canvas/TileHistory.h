#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "canvas/Bytes.h"
#include "canvas/HistoryTile.h"
#include "canvas/PixelRect.h"

namespace crayvelle {

// The undo history's snapshots, oldest first, each a whole canvas in the canvas pixel layout.
// A snapshot is a grid of 64 × 64 tiles; a tile unchanged from the snapshot before is shared,
// so a stroke costs only the tiles it changed, and neighbouring tiles with the same pixels
// (a white page, a large fill) are one. Tiles that only older snapshots use are packed.
class TileHistory {
public:
    static constexpr std::int32_t kTileSide = 64;
    // Tiles replaced fewer snapshots ago than this stay raw, so that undoing a few strokes
    // and painting on does not unpack them.
    static constexpr std::size_t kRawDepth = 4;

    // One snapshot of width × height zero pixels.
    void Reset(std::int32_t width, std::int32_t height);
    void Clear() { snapshots.clear(); }
    std::size_t Count() const { return snapshots.size(); }

    // The first snapshot becomes a copy of the canvas.
    void ReplaceFirst(const Bytes& canvas);
    // A new last snapshot equal to the canvas, which differs from the last snapshot only
    // inside `changed`.
    void Push(const Bytes& canvas, PixelRect changed);
    void DropLast(std::size_t count);

    // Snapshot k into the canvas buffer, which has the snapshot's size; allocates nothing.
    void CopyTo(std::size_t k, Bytes& canvas) const;
    // Snapshot k as a byte array of its own.
    Bytes Snapshot(std::size_t k) const;

    // Bytes held by the tiles of all snapshots, each shared tile counted once.
    std::size_t HeldBytes() const;

private:
    using Tiles = std::vector<std::shared_ptr<HistoryTile>>;

    void CheckSize(const Bytes& canvas) const;
    TilePlace Place(std::size_t tile) const;
    Tiles TilesOf(const Bytes& canvas) const;
    // The tile at `place`: the one made last when it holds the same pixels, as the tiles of
    // a flat stretch of canvas do, else a new one, which becomes the one made last.
    std::shared_ptr<HistoryTile> MakeTile(const Bytes& canvas, const TilePlace& place,
                                          std::shared_ptr<HistoryTile>& lastMade) const;
    // Packs the tiles of the snapshot kRawDepth before the last that the last no longer uses.
    void PackOlderTiles();

    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    std::vector<Tiles> snapshots;
    // Holds a packed tile while it is read.
    mutable Bytes scratch;
};

}  // namespace crayvelle
