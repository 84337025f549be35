/*
 * Copies a rectangle of canvas pixels, compares it or puts it back, and moves its bytes from raw
 * to packed to the spill file. held says how to read the bytes, and Rows turns each form into
 * plain rows, through the caller's scratch where needed. Pack must run before Spill, as it sets
 * the spill pointer and the state Spill looks for.
 */
#include "canvas/HistoryTile.h"

#include <lz4.h>

#include <cstring>
#include <stdexcept>

#include "canvas/TileSpill.h"

namespace crayvelle {

// rowBytes has 16 bits, which limits a tile to 16383 pixels across (65532 bytes).
HistoryTile::HistoryTile(const Bytes& canvas, const TilePlace& place)
    : bytes(4 * static_cast<std::size_t>(place.width) * static_cast<std::size_t>(place.height)),
      rowBytes(static_cast<std::uint16_t>(4 * place.width)),
      height(static_cast<std::uint16_t>(place.height)) {
    for (std::size_t row = 0; row < height; ++row)
        std::memcpy(bytes.data() + row * rowBytes, canvas.data() + place.offset + row * place.stride, rowBytes);
}

HistoryTile::~HistoryTile() {
    // Pack counted these bytes with Hold. A raw tile was not counted yet, and Spill has already
    // released a spilled one.
    if (held == Held::Packed || held == Held::Stored) spill->Release(bytes.size());
}

const std::uint8_t* HistoryTile::Unpack(const Bytes& packed, TileScratch& scratch) const {
    scratch.rows.resize(Size());
    const int unpacked =
        LZ4_decompress_safe(reinterpret_cast<const char*>(packed.data()), reinterpret_cast<char*>(scratch.rows.data()),
                            static_cast<int>(packed.size()), static_cast<int>(Size()));
    // Packed bytes are only ever made here, from memory that nothing else writes.
    if (unpacked != static_cast<int>(Size())) throw std::logic_error("history tile: packed pixels are damaged");
    return scratch.rows.data();
}

// The result points into the tile itself or into scratch, so it is good until the tile changes
// form or the scratch is used again.
const std::uint8_t* HistoryTile::Rows(TileScratch& scratch) const {
    switch (held) {
    case Held::Raw:
    case Held::Stored: return bytes.data();
    case Held::Packed: return Unpack(bytes, scratch);
    case Held::Spilled: spill->Read(fileOffset, fileSize, scratch.packed); return Unpack(scratch.packed, scratch);
    case Held::SpilledStored: spill->Read(fileOffset, fileSize, scratch.rows); return scratch.rows.data();
    }
    return bytes.data();
}

bool HistoryTile::SameAs(const Bytes& canvas, const TilePlace& place, TileScratch& scratch) const {
    if (rowBytes != 4 * static_cast<std::size_t>(place.width) || height != place.height) return false;
    const std::uint8_t* rows = Rows(scratch);
    for (std::size_t row = 0; row < height; ++row)
        if (std::memcmp(rows + row * rowBytes, canvas.data() + place.offset + row * place.stride, rowBytes) != 0)
            return false;
    return true;
}

void HistoryTile::CopyTo(Bytes& canvas, const TilePlace& place, TileScratch& scratch) const {
    const std::uint8_t* rows = Rows(scratch);
    for (std::size_t row = 0; row < height; ++row)
        std::memcpy(canvas.data() + place.offset + row * place.stride, rows + row * rowBytes, rowBytes);
}

void HistoryTile::Pack(TileSpill& spill_, Bytes& scratch) {
    if (held != Held::Raw) return;
    spill = &spill_;
    scratch.resize(static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(bytes.size()))));
    const int size = LZ4_compress_default(reinterpret_cast<const char*>(bytes.data()),
                                          reinterpret_cast<char*>(scratch.data()), static_cast<int>(bytes.size()),
                                          static_cast<int>(scratch.size()));
    // LZ4 returns 0 when it fails, which is treated like rows that did not shrink.
    if (size > 0 && static_cast<std::size_t>(size) < bytes.size()) {
        bytes.assign(scratch.begin(), scratch.begin() + size);
        // Assigning fewer bytes keeps the old capacity, so the room of the raw rows is given back
        // here.
        bytes.shrink_to_fit();
        held = Held::Packed;
    } else {
        held = Held::Stored;
    }
    spill->Hold(bytes.size());
}

void HistoryTile::Spill() {
    if (held != Held::Packed && held != Held::Stored) return;
    const std::optional<std::uint64_t> offset = spill->Write(bytes.data(), bytes.size());
    // The tile stays counted and in its old state, so a later call can try again.
    if (!offset) return;
    spill->Release(bytes.size());
    fileOffset = *offset;
    fileSize = static_cast<std::uint32_t>(bytes.size());
    // Swapping with an empty temporary frees the memory, which clear() would keep.
    Bytes().swap(bytes);
    held = held == Held::Packed ? Held::Spilled : Held::SpilledStored;
}

}  // namespace crayvelle
