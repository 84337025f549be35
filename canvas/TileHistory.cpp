/*
 * Keeps a row of canvas snapshots as shared tiles, so a further snapshot stores only the tiles
 * that changed. steps[k] holds the tiles before and after the move from snapshot k - 1 to k,
 * steps[0] stays empty, and shown is the full tile set of snapshot shownIndex. Reset sets the size
 * that later calls rely on; Push then adds steps, and reading walks shown to the snapshot asked
 * for. Older tiles are packed, and spilled once over the memory cap. Even const reads move shown
 * and shownIndex.
 */
#include "canvas/TileHistory.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace crayvelle {

TileHistory::TileHistory() : TileHistory(std::tmpfile, kPackedMemoryCap) {}

TileHistory::TileHistory(TileSpill::Opener open, std::size_t packedMemoryCap)
    : spill(std::make_shared<TileSpill>(std::move(open), packedMemoryCap)) {}

void TileHistory::Reset(std::int32_t width_, std::int32_t height_) {
    Clear();
    width = width_;
    height = height_;
    // Rounded up, so a remainder narrower than a tile still gets its own column or row.
    columns = (width + kTileSide - 1) / kTileSide;
    rows = (height + kTileSide - 1) / kTileSide;
    // Tiles of one size are all the same zero tile.
    std::map<std::pair<std::int32_t, std::int32_t>, TilePtr> zeroTiles;
    for (std::size_t tile = 0; tile < static_cast<std::size_t>(columns) * rows; ++tile) {
        const TilePlace place = Place(tile);
        TilePtr& zero = zeroTiles[{place.width, place.height}];
        // At most four sizes occur: full tiles, the last column, the last row and their corner.
        if (!zero) {
            const std::size_t rowBytes = 4 * static_cast<std::size_t>(place.width);
            zero = std::make_shared<HistoryTile>(Bytes(rowBytes * static_cast<std::size_t>(place.height), 0),
                                                 TilePlace{0, rowBytes, place.width, place.height});
        }
        shown.push_back(zero);
    }
    // The empty first step makes the zero canvas snapshot 0.
    steps.emplace_back();
}

void TileHistory::Clear() {
    steps.clear();
    shown.clear();
    shownIndex = 0;
    // Starts at 1 because steps[0] has no changes to spill.
    spilledThrough = 1;
}

TilePlace TileHistory::Place(std::size_t tile) const {
    const auto column = static_cast<std::int32_t>(tile % static_cast<std::size_t>(columns));
    const auto row = static_cast<std::int32_t>(tile / static_cast<std::size_t>(columns));
    const std::int32_t x = column * kTileSide;
    const std::int32_t y = row * kTileSide;
    const std::size_t stride = 4 * static_cast<std::size_t>(width);
    // The offset and stride are in bytes of the whole canvas; tiles in the last column or row are
    // cut to what is left of it.
    return {static_cast<std::size_t>(y) * stride + 4 * static_cast<std::size_t>(x), stride,
            std::min(kTileSide, width - x), std::min(kTileSide, height - y)};
}

void TileHistory::CheckSize(const Bytes& canvas) const {
    if (canvas.size() != 4 * static_cast<std::size_t>(width) * height)
        throw std::invalid_argument("history: the canvas has " + std::to_string(canvas.size()) +
                                    " bytes, the history's snapshots " +
                                    std::to_string(4 * static_cast<std::size_t>(width) * height));
}

TileHistory::Tiles TileHistory::TilesOf(const Bytes& canvas) const {
    CheckSize(canvas);
    Tiles tiles;
    const std::size_t count = static_cast<std::size_t>(columns) * rows;
    tiles.reserve(count);
    TilePtr made;
    for (std::size_t tile = 0; tile < count; ++tile) tiles.push_back(MakeTile(canvas, Place(tile), made));
    return tiles;
}

TileHistory::TilePtr TileHistory::MakeTile(const Bytes& canvas, const TilePlace& place, TilePtr& lastMade) const {
    // Only the tile made last is compared, so a run of equal tiles, such as blank paper, shares
    // one object.
    if (!lastMade || !lastMade->SameAs(canvas, place, scratch)) lastMade = std::make_shared<HistoryTile>(canvas, place);
    return lastMade;
}

// Going back undoes steps[shownIndex] before lowering the index; going forward raises it first.
// From 3 to 1 it undoes steps 3 and 2. A place occurs at most once in a step, so the order within
// a step does not matter.
void TileHistory::Show(std::size_t k) const {
    for (; shownIndex > k; --shownIndex)
        for (const Change& change : steps[shownIndex]) shown[change.tile] = change.before;
    while (shownIndex < k)
        for (const Change& change : steps[++shownIndex]) shown[change.tile] = change.after;
}

void TileHistory::ReplaceFirst(const Bytes& canvas) {
    if (steps.empty()) {
        Push(canvas, PixelRect::Whole(width, height));
        return;
    }
    // Cut before anything moves, so a canvas of the wrong size throws and leaves the history as it
    // was.
    Tiles first = TilesOf(canvas);
    // RebaseSecond needs shown to hold the old first snapshot, which is replaced only afterwards.
    Show(0);
    if (steps.size() > 1) RebaseSecond(first);
    shown = std::move(first);
}

