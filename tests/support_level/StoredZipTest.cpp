/*
 * Checks the archive writer by reading its output back with the test reader, and pins the checksum
 * and the empty archive to values fixed by the ZIP format.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/StoredZip.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ZipReading.h"

namespace crayvelle::test {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(StoredZip, CrcIsZipsCrc32) {
    // 0xCBF43926 is the published CRC-32 check value for these nine digits.
    EXPECT_EQ(Crc32(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(Crc32(Bytes("")), 0u);
}

TEST(StoredZip, EntriesReadBackWithTheirNamesAndBytes) {
    // The entries include an empty one and one of 70000 bytes, whose length does not fit in 16
    // bits.
    std::vector<ZipEntry> entries{{"ColoringList3.png", Bytes("first")}, {"PaintingList0.png", Bytes("")},
                                  {"b.png", std::vector<std::uint8_t>(70000, 7)}};
    std::vector<ZipEntry> back = ReadStoredZip(StoredZip(entries));
    ASSERT_EQ(back.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(back[i].name, entries[i].name);
        EXPECT_EQ(back[i].bytes, entries[i].bytes);
    }
}

TEST(StoredZip, AnEmptyArchiveIsOnlyItsEndRecord) {
    std::vector<std::uint8_t> zip = StoredZip({});
    // An end of central directory record without a comment takes 22 bytes.
    EXPECT_EQ(zip.size(), 22u);
    EXPECT_TRUE(ReadStoredZip(zip).empty());
}

}  // namespace
}  // namespace crayvelle::test
