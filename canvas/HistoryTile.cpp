#include "canvas/HistoryTile.h"

#ifdef CRAYVELLE_PACK_TILES
#include <lz4.h>
#endif

#include <cstring>
#include <stdexcept>

namespace crayvelle {

HistoryTile::HistoryTile(const Bytes& canvas, const TilePlace& place)
    : rowBytes(4 * static_cast<std::size_t>(place.width)), height(place.height),
      raw(rowBytes * static_cast<std::size_t>(place.height)) {
    for (std::int32_t row = 0; row < height; ++row)
        std::memcpy(raw.data() + row * rowBytes, canvas.data() + place.offset + row * place.stride, rowBytes);
}

const std::uint8_t* HistoryTile::Rows([[maybe_unused]] Bytes& scratch) const {
    if (packed.empty()) return raw.data();
#ifdef CRAYVELLE_PACK_TILES
    const std::size_t size = rowBytes * static_cast<std::size_t>(height);
    scratch.resize(size);
    const int unpacked = LZ4_decompress_safe(reinterpret_cast<const char*>(packed.data()),
                                             reinterpret_cast<char*>(scratch.data()), static_cast<int>(packed.size()),
                                             static_cast<int>(size));
    // Packed bytes are only ever made here, from memory that nothing else writes.
    if (unpacked != static_cast<int>(size)) throw std::logic_error("history tile: packed pixels are damaged");
#endif
    return scratch.data();
}

bool HistoryTile::SameAs(const Bytes& canvas, const TilePlace& place, Bytes& scratch) const {
    if (rowBytes != 4 * static_cast<std::size_t>(place.width) || height != place.height) return false;
    const std::uint8_t* rows = Rows(scratch);
    for (std::int32_t row = 0; row < height; ++row)
        if (std::memcmp(rows + row * rowBytes, canvas.data() + place.offset + row * place.stride, rowBytes) != 0)
            return false;
    return true;
}

void HistoryTile::CopyTo(Bytes& canvas, const TilePlace& place, Bytes& scratch) const {
    const std::uint8_t* rows = Rows(scratch);
    for (std::int32_t row = 0; row < height; ++row)
        std::memcpy(canvas.data() + place.offset + row * place.stride, rows + row * rowBytes, rowBytes);
}

// Without LZ4 (the browser build) tiles stay raw: still shared between snapshots, only not packed.
void HistoryTile::Pack() {
    if (packTried) return;
    packTried = true;
#ifdef CRAYVELLE_PACK_TILES
    Bytes out(static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(raw.size()))));
    const int size = LZ4_compress_default(reinterpret_cast<const char*>(raw.data()), reinterpret_cast<char*>(out.data()),
                                          static_cast<int>(raw.size()), static_cast<int>(out.size()));
    if (size <= 0 || static_cast<std::size_t>(size) >= raw.size()) return;
    packed.assign(out.begin(), out.begin() + size);
    Bytes().swap(raw);
#endif
}

}  // namespace crayvelle