// Keeps snapshot 1 as it was although snapshot 0 changes under it. Places step 1 already changed
// get a new before; for the others, the old first tile is also the tile of snapshot 1, so it
// becomes the after.
void TileHistory::RebaseSecond(const Tiles& first) {
    Step& second = steps[1];
    std::vector<bool> changed(first.size(), false);
    for (Change& change : second) {
        change.before = first[change.tile];
        changed[change.tile] = true;
    }
    for (std::uint32_t tile = 0; tile < first.size(); ++tile)
        if (!changed[tile] && first[tile] != shown[tile]) second.push_back({tile, first[tile], shown[tile]});
}

// The caller must cover every altered pixel with changed: tiles outside it are not compared and
// keep their earlier content in the snapshot. The first push takes the whole canvas and ignores
// the rectangle.
void TileHistory::Push(const Bytes& canvas, PixelRect changed) {
    CheckSize(canvas);
    if (steps.empty()) {
        shown = TilesOf(canvas);
        shownIndex = 0;
        steps.emplace_back();
        return;
    }
    Show(steps.size() - 1);
    Step& step = stepScratch;
    step.clear();
    // The right and top edges are exclusive, hence the - 1 before dividing below: an area that
    // ends on a tile border does not reach into the next tile.
    const PixelRect area = changed.ClippedTo(width, height);
    if (!area.Empty()) {
        TilePtr made;
        for (std::int32_t row = area.bottom / kTileSide; row <= (area.top - 1) / kTileSide; ++row)
            for (std::int32_t column = area.left / kTileSide; column <= (area.right - 1) / kTileSide; ++column) {
                const auto tile = static_cast<std::uint32_t>(row * columns + column);
                const TilePlace place = Place(tile);
                // Touched but equal tiles are left out, so a step may be empty and still count as
                // a snapshot.
                if (shown[tile]->SameAs(canvas, place, scratch)) continue;
                step.push_back({tile, shown[tile], MakeTile(canvas, place, made)});
                shown[tile] = step.back().after;
            }
    }
    // Copied at its size: a long history holds many small steps.
    steps.emplace_back(step.begin(), step.end());
    // Emptied at once, or the scratch step would keep its tiles alive after the history dropped
    // them.
    step.clear();
    shownIndex = steps.size() - 1;
    PackOlderTiles();
}

// Packs what snapshot L - kRawDepth held and the last, L, no longer does: the tile each place had
// before its first change since.
void TileHistory::PackOlderTiles() {
    // Also keeps the unsigned subtraction below from wrapping around.
    if (steps.size() <= kRawDepth) return;
    const std::size_t older = steps.size() - 1 - kRawDepth;
    std::vector<bool> changedSince(shown.size(), false);
    for (std::size_t k = older + 1; k < steps.size(); ++k)
        for (const Change& change : steps[k])
            if (!changedSince[change.tile]) {
                // Later changes of the same place are passed over, as their before tiles are newer
                // than snapshot older. A tile can be met again on the next push, so Pack is also
                // called on tiles it has already packed.
                changedSince[change.tile] = true;
                change.before->Pack(*spill, scratch.packed);
            }
    // Every tile replaced up to step older + 1 is packed by now.
    for (; spill->OverCap() && spilledThrough <= older + 1; ++spilledThrough)
        for (const Change& change : steps[spilledThrough]) change.before->Spill();
}

void TileHistory::DropLast(std::size_t count) {
    // A count above the number of snapshots drops them all.
    const std::size_t kept = steps.size() - std::min(count, steps.size());
    if (kept == 0) {
        Clear();
        return;
    }
    // Must come before the resize, since walking back reads the very steps that are being removed.
    Show(kept - 1);
    steps.resize(kept);
    // The next push reuses index kept, so the spill mark must not lie beyond it. With six steps,
    // three dropped and the mark at 5, it returns to 3.
    spilledThrough = std::min(spilledThrough, std::max<std::size_t>(kept, 1));
}

void TileHistory::CopyTo(std::size_t k, Bytes& canvas) const {
    if (k >= steps.size()) throw std::out_of_range("history: no snapshot " + std::to_string(k));
    // The cost grows with the distance from the snapshot shown last, so reading neighbours in turn
    // is cheap.
    Show(k);
    canvas.resize(4 * static_cast<std::size_t>(width) * height);
    for (std::size_t tile = 0; tile < shown.size(); ++tile) shown[tile]->CopyTo(canvas, Place(tile), scratch);
}

Bytes TileHistory::Snapshot(std::size_t k) const {
    Bytes canvas(4 * static_cast<std::size_t>(width) * height);
    CopyTo(k, canvas);
    return canvas;
}

std::size_t TileHistory::HeldBytes() const {
    std::unordered_set<const HistoryTile*> counted;
    std::size_t bytes = 0;
    auto count = [&](const TilePtr& tile) {
        // Counts by object, not by place: a tile shared by many places or steps adds its bytes
        // once.
        if (counted.insert(tile.get()).second) bytes += tile->HeldBytes();
    };
    for (const TilePtr& tile : shown) count(tile);
    for (const Step& step : steps)
        for (const Change& change : step) {
            count(change.before);
            count(change.after);
        }
    return bytes;
}

}  // namespace crayvelle
