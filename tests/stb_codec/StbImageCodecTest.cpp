// The browser build's images: stb_image must give libpng's bytes for every asset, since the
// page's screens are compared with the desktop's pixel for pixel; the camera's JPEG must be
// one that libjpeg reads back close to the picture.
#include "backends/stb_codec/StbImageCodec.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <filesystem>
#include <fstream>

#include "support/FileBytes.h"
#include "support/MemoryLog.h"
#include "backends/image_codecs/JpegDecoder.h"
#include "backends/image_codecs/JpegEncoder.h"
#include "backends/image_codecs/PngCodec.h"
#include "tests/support/JpegHeader.h"
#include "tests/support/TempFolder.h"

namespace crayvelle {
namespace {

// Both decoders read the same file, and the sizes are asserted first so that a mismatch there
// stops the test before the bytes are compared.
TEST(StbImageCodecTest, EveryAssetDecodesToLibpngsBytes) {
    MemoryLog log;
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CRAYVELLE_SOURCE_DIR "/assets")) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().string());
        const Texture expected = PngCodec().DecodeFile(entry.path());
        const TexturePtr decoded = StbTextureLoader(log).LoadTexture(entry.path().string());
        ASSERT_EQ(decoded->Width(), expected.Width());
        ASSERT_EQ(decoded->Height(), expected.Height());
        EXPECT_TRUE(std::ranges::equal(decoded->Bytes(), expected.Bytes()));
        ++compared;
    }
    // Without a minimum, an assets folder with no PNGs in it would pass with nothing compared.
    EXPECT_GT(compared, 20);
    // Decoding intact files must leave no lines in the log.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(StbImageCodecTest, AMissingEmptyOrDamagedFileIsAnImageErrorNamingIt) {
    MemoryLog log;
    test::TempFolder folder;
    const std::string empty = (folder / "empty.png").string();
    const std::string damaged = (folder / "damaged.png").string();
    std::ofstream(empty).flush();
    std::vector<std::uint8_t> bytes = ReadFileBytes(CRAYVELLE_SOURCE_DIR "/assets/ui/home.png");
    // Half the file still begins like a PNG, so the loader has to notice that the picture data
    // breaks off.
    bytes.resize(bytes.size() / 2);
    std::ofstream(damaged, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (const std::string& file : {(folder / "missing.png").string(), empty, damaged}) {
        SCOPED_TRACE(file);
        // A try block is used instead of EXPECT_THROW because the message is checked too: it must
        // contain the full path. An exception of another type is not caught here and fails the
        // test.
        try {
            StbTextureLoader(log).LoadTexture(file);
            ADD_FAILURE() << "no error";
        } catch (const ImageError& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
    }
}

// Bottom row red, top row blue, 16 rows each, so a flipped picture shows.
std::vector<std::uint8_t> RedUnderBlue(int channels) {
    // Rows run from the bottom up: y 0 to 15 are red and come first in memory, y 16 to 31 are
    // blue. With 4 channels the result is 48 * 32 * 4 = 6144 bytes, all opaque.
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) {
            const std::uint8_t red[3] = {220, 30, 30}, blue[3] = {40, 50, 210};
            const std::uint8_t* c = y < 16 ? red : blue;
            bytes.insert(bytes.end(), c, c + 3);
            if (channels == 4) bytes.push_back(255);
        }
    return bytes;
}

// The input starts with its bottom row while a JPEG starts with its top one, so the encoder has to
// reverse the rows. Both 3 and 4 channels must give the same kind of file.
TEST(StbImageCodecTest, TheCamerasJpegReadsBackUprightAndCloseToThePicture) {
    for (int channels : {3, 4}) {
        SCOPED_TRACE(channels);
        const std::vector<std::uint8_t> input = RedUnderBlue(channels);
        const std::vector<std::uint8_t> jpeg = StbJpegEncoder().Encode({48, 32, channels, input});
        const auto size = test::ReadJpegSize(jpeg);
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(size->width, 48);
        EXPECT_EQ(size->height, 32);
        tjhandle decompressor = tjInitDecompress();
        std::vector<std::uint8_t> rgb(48 * 32 * 3);
        // Pitch 0 means tightly packed rows of 48 * 3 = 144 bytes, and without flags the file's
        // top row lands first in rgb.
        ASSERT_EQ(tjDecompress2(decompressor, jpeg.data(), jpeg.size(), rgb.data(), 48, 0, 32, TJPF_RGB, 0), 0);
        tjDestroy(decompressor);
        // The file's first row is the picture's top: blue.
        EXPECT_NEAR(rgb[3 * 24 + 2], 210, 12);
        // Column 24 of the last row is pixel 48 * 31 + 24 = 1512, whose red byte is at 4536. JPEG
        // is lossy, hence the tolerance of 12; unflipped rows would give about 40 here instead of
        // 220, far outside it.
        EXPECT_NEAR(rgb[3 * (48 * 31 + 24)], 220, 12);
    }
}

