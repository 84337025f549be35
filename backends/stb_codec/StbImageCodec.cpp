/*
 * Turns PNG and JPEG bytes into RGBA pixels and pixel views back into either format, all through
 * stb. Textures and views keep the bottom row first, so decoding flips the rows in DecodeWithStb
 * and encoding flips them in TopDown before stb sees them. PNG textures go through a deferred
 * loader that is given the decode step as a callback, while a JPEG is decoded within the call.
 * What stb or the size check refuses is thrown as ImageError.
 */
#include "backends/stb_codec/StbImageCodec.h"

#include "support/DeferredPng.h"

#include <algorithm>
#include <cstring>
#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace crayvelle {

namespace {

TextureBytes DecodeWithStb(std::span<const std::uint8_t> file, const std::string& format, const std::string& name) {
    int width = 0, height = 0, channels = 0;
    // The pointer owns stb's buffer, so it is freed even if allocating pixels throws. The final 4
    // makes stb give four channels whatever the file holds, which is why rowBytes uses 4 and not
    // channels.
    std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels, 4),
        stbi_image_free);
    if (!decoded) throw ImageError("cannot decode " + format + " " + name + ": " + stbi_failure_reason());
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // A picture 2 wide and 3 high has 8 bytes a row, 24 in all: file row 0 lands at offset 16, row
    // 2 at offset 0.
    TextureBytes pixels(rowBytes * static_cast<std::size_t>(height));
    // Files hold the top row first, textures the bottom one.
    for (int row = 0; row < height; ++row)
        std::memcpy(pixels.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes,
                    decoded.get() + static_cast<std::size_t>(row) * rowBytes, rowBytes);
    return pixels;
}

}  // namespace

TexturePtr StbTextureLoader::LoadTexture(const std::string& path) {
    // The callback captures nothing, so it holds no pointer to this loader.
    return LoadDeferredPng(
        path, [](std::span<const std::uint8_t> file, const std::string& name) { return DecodeWithStb(file, "PNG", name); },
        log);
}

// stb reads the size from the header first and refuses what it cannot allocate.
Texture StbJpegDecoder::Decode(std::span<const std::uint8_t> bytes, const std::string& name) const {
    // DecodeWithStb returns bytes without their size, so the texture's size comes from here.
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels))
        throw ImageError("cannot decode JPEG " + name + ": " + stbi_failure_reason());
    TextureBytes pixels = DecodeWithStb(bytes, "JPEG", name);
    Texture texture(width, height);
    std::copy(pixels.begin(), pixels.end(), texture.MutableBytes().begin());
    texture.Apply(false);
    return texture;
}

namespace {
// stb may call this many times for one image; appending keeps the pieces in order. context is the
// vector passed beside Append.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

namespace {
// The view's rows run bottom to top; a file's top to bottom.
std::vector<std::uint8_t> TopDown(const PixelView& pixels, const std::string& format) {
    // Must come before the copying, whose offsets rely on rows packed without gaps.
    if (!pixels.IsConsistent()) throw ImageError("cannot encode " + format + ": pixel buffer does not match its size");
    const std::size_t rowBytes = static_cast<std::size_t>(pixels.width) * pixels.channels;
    std::vector<std::uint8_t> topDown(pixels.bytes.size());
    for (int row = 0; row < pixels.height; ++row)
        std::memcpy(topDown.data() + row * rowBytes,
                    pixels.bytes.data() + static_cast<std::size_t>(pixels.height - 1 - row) * rowBytes, rowBytes);
    return topDown;
}
}  // namespace

std::vector<std::uint8_t> StbJpegEncoder::Encode(const PixelView& pixels) const {
    const std::vector<std::uint8_t> topDown = TopDown(pixels, "JPEG");
    std::vector<std::uint8_t> out;
    // JPEG has no alpha, so stb drops a fourth channel.
    if (!stbi_write_jpg_to_func(Append, &out, pixels.width, pixels.height, pixels.channels, topDown.data(),
                                defaultQuality))
        throw ImageError("cannot encode JPEG: the encoder failed");
    return out;
}

std::vector<std::uint8_t> StbPngEncoder::Encode(const PixelView& pixels) const {
    const std::vector<std::uint8_t> topDown = TopDown(pixels, "PNG");
    std::vector<std::uint8_t> out;
    // The last argument is the row stride in bytes, matching the packed rows of TopDown.
    if (!stbi_write_png_to_func(Append, &out, pixels.width, pixels.height, pixels.channels, topDown.data(),
                                pixels.width * pixels.channels))
        throw ImageError("cannot encode PNG: the encoder failed");
    return out;
}

}  // namespace crayvelle
