#pragma once
// Reads an animated WebP back as whole frames, as a viewer shows them, for tests of what the
// app writes. Only tests that link libwebpdemux include it.
#include <webp/demux.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace crayvelle::test {

struct DecodedAnimation {
    int width = 0;
    int height = 0;
    // Each frame's RGBA, rows top to bottom, and the time it ends at.
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<int> endTimesMs;
};

inline std::optional<DecodedAnimation> DecodeAnimatedWebp(const std::vector<std::uint8_t>& file) {
    const WebPData data{file.data(), file.size()};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder) return std::nullopt;
    WebPAnimInfo info;
    WebPAnimDecoderGetInfo(decoder, &info);
    DecodedAnimation animation{static_cast<int>(info.canvas_width), static_cast<int>(info.canvas_height), {}, {}};
    const std::size_t size = static_cast<std::size_t>(info.canvas_width) * info.canvas_height * 4;
    std::uint8_t* frame = nullptr;
    int time = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder) && WebPAnimDecoderGetNext(decoder, &frame, &time)) {
        animation.frames.emplace_back(frame, frame + size);
        animation.endTimesMs.push_back(time);
    }
    WebPAnimDecoderDelete(decoder);
    return animation;
}

}  // namespace crayvelle::test
