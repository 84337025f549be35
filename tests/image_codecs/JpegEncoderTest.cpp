#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "backends/image_codecs/JpegEncoder.h"

namespace crayvelle {
namespace {

constexpr int side = 32;

// Four flat 16 x 16 quadrants (bottom-left red, bottom-right green, top-left blue, top-right
// white), so every JPEG block is flat and decodes close to its colour.
std::vector<std::uint8_t> Quadrants(int channels) {
    const std::uint8_t colours[4][3] = {{220, 30, 30}, {30, 200, 40}, {40, 50, 210}, {250, 250, 250}};
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const std::uint8_t* c = colours[(y >= side / 2) * 2 + (x >= side / 2)];
            bytes.insert(bytes.end(), c, c + 3);
            if (channels == 4) bytes.push_back(90);
        }
    return bytes;
}

// Decodes to bottom-up RGB with TurboJPEG. Plain chroma upsampling keeps the quadrants'
// colours apart; the smoothing kind blends them along the seams.
std::vector<std::uint8_t> DecodeBottomUpRgb(const std::vector<std::uint8_t>& jpeg, int& width, int& height) {
    tjhandle decompressor = tjInitDecompress();
    int subsampling = 0, colourspace = 0;
    std::vector<std::uint8_t> rgb;
    if (tjDecompressHeader3(decompressor, jpeg.data(), jpeg.size(), &width, &height, &subsampling, &colourspace) == 0) {
        rgb.resize(static_cast<std::size_t>(width) * height * 3);
        if (tjDecompress2(decompressor, jpeg.data(), jpeg.size(), rgb.data(), width, 0, height, TJPF_RGB,
                          TJFLAG_BOTTOMUP | TJFLAG_FASTUPSAMPLE) != 0)
            ADD_FAILURE() << tjGetErrorStr2(decompressor);
    } else {
        ADD_FAILURE() << tjGetErrorStr2(decompressor);
    }
    tjDestroy(decompressor);
    return rgb;
}

// The first entry of the first quantisation table (the luminance DC step).
int FirstQuantisationStep(const std::vector<std::uint8_t>& jpeg) {
    for (std::size_t i = 0; i + 5 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDB) return jpeg[i + 5];
    return -1;
}

TEST(JpegEncoderTest, BottomUpRgbAndRgbaBuffersEncodeToJpegThatDecodesCloseToTheInput) {
    for (int channels : {3, 4}) {
        SCOPED_TRACE(channels);
        const std::vector<std::uint8_t> input = Quadrants(channels);
        const std::vector<std::uint8_t> jpeg = JpegEncoder().Encode({side, side, channels, input});
        ASSERT_GE(jpeg.size(), 4u);
        EXPECT_EQ(jpeg[0], 0xFF);
        EXPECT_EQ(jpeg[1], 0xD8);
        EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
        EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);
        int width = 0, height = 0;
        const std::vector<std::uint8_t> decoded = DecodeBottomUpRgb(jpeg, width, height);
        ASSERT_EQ(width, side);
        ASSERT_EQ(height, side);
        int worst = 0;
        for (int p = 0; p < side * side; ++p)
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(decoded[p * 3 + c] - input[p * channels + c]));
        EXPECT_LE(worst, 8);
    }
}

TEST(JpegEncoderTest, QualityIsSeventyFiveUnlessChosen) {
    const std::vector<std::uint8_t> input = Quadrants(3);
    // IJG scaling: quality 75 halves the standard luminance table, whose first step is 16.
    EXPECT_EQ(FirstQuantisationStep(JpegEncoder().Encode({side, side, 3, input})), 8);
    EXPECT_EQ(FirstQuantisationStep(JpegEncoder(100).Encode({side, side, 3, input})), 1);
}

TEST(JpegEncoderTest, BadArgumentsAreRejected) {
    EXPECT_THROW(JpegEncoder(0), std::invalid_argument);
    EXPECT_THROW(JpegEncoder(101), std::invalid_argument);
    const std::vector<std::uint8_t> tooShort(11);
    EXPECT_THROW(JpegEncoder().Encode({2, 2, 3, tooShort}), ImageError);
    EXPECT_THROW(JpegEncoder().Encode({0, 1, 3, {}}), ImageError);
}

}  // namespace
}  // namespace crayvelle
