// What the png target's mutator relies on: checksums made whole, and rows that go back into a
// file the decoder reads.
#include "fuzz/PngRepair.h"

#include <gtest/gtest.h>

#include "backends/image_codecs/PlainPngDecoder.h"
#include "backends/image_codecs/PngCodec.h"
#include "support/FileBytes.h"
#include "support/PngLayout.h"

namespace crayvelle {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each call returns the same vector, so pointers and iterators from separate calls can be
// combined, as the tests below do. Tests that change bytes take a copy first.
const Bytes& Seed() {
    static const Bytes file = ReadFileBytes(CRAYVELLE_SOURCE_DIR "/fuzz/corpus/png/pattern1.png");
    return file;
}

// The checksums written are the ones libpng's encoder wrote.
TEST(PngRepairTest, EveryChunksChecksumIsWrittenAgain) {
    Bytes file = Seed();
    const PngLayout layout = ReadPngLayout(file, "seed");
    std::vector<const PngChunk*> chunks{&layout.header};
    for (const PngChunk& chunk : layout.imageData) chunks.push_back(&chunk);
    // typeAndData points into file, so subtracting file.data() turns it into an offset. The
    // checksum follows the type and data, which puts its first byte at that offset plus their
    // size. Flipping a bit there keeps the file's size, so the layout stays valid through the
    // loop.
    for (const PngChunk* chunk : chunks)
        file[chunk->typeAndData.data() - file.data() + chunk->typeAndData.size()] ^= 1;
    ASSERT_FALSE(DecodePlainPng(file)) << "broken checksums leave the file to libpng";
    FixPngChecksums(file);
    EXPECT_EQ(file, Seed());
}

TEST(PngRepairTest, ACutOffChunkAndWhatFollowsAreLeftAlone) {
    Bytes file = Seed();
    // An empty end chunk takes 12 bytes, so cutting 20 also removes 8 bytes of what stands before
    // it.
    file.resize(file.size() - 20);
    Bytes fixed = file;
    // The last byte left is changed and must still be changed after the repair: nothing may be
    // written over a chunk whose end is gone.
    fixed[file.size() - 1] ^= 1;
    FixPngChecksums(fixed);
    EXPECT_EQ(fixed[file.size() - 1], file[file.size() - 1] ^ 1);
}

TEST(PngRepairTest, RowsComeOutAndGoBackInAtEveryLevelAndChunkSize) {
    const std::optional<Bytes> rows = FilteredRows(Seed());
    ASSERT_TRUE(rows);
    const TextureBytes original = PngCodec().DecodePixels(Seed(), "seed");
    for (const int level : {0, 6, 9})
        for (const std::size_t chunkSize : {std::size_t{1}, std::size_t{100}, rows->size() * 2}) {
            // One-byte chunks cut the stream at every possible place, while twice the rows' size
            // leaves room for the whole stream in one chunk, even at level 0, where it is slightly
            // longer than the rows.
            SCOPED_TRACE("level " + std::to_string(level) + ", chunks of " + std::to_string(chunkSize));
            const Bytes file = WithFilteredRows(Seed(), *rows, level, chunkSize);
            const std::optional<TextureBytes> plain = DecodePlainPng(file);
            ASSERT_TRUE(plain);
            EXPECT_EQ(*plain, original);
            EXPECT_EQ(FilteredRows(file), rows);
        }
}

// Every filter type, on samples unlike the seed's.
TEST(PngRepairTest, ChangedRowsReachTheDecoder) {
    Bytes rows = *FilteredRows(Seed());
    // This changes the filter bytes too, so the loop below has to come after it and set them
    // again.
    for (std::uint8_t& b : rows) b = static_cast<std::uint8_t>(b * 7 + 1);
    // A row is one filter byte and then four bytes a pixel: a width of 10 would give 41. Rows 0 to
    // 5 get the filters 0, 1, 2, 3, 4 and 0.
    const std::size_t stride = static_cast<std::size_t>(ReadPngLayout(Seed(), "seed").width) * 4 + 1;
    for (std::size_t y = 0; y * stride < rows.size(); ++y) rows[y * stride] = static_cast<std::uint8_t>(y % 5);
    const Bytes file = WithFilteredRows(Seed(), rows, 6, 512);
    const std::optional<TextureBytes> plain = DecodePlainPng(file);
    ASSERT_TRUE(plain) << "filter bytes above 4 would leave it to libpng; these are all valid";
    EXPECT_EQ(*plain, PngCodec().DecodePixels(file, "changed"));
}

TEST(PngRepairTest, NoRowsWithoutAHeaderOrAStreamThatInflates) {
    // Eight bytes hold the PNG signature and nothing of the header chunk.
    EXPECT_FALSE(FilteredRows(Bytes(Seed().begin(), Seed().begin() + 8)));
    Bytes broken = Seed();
    // The offset is measured in the unchanged seed and holds for its copy. Four bytes in is past
    // the two-byte zlib header, so the damage lands in the compressed data.
    broken[ReadPngLayout(Seed(), "seed").imageData.front().Data().data() - Seed().data() + 4] ^= 0xff;
    EXPECT_FALSE(FilteredRows(broken));
}

}  // namespace
}  // namespace crayvelle
