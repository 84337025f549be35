/*
 * Checks PngCodec by comparing what comes back from it with what went in, and by giving it data it
 * must refuse. Good pictures start as string canvases, textures or plain buffers and pass through
 * the file or memory calls. FileRowsTopFirst reads a written file without the codec, because a
 * codec that flipped rows both ways would still pass a round trip. Several broken inputs are good
 * files cut short or given another header, and the tests look for the name and the reason in the
 * ImageError.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "backends/image_codecs/PngCodec.h"
#include "tests/support/TempFolder.h"
#include "tests/support/CanvasStrings.h"

namespace crayvelle {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::vector<std::uint8_t> BytesOf(const Texture& texture) {
    return std::vector<std::uint8_t>(texture.Bytes().begin(), texture.Bytes().end());
}

PixelView ViewOf(const test::StringCanvas& canvas) { return {canvas.width, canvas.height, 4, canvas.bytes}; }

// Reads a PNG file with plain libpng, rows in file order (top first), as RGBA.
std::vector<std::uint8_t> FileRowsTopFirst(const std::filesystem::path& file, int& width, int& height) {
    // libpng's simplified reader works in two steps: the first call fills in width and height, the
    // second writes the pixels. The format must be set in between, because PNG_IMAGE_SIZE takes
    // its bytes per pixel from it: 2 x 3 pixels as RGBA need 24. A row stride of 0 means packed
    // rows.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_file(&image, file.c_str())) << image.message;
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

const test::Legend legend{
    {'R', {255, 0, 0, 255}}, {'G', {0, 255, 0, 255}}, {'B', {0, 0, 255, 255}},
    {'W', {255, 255, 255, 255}}, {'h', {10, 20, 30, 128}}, {'.', {0, 0, 0, 0}},
};

TEST(PngCodecTest, FileRoundTripKeepsOrientationAndTheFileStartsWithTheTopRow) {
    test::TempFolder folder;
    const auto canvas = test::CanvasFromRows({"GB", "h.", "RR"}, legend);
    PngCodec codec;
    codec.EncodeFile(ViewOf(canvas), folder / "picture.png");

    int width = 0, height = 0;
    std::vector<std::uint8_t> fileRows = FileRowsTopFirst(folder / "picture.png", width, height);
    ASSERT_EQ(width, 2);
    ASSERT_EQ(height, 3);
    // Reading the file's rows as a bottom-up buffer turns the picture upside down.
    EXPECT_TRUE(test::PixelsMatch(fileRows, test::CanvasFromRows({"RR", "h.", "GB"}, legend).bytes, 2));

    Texture decoded = codec.DecodeFile(folder / "picture.png");
    ASSERT_EQ(decoded.Width(), 2);
    ASSERT_EQ(decoded.Height(), 3);
    // Row 0 of a Texture is the bottom one, so (0, 0) and (1, 0) both fall in "RR", the last
    // string given to CanvasFromRows.
    EXPECT_EQ(decoded.ReadPixel(0, 0), (PixelColor{255, 0, 0, 255}));
    EXPECT_EQ(decoded.ReadPixel(1, 0), (PixelColor{255, 0, 0, 255}));
    EXPECT_TRUE(test::PixelsMatch(BytesOf(decoded), canvas.bytes, 2));
}

TEST(PngCodecTest, MemoryRoundTripOfTextureAndRgbBuffer) {
    Texture texture(3, 2);
    // Colours under a low alpha must survive exactly; premultiplying would lose them, as 3 * 4 /
    // 255 rounds to 0.
    texture.WritePixel(0, 0, {1, 2, 3, 4});
    texture.WritePixel(2, 1, {250, 251, 252, 253});
    PngCodec codec;
    std::vector<std::uint8_t> png = codec.Encode(PixelView::Of(texture));
    EXPECT_TRUE(test::PixelsMatch(BytesOf(codec.Decode(png, "texture")), BytesOf(texture), 3));

    // Two pixels wide, one high: red then blue, no alpha channel in the buffer.
    const std::vector<std::uint8_t> rgb{255, 0, 0, 0, 0, 255};
    // The 3 is the bytes per pixel: 2 * 1 * 3 matches the six bytes given. Decoding still yields
    // four per pixel, with alpha 255.
    Texture fromRgb = codec.Decode(codec.Encode({2, 1, 3, rgb}), "rgb");
    EXPECT_TRUE(test::PixelsMatch(BytesOf(fromRgb), test::CanvasFromRows({"RB"}, legend).bytes, 2));
}

TEST(PngCodecTest, GreyPngDecodesToOpaqueRgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_GRAY;
    const std::uint8_t grey[] = {0, 200};
    // The macro gives an upper bound for the file's length. The write call replaces size with the
    // length used, and the resize then drops the empty tail.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<std::uint8_t> png(size);
    ASSERT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, grey, 0, nullptr)) << image.message;
    png.resize(size);
    Texture decoded = PngCodec().Decode(png, "grey");
    EXPECT_EQ(decoded.ReadPixel(0, 0), (PixelColor{0, 0, 0, 255}));
    EXPECT_EQ(decoded.ReadPixel(1, 0), (PixelColor{200, 200, 200, 255}));
}

TEST(PngCodecTest, UnreadableFilesAreErrorsNamingTheFileAndTheReason) {
    test::TempFolder folder;
    PngCodec codec;
    std::vector<std::uint8_t> good = codec.Encode(PixelView::Of(Texture(8, 8)));
    WriteFileBytes(folder / "garbage.png", std::vector<std::uint8_t>(64, 0x42));
    // Fifty bytes keep the signature (8) and the header chunk (25) whole, so the failure comes
    // from the data missing after them.
    WriteFileBytes(folder / "truncated.png", std::vector<std::uint8_t>(good.begin(), good.begin() + 50));
    WriteFileBytes(folder / "empty.png", std::vector<std::uint8_t>{});
    struct Case {
        std::string file;
        std::string reason;
    };
    const std::vector<Case> cases{
        {"missing.png", "No such file or directory"},
        {"garbage.png", "Not a PNG file"},
        {"truncated.png", "read beyond end of data"},
        {"empty.png", "no data"},
        {"", "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = folder / c.file;
        try {
            codec.DecodeFile(file);
            FAIL() << "decoded " << file;
        } catch (const ImageError& error) {
            EXPECT_THAT(error.what(), HasSubstr(file.string()));
            EXPECT_THAT(error.what(), HasSubstr(c.reason));
        }
    }
}

// A valid 8 x 8 PNG whose header claims another size (with the header's checksum fixed).
std::vector<std::uint8_t> WithClaimedSize(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = PngCodec().Encode(PixelView::Of(Texture(8, 8)));
    auto put = [&](std::size_t at, std::uint32_t value) {
        // PNG stores numbers high byte first: 8193 is 0x2001 and becomes 00 00 20 01.
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    // This comes last, since the checksum covers the width and height just written. With a stale
    // one libpng would refuse the header for its checksum, whatever its size.
    put(29, static_cast<std::uint32_t>(crc32(0, bytes.data() + 12, 17)));  // over "IHDR" and its 13 bytes
    return bytes;
}

TEST(PngCodecTest, HeadersAskingForHugePicturesAreRefusedNamingTheFile) {
    struct Case {
        std::uint32_t width, height;
        bool refused;
    };
    // 8192 * 2048 is exactly 16777216 and passes; one more row breaks the total although both
    // sides are allowed. 8193 x 1 breaks the side limit alone.
    const Case cases[] = {
        {60000, 60000, true}, {100000, 100000, true}, {8193, 1, true}, {1, 8193, true},
        {8192, 2049, true},   {8192, 2048, false},    {1, 8192, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        try {
            PngCodec().Decode(WithClaimedSize(c.width, c.height), "stickers/huge.png");
            // Accepted sizes must end in an ImageError too, because the file still holds the data
            // of 8 x 8 pixels, too little for the claimed size. The branch on refused checks which
            // reason was given.
            FAIL() << "decoded";
        } catch (const ImageError& error) {
            EXPECT_THAT(error.what(), HasSubstr("stickers/huge.png"));
            std::string limit = std::to_string(c.width) + " x " + std::to_string(c.height) +
                                " pixels is larger than the limit of 8192 pixels a side and 16777216 pixels in all";
            if (c.refused)
                EXPECT_THAT(error.what(), HasSubstr(limit));
            else
                EXPECT_THAT(error.what(), Not(HasSubstr("larger than the limit")));
        }
    }
}

// libpng would first allocate what a chunk claims: 2 GB for this 72-byte file. It is given the
// file up to that chunk, and says what it says of any file cut off.
TEST(PngCodecTest, AChunkClaimingMoreThanTheFileHoldsIsRefusedAsACutOffFile) {
    const std::vector<std::uint8_t> file =
        ReadFileBytes(CRAYVELLE_SOURCE_DIR "/fuzz/regressions/png/text_chunk_claims_2113929233_bytes.png");
    // 33 is the signature (8) plus the header chunk: length 4, type 4, data 13, checksum 4. With
    // another file shape the rest would test something else, so the test stops here.
    ASSERT_EQ(WholeChunksLength(file), 33u) << "the text chunk after the header runs past the end";
    try {
        PngCodec().Decode(file, "stickers/claims.png");
        ADD_FAILURE() << "decoded";
    } catch (const ImageError& error) {
        EXPECT_THAT(error.what(), HasSubstr("stickers/claims.png"));
        EXPECT_THAT(error.what(), HasSubstr("read beyond end of data"));
    }
}

TEST(PngCodecTest, EncodingErrorsAreReported) {
    test::TempFolder folder;
    PngCodec codec;
    const std::vector<std::uint8_t> tooShort(7);
    EXPECT_THROW(codec.Encode({2, 1, 4, tooShort}), ImageError);
    EXPECT_THROW(codec.Encode({0, 0, 4, {}}), ImageError);
    // Two bytes do match 1 * 1 * 2, so it is the two channels per pixel that are refused.
    EXPECT_THROW(codec.Encode({1, 1, 2, std::vector<std::uint8_t>(2)}), ImageError);
    try {
        codec.EncodeFile(PixelView::Of(Texture(1, 1)), folder / "missing" / "out.png");
        FAIL() << "wrote into a missing folder";
    } catch (const ImageError& error) {
        EXPECT_THAT(error.what(), HasSubstr((folder / "missing" / "out.png").string()));
    }
}

}  // namespace
}  // namespace crayvelle
