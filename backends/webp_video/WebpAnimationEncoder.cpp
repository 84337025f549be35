/*
 * Builds an animated WebP in memory through libwebp's animation encoder. Begin makes the encoder
 * for one size, AddFrame takes RGBA frames of just that size with their start times, and Finish
 * closes the last frame and returns the file's bytes. Failures of these steps leave through Fail
 * as an AnimationError.
 */
#include "backends/webp_video/WebpAnimationEncoder.h"

#include <string>
#include <webp/encode.h>
#include <webp/mux.h>

namespace crayvelle {

namespace {

// The fastest lossless effort: a replay has many frames, each mostly the one before.
WebPConfig LosslessConfig() {
    WebPConfig config;
    WebPConfigInit(&config);
    config.lossless = 1;
    // In lossless mode this sets the effort spent, not the loss.
    config.quality = 0;
    config.method = 0;
    // Keeps the colour values under fully transparent pixels, which libwebp may otherwise change.
    config.exact = 1;
    return config;
}

}  // namespace

WebpAnimationEncoder::~WebpAnimationEncoder() { WebPAnimEncoderDelete(encoder); }

void WebpAnimationEncoder::Fail(const char* what) const {
    const char* why = encoder ? WebPAnimEncoderGetError(encoder) : "";
    throw AnimationError(std::string("WebP animation: ") + what + (why && *why ? std::string(": ") + why : ""));
}

void WebpAnimationEncoder::Begin(int width_, int height_) {
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options)) Fail("this libwebp does not fit the headers it was built with");
    // Deleting null does nothing, so the first Begin passes here too; a later one discards the
    // previous animation.
    WebPAnimEncoderDelete(encoder);
    encoder = WebPAnimEncoderNew(width_, height_, &options);
    if (!encoder) Fail(("cannot make an animation of " + std::to_string(width_) + " x " + std::to_string(height_)).c_str());
    width = width_;
    height = height_;
}

void WebpAnimationEncoder::AddFrame(std::span<const std::uint8_t> rgba, int timeMs) {
    if (!encoder || rgba.size() != static_cast<std::size_t>(width) * height * 4) Fail("a frame of the wrong size");
    WebPPicture picture;
    WebPPictureInit(&picture);
    picture.use_argb = 1;
    picture.width = width;
    picture.height = height;
    const WebPConfig config = LosslessConfig();
    const bool added = WebPPictureImportRGBA(&picture, rgba.data(), width * 4) &&
                       WebPAnimEncoderAdd(encoder, &picture, timeMs, &config);
    // Freed before the check, so a failed frame releases its picture too.
    WebPPictureFree(&picture);
    if (!added) Fail("cannot add a frame");
}

std::vector<std::uint8_t> WebpAnimationEncoder::Finish(int endMs) {
    WebPData data;
    WebPDataInit(&data);
    // The null frame only marks the end: with the last frame at 40 ms and endMs 100, it lasts 60
    // ms.
    if (!encoder || !WebPAnimEncoderAdd(encoder, nullptr, endMs, nullptr) || !WebPAnimEncoderAssemble(encoder, &data))
        Fail("cannot put the file together");
    std::vector<std::uint8_t> file(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    return file;
}

}  // namespace crayvelle
