#pragma once
#include <cstddef>
#include <cstdint>

#include "canvas/Bytes.h"

namespace crayvelle {

class TileSpill;

// Where a tile lies in a canvas-sized buffer: its first byte, the bytes from one canvas row to the
// next, and its size in pixels.
struct TilePlace {
    std::size_t offset;
    std::size_t stride;
    std::int32_t width;
    std::int32_t height;
};

// Buffers for reading a tile that is not held raw: its packed bytes from the file, its rows.
struct TileScratch {
    Bytes packed;
    Bytes rows;
};

// One piece of a history snapshot, shared by every snapshot in which it is unchanged. Its contents
// never change once made; only how they are held does: raw rows; packed by LZ4 once no recent
// snapshot uses it; then, past the memory cap, packed in the spill file.
class HistoryTile {
public:
    HistoryTile(const Bytes& canvas, const TilePlace& place);
    ~HistoryTile();
    HistoryTile(const HistoryTile&) = delete;
    HistoryTile& operator=(const HistoryTile&) = delete;

    // Whether the canvas holds exactly this tile's pixels at `place`, which has its size.
    bool SameAs(const Bytes& canvas, const TilePlace& place, TileScratch& scratch) const;
    void CopyTo(Bytes& canvas, const TilePlace& place, TileScratch& scratch) const;

    // Packs the rows into memory counted by `spill`, through `scratch`; rows that do not shrink
    // are kept as they are.
    void Pack(TileSpill& spill, Bytes& scratch);
    // Moves packed bytes into the spill file; where it cannot be written they stay in memory.
    void Spill();
    // Bytes this tile holds in memory.
    std::size_t HeldBytes() const { return bytes.size(); }

private:
    enum class Held : std::uint8_t { Raw, Packed, Stored, Spilled, SpilledStored };

    // The rows, one after the other, without the canvas's stride.
    const std::uint8_t* Rows(TileScratch& scratch) const;
    const std::uint8_t* Unpack(const Bytes& packed, TileScratch& scratch) const;
    std::size_t Size() const { return rowBytes * height; }

    // Counts the packed bytes while they are in memory, holds them once spilled.
    TileSpill* spill = nullptr;
    Bytes bytes;
    std::uint64_t fileOffset = 0;
    std::uint32_t fileSize = 0;
    std::uint16_t rowBytes;
    std::uint16_t height;
    Held held = Held::Raw;
};

}  // namespace crayvelle
