/*
 * Encodes small RGBA frames, decodes the finished animation and expects identical pixels and
 * times, then checks that misuse throws AnimationError. The encoder is used in the order Begin,
 * AddFrame for each frame, Finish.
 */
#include <gtest/gtest.h>

#include "backends/webp_video/WebpAnimationEncoder.h"
#include "tests/support/AnimatedWebp.h"

namespace crayvelle {
namespace {

// A 3 × 2 frame whose every pixel differs with k, the alpha too.
std::vector<std::uint8_t> Frame(int k) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 6; ++i)
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(40 * i + k), static_cast<std::uint8_t>(255 - k * i),
                                 static_cast<std::uint8_t>(k * 7), static_cast<std::uint8_t>(i == 3 ? 128 : 255)});
    return rgba;
}

TEST(WebpAnimationEncoder, EveryFrameComesBackExactlyAtItsTime) {
    WebpAnimationEncoder encoder;
    encoder.Begin(3, 2);
    // The middle frame repeats the first but for one pixel: only the change is kept.
    std::vector<std::uint8_t> nearly = Frame(1);
    // Changes the first pixel's red from 1 to 0, a difference that lossy coding could easily drop.
    nearly[0] ^= 1;
    const std::vector<std::vector<std::uint8_t>> frames{Frame(1), nearly, Frame(9)};
    for (int i = 0; i < 3; ++i) encoder.AddFrame(frames[i], 100 * i);
    const std::optional<test::DecodedAnimation> back = test::DecodeAnimatedWebp(encoder.Finish(1000));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->frames, frames);
    // Frames are added with start times 0, 100 and 200. Each ends where the next starts, and
    // Finish gives the last one's end.
    EXPECT_EQ(back->endTimesMs, (std::vector<int>{100, 200, 1000}));
}

TEST(WebpAnimationEncoder, WhatItCannotDoIsSaid) {
    WebpAnimationEncoder encoder;
    // No size is known before Begin. The refused Begin(0, 5) below must also leave the encoder
    // able to begin properly.
    EXPECT_THROW(encoder.AddFrame(Frame(1), 0), AnimationError);
    EXPECT_THROW(encoder.Begin(0, 5), AnimationError);
    encoder.Begin(3, 2);
    try {
        // A 3 × 2 RGBA frame takes 24 bytes.
        encoder.AddFrame(std::vector<std::uint8_t>(5), 0);
        FAIL() << "a frame of 5 bytes was taken";
    } catch (const AnimationError& e) {
        EXPECT_STREQ(e.what(), "WebP animation: a frame of the wrong size");
    }
}

}  // namespace
}  // namespace crayvelle
