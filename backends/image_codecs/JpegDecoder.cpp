/*
 * Turns JPEG bytes into a texture in two passes over the same data: the header gives the size,
 * which is checked, and then the pixels are decompressed straight into the texture's own memory.
 */
#include "backends/image_codecs/JpegDecoder.h"

#include <turbojpeg.h>

#include <memory>

namespace crayvelle {

namespace {

struct DecompressorCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};

// Larger pictures than the screen files' limit are refused before their pixels are allocated.
constexpr long kLargestPixels = 16'777'216;

}  // namespace

Texture JpegDecoder::Decode(std::span<const std::uint8_t> bytes, const std::string& name) const {
    std::unique_ptr<void, DecompressorCloser> decompressor(tjInitDecompress());
    if (!decompressor) throw ImageError("cannot start the JPEG decoder for " + name);
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    const auto size = static_cast<unsigned long>(bytes.size());
    if (tjDecompressHeader3(decompressor.get(), bytes.data(), size, &width, &height, &subsampling, &colorspace) != 0)
        throw ImageError("cannot decode JPEG " + name + ": " + tjGetErrorStr2(decompressor.get()));
    // The cast makes the product a long, since 65535 x 65535 does not fit an int. 4096 x 4096 is
    // exactly the limit and passes.
    if (width < 1 || height < 1 || static_cast<long>(width) * height > kLargestPixels)
        throw ImageError("cannot decode JPEG " + name + ": " + std::to_string(width) + " x " + std::to_string(height) +
                         " pixels is too large");
    Texture texture(width, height);
    // Rows are width * 4 bytes apart with no padding. A failure throws, so a partly filled texture
    // is never returned.
    if (tjDecompress2(decompressor.get(), bytes.data(), size, texture.MutableBytes().data(), width, width * 4, height,
                      TJPF_RGBA, TJFLAG_BOTTOMUP) != 0)
        throw ImageError("cannot decode JPEG " + name + ": " + tjGetErrorStr2(decompressor.get()));
    texture.Apply(false);
    return texture;
}

}  // namespace crayvelle
