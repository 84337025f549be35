// The camera's pictures read back for the gallery: upright, close to what was saved, and a
// damaged file an ImageError naming it.
#include "backends/image_codecs/JpegDecoder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "backends/image_codecs/JpegEncoder.h"

namespace crayvelle {
namespace {

// Rows bottom to top: the lower half red, the upper half blue.
std::vector<std::uint8_t> RedUnderBlue() {
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) {
            const std::uint8_t red[3] = {220, 30, 30}, blue[3] = {40, 50, 210};
            bytes.insert(bytes.end(), y < 16 ? red : blue, (y < 16 ? red : blue) + 3);
        }
    return bytes;
}

TEST(JpegDecoderTest, TheCamerasPictureReadsBackUprightAndCloseToWhatWasSaved) {
    const std::vector<std::uint8_t> jpeg = JpegEncoder().Encode({48, 32, 3, RedUnderBlue()});
    const Texture picture = JpegDecoder().Decode(jpeg, "MyPicture_1_01-01-26.jpg");
    ASSERT_EQ(picture.Width(), 48);
    ASSERT_EQ(picture.Height(), 32);
    const PixelColor bottom = picture.ReadPixel(24, 2), top = picture.ReadPixel(24, 29);
    EXPECT_NEAR(bottom.r, 220, 12);
    EXPECT_NEAR(bottom.b, 30, 12);
    EXPECT_NEAR(top.b, 210, 12);
    EXPECT_EQ(top.a, 255);
}

TEST(JpegDecoderTest, ADamagedFileIsAnImageErrorNamingIt) {
    const std::vector<std::uint8_t> whole = JpegEncoder().Encode({48, 32, 3, RedUnderBlue()});
    const std::vector<std::vector<std::uint8_t>> damaged{
        {}, {0xff, 0xd8, 0xff, 0xe0, 1, 2, 3}, std::vector<std::uint8_t>(whole.begin(), whole.begin() + 20)};
    for (const auto& bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        try {
            JpegDecoder().Decode(bytes, "MyPicture_7_01-01-26.jpg");
            ADD_FAILURE() << "decoded";
        } catch (const ImageError& error) {
            EXPECT_NE(std::string(error.what()).find("MyPicture_7_01-01-26.jpg"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace crayvelle
