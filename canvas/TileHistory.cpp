#include "canvas/TileHistory.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace crayvelle {

void TileHistory::Reset(std::int32_t width_, std::int32_t height_) {
    width = width_;
    height = height_;
    columns = (width + kTileSide - 1) / kTileSide;
    rows = (height + kTileSide - 1) / kTileSide;
    scratch.reserve(4 * static_cast<std::size_t>(kTileSide) * kTileSide);
    snapshots.clear();
    // Tiles of one size are all the same zero tile.
    std::map<std::pair<std::int32_t, std::int32_t>, std::shared_ptr<HistoryTile>> zeroTiles;
    Tiles tiles;
    for (std::size_t tile = 0; tile < static_cast<std::size_t>(columns) * rows; ++tile) {
        const TilePlace place = Place(tile);
        auto& zero = zeroTiles[{place.width, place.height}];
        if (!zero) {
            const std::size_t rowBytes = 4 * static_cast<std::size_t>(place.width);
            zero = std::make_shared<HistoryTile>(Bytes(rowBytes * static_cast<std::size_t>(place.height), 0),
                                                 TilePlace{0, rowBytes, place.width, place.height});
        }
        tiles.push_back(zero);
    }
    snapshots.push_back(std::move(tiles));
}

TilePlace TileHistory::Place(std::size_t tile) const {
    const auto column = static_cast<std::int32_t>(tile % static_cast<std::size_t>(columns));
    const auto row = static_cast<std::int32_t>(tile / static_cast<std::size_t>(columns));
    const std::int32_t x = column * kTileSide;
    const std::int32_t y = row * kTileSide;
    const std::size_t stride = 4 * static_cast<std::size_t>(width);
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
    std::shared_ptr<HistoryTile> made;
    for (std::size_t tile = 0; tile < count; ++tile) tiles.push_back(MakeTile(canvas, Place(tile), made));
    return tiles;
}

std::shared_ptr<HistoryTile> TileHistory::MakeTile(const Bytes& canvas, const TilePlace& place,
                                                   std::shared_ptr<HistoryTile>& lastMade) const {
    if (!lastMade || !lastMade->SameAs(canvas, place, scratch)) lastMade = std::make_shared<HistoryTile>(canvas, place);
    return lastMade;
}

void TileHistory::ReplaceFirst(const Bytes& canvas) {
    if (snapshots.empty())
        snapshots.push_back(TilesOf(canvas));
    else
        snapshots.front() = TilesOf(canvas);
}

void TileHistory::Push(const Bytes& canvas, PixelRect changed) {
    CheckSize(canvas);
    if (snapshots.empty()) {
        snapshots.push_back(TilesOf(canvas));
        return;
    }
    Tiles next = snapshots.back();
    const PixelRect area = changed.ClippedTo(width, height);
    if (!area.Empty()) {
        std::shared_ptr<HistoryTile> made;
        for (std::int32_t row = area.bottom / kTileSide; row <= (area.top - 1) / kTileSide; ++row)
            for (std::int32_t column = area.left / kTileSide; column <= (area.right - 1) / kTileSide; ++column) {
                const std::size_t tile = static_cast<std::size_t>(row) * columns + column;
                const TilePlace place = Place(tile);
                if (!next[tile]->SameAs(canvas, place, scratch)) next[tile] = MakeTile(canvas, place, made);
            }
    }
    snapshots.push_back(std::move(next));
    PackOlderTiles();
}

void TileHistory::PackOlderTiles() {
    if (snapshots.size() <= kRawDepth) return;
    const Tiles& newest = snapshots.back();
    const Tiles& older = snapshots[snapshots.size() - 1 - kRawDepth];
    for (std::size_t tile = 0; tile < older.size(); ++tile)
        if (older[tile] != newest[tile]) older[tile]->Pack();
}

void TileHistory::DropLast(std::size_t count) {
    snapshots.erase(snapshots.end() - static_cast<std::ptrdiff_t>(std::min(count, snapshots.size())), snapshots.end());
}

void TileHistory::CopyTo(std::size_t k, Bytes& canvas) const {
    const Tiles& tiles = snapshots.at(k);
    canvas.resize(4 * static_cast<std::size_t>(width) * height);
    for (std::size_t tile = 0; tile < tiles.size(); ++tile) tiles[tile]->CopyTo(canvas, Place(tile), scratch);
}

Bytes TileHistory::Snapshot(std::size_t k) const {
    Bytes canvas(4 * static_cast<std::size_t>(width) * height);
    CopyTo(k, canvas);
    return canvas;
}

std::size_t TileHistory::HeldBytes() const {
    std::unordered_set<const HistoryTile*> counted;
    std::size_t bytes = 0;
    for (const Tiles& tiles : snapshots)
        for (const auto& tile : tiles)
            if (counted.insert(tile.get()).second) bytes += tile->HeldBytes();
    return bytes;
}

}  // namespace crayvelle
