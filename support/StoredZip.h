#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace crayvelle {

struct ZipEntry {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// The CRC-32 of zip and PNG (reflected polynomial 0xEDB88320).
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

// A zip archive holding the entries uncompressed: its pictures are PNGs, already deflated, so
// storing them keeps the writer small and every unzip tool reads it. Entries stay under 4 GB.
std::vector<std::uint8_t> StoredZip(const std::vector<ZipEntry>& entries);

}  // namespace crayvelle
