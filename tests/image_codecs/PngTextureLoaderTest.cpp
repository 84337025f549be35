// Screen images: checked whole when a screen is loaded, decoded when first drawn or read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backends/image_codecs/PngCodec.h"
#include "backends/image_codecs/PngTextureLoader.h"
#include "support/DeferredPng.h"
#include "support/FileBytes.h"
#include "support/MemoryLog.h"
#include "support/PngLayout.h"
#include "tests/support/TempFolder.h"

namespace crayvelle {
namespace {

using ::testing::HasSubstr;

// A 6 x 4 picture whose pixels all differ, so a flip or a shift shows.
Texture Gradient() {
    Texture texture(6, 4);
    // The largest values are 40 * 5 = 200 and 60 * 3 = 180, which fit a byte. A wider picture
    // could wrap: 40 * 7 = 280 becomes 24.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            texture.WritePixel(x, y, {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(60 * y), 90, 255});
    return texture;
}

// Encoded once and kept for the whole run. CutAt takes begin() from two separate calls, which
// works because both refer to this same vector.
const std::vector<std::uint8_t>& GoodFile() {
    static const std::vector<std::uint8_t> file = PngCodec().Encode(PixelView::Of(Gradient()));
    return file;
}

// A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so the data starts at
// at + 8 and the next chunk at at + 12 + length.
struct Chunk {
    std::string type;
    std::size_t at;      // where its length field starts
    std::size_t length;  // of its data
};

// Walks the chunks from byte 8, after the signature, until fewer than 8 bytes remain for a length
// and a type. Lengths are taken as written, without checking that the data fits. The header is at
// 8 with 13 bytes of data, so the next chunk is at 8 + 12 + 13 = 33.
std::vector<Chunk> ChunksOf(const std::vector<std::uint8_t>& file) {
    std::vector<Chunk> chunks;
    for (std::size_t at = 8; at + 8 <= file.size();) {
        // Widened before shifting, because a byte of 0x80 or more moved left by 24 does not fit a
        // 32-bit int.
        const std::size_t length = std::size_t{file[at]} << 24 | std::size_t{file[at + 1]} << 16 |
                                   std::size_t{file[at + 2]} << 8 | file[at + 3];
        chunks.push_back({std::string(file.begin() + at + 4, file.begin() + at + 8), at, length});
        at += 12 + length;
    }
    return chunks;
}

// The type must be present, because the search result is dereferenced directly. The reference
// points into the given vector, so callers keep that vector in a variable.
const Chunk& First(const std::vector<Chunk>& chunks, const std::string& type) {
    return *std::find_if(chunks.begin(), chunks.end(), [&](const Chunk& c) { return c.type == type; });
}

std::vector<std::uint8_t> Without(std::vector<std::uint8_t> file, const std::string& type) {
    const std::vector<Chunk> chunks = ChunksOf(file);
    // Goes back to front, because erasing a chunk moves those after it and would make their
    // recorded positions wrong.
    for (auto chunk = chunks.rbegin(); chunk != chunks.rend(); ++chunk)
        if (chunk->type == type)
            file.erase(file.begin() + chunk->at, file.begin() + chunk->at + 12 + chunk->length);
    return file;
}

std::vector<std::uint8_t> CutAt(std::size_t size) {
    return std::vector<std::uint8_t>(GoodFile().begin(), GoodFile().begin() + size);
}

// Overwrites four bytes, high byte first, and leaves the chunk's checksum as it was. The size
// cases below still expect ReadPngLayout to complain of the size.
std::vector<std::uint8_t> WithWord(std::size_t at, std::uint32_t value) {
    std::vector<std::uint8_t> file = GoodFile();
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    return file;
}

TEST(PngLayoutTest, AWholeFileGivesItsSize) {
    const PngLayout layout = ReadPngLayout(GoodFile(), "good.png");
    EXPECT_EQ(layout.width, 6);
    EXPECT_EQ(layout.height, 4);
}

TEST(PngLayoutTest, FilesThatAreNotWholePngsAreRefusedNamingTheFileAndWhatIsWrong) {
    const std::vector<Chunk> chunks = ChunksOf(GoodFile());
    const Chunk& data = First(chunks, "IDAT");
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        const char* reason;
    };
    // The last 12 bytes are the whole end chunk, which has no data, so cutting them off leaves a
    // file that stops exactly between chunks. That gets another reason than a cut in the middle of
    // the image data. Byte 16 is the width; the height stays 4, hence "8193 x 4".
    const Case cases[] = {
        {"empty", {}, "no data"},
        {"text", std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G', '!'}, "not a PNG file"},
        {"the signature alone", CutAt(8), "ends before its end chunk"},
        {"cut inside the image data", CutAt(data.at + 8 + data.length / 2), "chunk \"IDAT\" runs past the end"},
        {"cut before the end chunk", CutAt(GoodFile().size() - 12), "ends before its end chunk"},
        {"no header", Without(GoodFile(), "IHDR"), "the first chunk is not its header"},
        {"no image data", Without(GoodFile(), "IDAT"), "holds no image data"},
        {"a chunk claiming 2 GB", WithWord(data.at, 0x80000000u), "a chunk claims 2147483648 bytes"},
        {"no width", WithWord(16, 0), "a size of 0"},
        {"too wide", WithWord(16, kMaxPngSide + 1), "8193 x 4 pixels is larger than the limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ReadPngLayout(c.file, "stickers/odd.png");
            ADD_FAILURE() << "accepted";
        } catch (const ImageError& error) {
            EXPECT_THAT(error.what(), HasSubstr("stickers/odd.png"));
            EXPECT_THAT(error.what(), HasSubstr(c.reason));
        }
    }
}

TEST(PngLayoutTest, WholeChunksEndBeforeTheFirstThatRunsPastTheFile) {
    const std::vector<Chunk> chunks = ChunksOf(GoodFile());
    const Chunk& data = First(chunks, "IDAT");
    // The expected length reaches up to the first incomplete chunk. A cut two bytes into the
    // length field and a claim of 0x7e000011 = 2113929233 bytes both give data.at. With the
    // signature itself cut off, the file's own length comes back, here 5.
    const struct {
        const char* what;
        std::vector<std::uint8_t> file;
        std::size_t whole;
    } cases[] = {
        {"a whole file", GoodFile(), GoodFile().size()},
        {"cut inside the image data", CutAt(data.at + 8 + data.length / 2), data.at},
        {"cut inside a chunk's length", CutAt(data.at + 2), data.at},
        {"image data claiming 2 GB", WithWord(data.at, 0x7e000011u), data.at},
        {"the signature cut off", CutAt(5), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WholeChunksLength(c.file), c.whole);
    }
}

TEST(DeferredPngTest, PixelsAreDecodedOnceAndOnlyWhenFirstUsed) {
    test::TempFolder folder;
    WriteFileBytes(folder / "picture.png", GoodFile());
    MemoryLog log;
    int decodes = 0;
    const TexturePtr texture = LoadDeferredPng(
        (folder / "picture.png").string(),
        [&](std::span<const std::uint8_t> file, const std::string& name) {
            ++decodes;
            return PngCodec().DecodePixels(file, name);
        },
        log);
    // The size must be known from loading alone, so asking for it leaves the decode count at 0.
    EXPECT_EQ(texture->Width(), 6);
    EXPECT_EQ(texture->Height(), 4);
    EXPECT_EQ(decodes, 0);
    // The bytes were read when loaded: the file going away changes nothing.
    std::filesystem::remove(folder / "picture.png");
    // This first read triggers the one decode, and the Bytes call below must reuse its result. The
    // colour is 40 * 5 = 200 and 60 * 3 = 180.
    EXPECT_EQ(texture->ReadPixel(5, 3), (PixelColor{200, 180, 90, 255}));
    const Texture expected = Gradient();
    EXPECT_TRUE(std::ranges::equal(texture->Bytes(), expected.Bytes()));
    EXPECT_EQ(decodes, 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(DeferredPngTest, ImageDataThatDoesNotDecodeLogsOnceAndShowsTransparent) {
    test::TempFolder folder;
    std::vector<std::uint8_t> file = GoodFile();
    const std::vector<Chunk> chunks = ChunksOf(file);
    const Chunk& data = First(chunks, "IDAT");
    // Every chunk is in place, but the compressed stream inside is noise.
    for (std::size_t i = 0; i < data.length; ++i) file[data.at + 8 + i] = static_cast<std::uint8_t>(0x5a ^ i);
    WriteFileBytes(folder / "noisy.png", file);
    MemoryLog log;
    PngTextureLoader loader(log);
    const TexturePtr texture = loader.LoadTexture((folder / "noisy.png").string());
    // Loading succeeds without a log line, because the chunk lengths are intact and the compressed
    // data is not decoded until a pixel is needed.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(std::ranges::all_of(texture->Bytes(), [](std::uint8_t b) { return b == 0; }));
    // A second use after the failed decode: the log must still hold a single line, so the failure
    // is not reported again.
    texture->ReadPixel(0, 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], HasSubstr((folder / "noisy.png").string()));
    EXPECT_THAT(log.Lines()[0], HasSubstr("it shows as transparent"));
}

TEST(DeferredPngTest, AMissingFileOrAFolderIsAnErrorWhenLoaded) {
    test::TempFolder folder;
    MemoryLog log;
    PngTextureLoader loader(log);
    for (const auto& [path, reason] : {std::pair{folder / "missing.png", "No such file or directory"},
                                       std::pair{folder.Path(), "Is a directory"}}) {
        SCOPED_TRACE(path.string());
        try {
            // These errors come here and not at first use, since loading already reads the file's
            // bytes.
            loader.LoadTexture(path.string());
            ADD_FAILURE() << "loaded";
        } catch (const ImageError& error) {
            EXPECT_THAT(error.what(), HasSubstr(path.string()));
            EXPECT_THAT(error.what(), HasSubstr(reason));
        }
    }
}

}  // namespace
}  // namespace crayvelle