// The page's export writes its PNGs with stb; every pixel must read back as it was, alpha too.
TEST(StbImageCodecTest, TheExportsPngReadsBackByLibpngAsThePicture) {
    std::vector<std::uint8_t> input = RedUnderBlue(4);
    // Alpha wraps modulo 256: pixel 36 gets 252 and pixel 37 gets 3. As 7 is odd, every alpha
    // value occurs, including 0, where the colour must survive as well.
    for (std::size_t pixel = 0; pixel < input.size() / 4; ++pixel) input[4 * pixel + 3] = static_cast<std::uint8_t>(pixel * 7);
    const Texture decoded = PngCodec().Decode(StbPngEncoder().Encode({48, 32, 4, input}), "ColoringList0.png");
    ASSERT_EQ(decoded.Width(), 48);
    ASSERT_EQ(decoded.Height(), 32);
    // PNG is lossless, so no tolerance is allowed, and the decoded rows must be in the same
    // bottom-up order as the input.
    EXPECT_TRUE(std::ranges::equal(decoded.Bytes(), input));
}

// The page's gallery reads the camera's pictures with stb, the desktop's with libjpeg-turbo.
TEST(StbImageCodecTest, TheGallerysJpegReadsAsLibjpegReadsIt) {
    // One encoded file feeds both decoders, so encoding loss cancels out and only the decoders'
    // own differences remain.
    const std::vector<std::uint8_t> jpeg = JpegEncoder().Encode({48, 32, 3, RedUnderBlue(3)});
    const Texture stb = StbJpegDecoder().Decode(jpeg, "MyPicture_1_01-01-26.jpg");
    const Texture turbo = JpegDecoder().Decode(jpeg, "MyPicture_1_01-01-26.jpg");
    ASSERT_EQ(stb.Width(), turbo.Width());
    ASSERT_EQ(stb.Height(), turbo.Height());
    // JPEG decoders may round differently, so bytes may differ by up to 8. The assertion stops at
    // the first byte beyond that instead of reporting thousands.
    for (std::size_t i = 0; i < stb.Bytes().size(); ++i)
        ASSERT_NEAR(stb.Bytes()[i], turbo.Bytes()[i], 8) << "byte " << i;
}

TEST(StbImageCodecTest, ADamagedJpegIsAnImageErrorNamingIt) {
    // One input is empty, the other breaks off right after its first bytes. The decoder gets no
    // path, only the name passed beside the bytes, and that name must appear in the message.
    for (const std::vector<std::uint8_t>& bytes : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{0xff, 0xd8, 1}}) {
        try {
            StbJpegDecoder().Decode(bytes, "MyPicture_7_01-01-26.jpg");
            ADD_FAILURE() << "decoded";
        } catch (const ImageError& error) {
            EXPECT_NE(std::string(error.what()).find("MyPicture_7_01-01-26.jpg"), std::string::npos) << error.what();
        }
    }
}

// The sizes call for 48 * 32 * 3 = 4608 and 48 * 32 * 4 = 6144 bytes, but the view holds 10. The
// encoders must throw, since going by width and height alone would read past the buffer's end.
TEST(StbImageCodecTest, AViewThatDoesNotMatchItsSizeIsRefused) {
    const std::vector<std::uint8_t> bytes(10);
    EXPECT_THROW(StbJpegEncoder().Encode({48, 32, 3, bytes}), ImageError);
    EXPECT_THROW(StbPngEncoder().Encode({48, 32, 4, bytes}), ImageError);
}

}  // namespace
}  // namespace crayvelle
