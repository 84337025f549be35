#pragma once
#include <cstddef>
#include <cstdint>

#include "canvas/Bytes.h"

namespace crayvelle {

// Where a tile lies in a canvas-sized buffer: its first byte, the bytes from one canvas row to
// the next, and its size in pixels.
struct TilePlace {
    std::size_t offset;
    std::size_t stride;
    std::int32_t width;
    std::int32_t height;
};

// One piece of a history snapshot, shared by every snapshot in which it is unchanged. Its
// contents never change once made; only how they are held does: raw rows, or packed by LZ4
// once no recent snapshot uses it.
class HistoryTile {
public:
    HistoryTile(const Bytes& canvas, const TilePlace& place);

    // Whether the canvas holds exactly this tile's pixels at `place`, which has its size.
    // `scratch` holds a packed tile while it is compared.
    bool SameAs(const Bytes& canvas, const TilePlace& place, Bytes& scratch) const;
    void CopyTo(Bytes& canvas, const TilePlace& place, Bytes& scratch) const;

    // Packs the pixels where that saves memory; a tile that does not shrink stays raw.
    void Pack();
    std::size_t HeldBytes() const { return raw.size() + packed.size(); }

private:
    // The rows, one after the other, without the canvas's stride.
    const std::uint8_t* Rows(Bytes& scratch) const;

    std::size_t rowBytes;
    std::int32_t height;
    Bytes raw;
    Bytes packed;
    bool packTried = false;
};

}  // namespace crayvelle
