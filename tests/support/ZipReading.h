/*
 * Walks a zip from its end record to the central directory and from each directory entry to its
 * data, returning names and bytes in directory order. Mismatches are reported through EXPECT, so
 * reading goes on after one.
 */
#pragma once
// Reads back the entries of a zip whose entries are stored (not compressed), from its central
// directory, checking each local header against it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/StoredZip.h"

namespace crayvelle::test {

// Starts at the highest byte, so 50 4b 05 06 reads as 0x06054b50. An offset outside the buffer
// makes at() throw.
inline std::uint32_t ReadLe(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b.at(at + static_cast<std::size_t>(i));
    return v;
}

inline std::vector<ZipEntry> ReadStoredZip(const std::vector<std::uint8_t>& zip) {
    // The end record takes 22 bytes only when no archive comment follows it.
    std::size_t end = zip.size() - 22;
    EXPECT_EQ(ReadLe(zip, end, 4), 0x06054b50u);
    std::size_t count = ReadLe(zip, end + 10, 2), at = ReadLe(zip, end + 16, 4);
    EXPECT_EQ(at + ReadLe(zip, end + 12, 4), end) << "central directory size";
    std::vector<ZipEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(ReadLe(zip, at, 4), 0x02014b50u);
        std::size_t size = ReadLe(zip, at + 20, 4), nameLength = ReadLe(zip, at + 28, 2);
        std::size_t local = ReadLe(zip, at + 42, 4);
        std::string name(zip.begin() + static_cast<long>(at + 46), zip.begin() + static_cast<long>(at + 46 + nameLength));
        EXPECT_EQ(ReadLe(zip, local, 4), 0x04034b50u);
        EXPECT_EQ(ReadLe(zip, at + 10, 2), 0u) << name << " is stored";
        // The local header has its own name and extra lengths: at offset 0 with a 5-byte name and
        // no extra field, data starts at 35.
        std::size_t data = local + 30 + ReadLe(zip, local + 26, 2) + ReadLe(zip, local + 28, 2);
        std::vector<std::uint8_t> bytes(zip.begin() + static_cast<long>(data), zip.begin() + static_cast<long>(data + size));
        EXPECT_EQ(Crc32(bytes), ReadLe(zip, at + 16, 4)) << name;
        entries.push_back({name, bytes});
        at += 46 + nameLength + ReadLe(zip, at + 30, 2) + ReadLe(zip, at + 32, 2);
    }
    return entries;
}

}  // namespace crayvelle::test
