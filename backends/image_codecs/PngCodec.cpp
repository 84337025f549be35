#include "backends/image_codecs/PngCodec.h"

#include <png.h>

#include <optional>
#include <system_error>

#include "backends/image_codecs/PlainPngDecoder.h"
#include "support/FileBytes.h"

namespace crayvelle {

namespace {

// Frees libpng's state on every way out; harmless after libpng freed it on an error.
class PngImage {
public:
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    png_image image{};
};

// libpng's own reason, from the simplified API's message field.
[[noreturn]] void Fail(const std::string& what, const std::string& name, const png_image& image) {
    throw ImageError(what + " " + name + ": " + image.message);
}

// Checked before anything is allocated: the header alone can ask for gigabytes.
void CheckSize(const std::string& name, const png_image& image) {
    if (image.width <= kMaxPngSide && image.height <= kMaxPngSide &&
        static_cast<std::uint64_t>(image.width) * image.height <= kMaxPngPixels)
        return;
    throw ImageError("cannot read PNG " + name + ": " + std::to_string(image.width) + " x " +
                     std::to_string(image.height) + " pixels is larger than the limit of " +
                     std::to_string(kMaxPngSide) + " pixels a side and " + std::to_string(kMaxPngPixels) +
                     " pixels in all");
}

}  // namespace

namespace {

// Reads the header into png, checking the size before anything is allocated. libpng is given the
// file only up to the first chunk that runs past its end: it would allocate that chunk's claimed
// length before finding the file too short (2 GB for a 72-byte file), and at the cut it finds the
// same end of data.
void BeginRead(PngImage& png, std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.empty()) throw ImageError("cannot read PNG " + name + ": no data");
    bytes = bytes.first(WholeChunksLength(bytes));
    if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size()))
        Fail("cannot read PNG", name, png.image);
    CheckSize(name, png.image);
    png.image.format = PNG_FORMAT_RGBA;
}

void FinishRead(PngImage& png, const std::string& name, std::span<std::uint8_t> pixels) {
    if (pixels.size() != PNG_IMAGE_SIZE(png.image))
        throw ImageError("cannot decode PNG " + name + ": its size is not the one its header gave before");
    // A negative stride asks libpng for the bottom row first, the texture's order.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png.image));
    if (!png_image_finish_read(&png.image, nullptr, pixels.data(), stride, nullptr))
        Fail("cannot decode PNG", name, png.image);
}

}  // namespace

Texture PngCodec::Decode(std::span<const std::uint8_t> bytes, const std::string& name) const {
    PngImage png;
    BeginRead(png, bytes, name);
    Texture texture(static_cast<int>(png.image.width), static_cast<int>(png.image.height));
    if (const std::optional<TextureBytes> plain = DecodePlainPng(bytes))
        texture.LoadRawTextureData(*plain);
    else
        FinishRead(png, name, texture.MutableBytes());
    return texture;
}

TextureBytes PngCodec::DecodePixels(std::span<const std::uint8_t> bytes, const std::string& name) const {
    if (std::optional<TextureBytes> plain = DecodePlainPng(bytes)) return std::move(*plain);
    PngImage png;
    BeginRead(png, bytes, name);
    TextureBytes pixels(PNG_IMAGE_SIZE(png.image));
    FinishRead(png, name, pixels);
    return pixels;
}

Texture PngCodec::DecodeFile(const std::filesystem::path& file) const {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadFileBytes(file);
    } catch (const std::system_error& error) {
        throw ImageError(std::string("cannot read PNG: ") + error.what());
    }
    return Decode(bytes, file.string());
}

std::vector<std::uint8_t> PngCodec::Encode(const PixelView& pixels) const {
    if (!pixels.IsConsistent()) throw ImageError("cannot encode PNG: pixel buffer does not match its size");
    PngImage png;
    png.image.width = static_cast<png_uint_32>(pixels.width);
    png.image.height = static_cast<png_uint_32>(pixels.height);
    png.image.format = pixels.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png.image));
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png.image);
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png.image, bytes.data(), &size, 0, pixels.bytes.data(), stride, nullptr))
        Fail("cannot encode PNG", std::to_string(pixels.width) + " x " + std::to_string(pixels.height), png.image);
    bytes.resize(size);
    return bytes;
}

void PngCodec::EncodeFile(const PixelView& pixels, const std::filesystem::path& file) const {
    std::vector<std::uint8_t> bytes = Encode(pixels);
    try {
        WriteFileBytes(file, bytes);
    } catch (const std::system_error& error) {
        throw ImageError(std::string("cannot write PNG: ") + error.what());
    }
}

}  // namespace crayvelle
