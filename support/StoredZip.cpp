/*
 * Builds the archive in one growing byte vector: each entry's local header, name and bytes, then a
 * central directory, then the end record. The checksums and offsets noted in the first pass are
 * matched by index in the second, so both must walk the entries in the same order.
 */
#include "support/StoredZip.h"

#include <array>

namespace crayvelle {

namespace {

std::array<std::uint32_t, 256> CrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // Works out one byte's effect on the checksum, lowest bit first, so Crc32 can take a whole
        // byte per lookup.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// Writes the low 16 bits, low byte first as zip requires: 0x0800 goes out as 00 08. Values written
// this way, such as a name's length, must fit in 16 bits.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // The low half goes first, so the signature 0x04034b50 becomes 50 4B 03 04, the familiar "PK"
    // start.
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The fields a local header and a central record share, from "version needed" to the name's length.
void PutCommon(std::vector<std::uint8_t>& out, const ZipEntry& entry, std::uint32_t crc) {
    Put16(out, 10);      // version needed: stored
    Put16(out, 0x0800);  // names are UTF-8
    Put16(out, 0);       // stored
    Put16(out, 0);       // time
    Put16(out, 0x21);    // date: 1980-01-01
    Put32(out, crc);
    // Compressed size, then uncompressed size; they are equal because the bytes are stored as they
    // are.
    Put32(out, static_cast<std::uint32_t>(entry.bytes.size()));
    Put32(out, static_cast<std::uint32_t>(entry.bytes.size()));
    Put16(out, static_cast<std::uint32_t>(entry.name.size()));
}

void PutCentral(std::vector<std::uint8_t>& out, const ZipEntry& entry, std::uint32_t crc, std::uint32_t offset) {
    Put32(out, 0x02014b50);
    Put16(out, 20);  // made by
    PutCommon(out, entry, crc);
    Put16(out, 0);  // extra
    Put16(out, 0);  // comment
    Put16(out, 0);  // disk
    Put16(out, 0);  // internal attributes
    Put32(out, 0);  // external attributes
    // Where the entry's local header starts, counted from the archive's first byte; readers find
    // the entry through it.
    Put32(out, offset);
    out.insert(out.end(), entry.name.begin(), entry.name.end());
}

void PutEnd(std::vector<std::uint8_t>& out, std::size_t count, std::uint32_t centralStart) {
    // Everything written since centralStart counts as the directory, so this must run straight
    // after the last central record.
    auto centralSize = static_cast<std::uint32_t>(out.size()) - centralStart;
    Put32(out, 0x06054b50);
    Put32(out, 0);  // disks
    // Entries on this disk, then entries in total: the same number, as the archive is a single
    // piece.
    Put16(out, static_cast<std::uint32_t>(count));
    Put16(out, static_cast<std::uint32_t>(count));
    Put32(out, centralSize);
    Put32(out, centralStart);
    Put16(out, 0);  // comment
}

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = CrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    // Undoes the starting inversion, so empty input gives 0.
    return c ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> StoredZip(const std::vector<ZipEntry>& entries) {
    std::vector<std::uint8_t> out;
    std::vector<std::uint32_t> crcs, offsets;
    for (const ZipEntry& entry : entries) {
        crcs.push_back(Crc32(entry.bytes));
        // Noted before the header is written, so it points at the signature.
        offsets.push_back(static_cast<std::uint32_t>(out.size()));
        Put32(out, 0x04034b50);
        PutCommon(out, entry, crcs.back());
        Put16(out, 0);  // extra
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        out.insert(out.end(), entry.bytes.begin(), entry.bytes.end());
    }
    auto centralStart = static_cast<std::uint32_t>(out.size());
    for (std::size_t i = 0; i < entries.size(); ++i) PutCentral(out, entries[i], crcs[i], offsets[i]);
    PutEnd(out, entries.size(), centralStart);
    return out;
}

}  // namespace crayvelle
