/*
 * Compresses a pixel view to JPEG in a buffer TurboJPEG allocates, then copies the result into a
 * vector.
 */
#include "backends/image_codecs/JpegEncoder.h"

#include <turbojpeg.h>

#include <memory>

namespace crayvelle {

namespace {

struct CompressorCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};

// The output buffer comes from TurboJPEG's allocator, so it goes back through tjFree, not delete.
struct JpegBufferFree {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

}  // namespace

JpegEncoder::JpegEncoder(int quality_) : quality(quality_) {
    if (quality < 1 || quality > 100) throw std::invalid_argument("JPEG quality must be 1 to 100");
}

std::vector<std::uint8_t> JpegEncoder::Encode(const PixelView& pixels) const {
    if (!pixels.IsConsistent()) throw ImageError("cannot encode JPEG: pixel buffer does not match its size");
    std::unique_ptr<void, CompressorCloser> compressor(tjInitCompress());
    if (!compressor) throw ImageError(std::string("cannot start the JPEG encoder: ") + tjGetErrorStr2(nullptr));
    // A null pointer tells tjCompress2 to allocate the buffer itself and report its length in
    // size.
    unsigned char* output = nullptr;
    unsigned long size = 0;
    int result = tjCompress2(compressor.get(), pixels.bytes.data(), pixels.width, pixels.width * pixels.channels,
                             pixels.height, pixels.channels == 4 ? TJPF_RGBA : TJPF_RGB, &output, &size, TJSAMP_420,
                             quality, TJFLAG_BOTTOMUP);
    // Ownership is taken before the result is checked, so a buffer left by a failed call is freed
    // too, as it is if the copy below throws.
    std::unique_ptr<unsigned char, JpegBufferFree> owned(output);
    if (result != 0) throw ImageError(std::string("cannot encode JPEG: ") + tjGetErrorStr2(compressor.get()));
    return std::vector<std::uint8_t>(output, output + size);
}

}  // namespace crayvelle
