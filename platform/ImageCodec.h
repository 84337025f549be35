#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Texture.h"

namespace crayvelle {

// An image that cannot be read, decoded or encoded; the message names the file and the reason.
class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Pixels in the canvas layout: rows bottom to top, RGBA32 (4 channels) or RGB24 (3 channels).
struct PixelView {
    int width = 0;
    int height = 0;
    int channels = 4;
    std::span<const std::uint8_t> bytes;

    static PixelView Of(const Texture& texture) { return {texture.Width(), texture.Height(), 4, texture.Bytes()}; }

    bool IsConsistent() const {
        return width > 0 && height > 0 && (channels == 3 || channels == 4) &&
               bytes.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels;
    }
};

// Turns pixels into the bytes of an image file.
class ImageEncoder {
public:
    virtual ~ImageEncoder() = default;
    // Throws ImageError for an inconsistent view or when the encoder fails.
    virtual std::vector<std::uint8_t> Encode(const PixelView& pixels) const = 0;
};

// Turns the bytes of an image file into pixels.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // Gives an RGBA32 texture, rows bottom to top; name only labels error messages. Throws ImageError.
    virtual Texture Decode(std::span<const std::uint8_t> bytes, const std::string& name) const = 0;
};

// Reads and writes a lossless image format. Files hold rows top to bottom, as people view
// them; textures and pixel views hold them bottom to top, so the codec flips both ways.
class ImageCodec : public ImageEncoder, public ImageDecoder {
public:
    // Throws ImageError naming the file when it is missing, unreadable or not a valid image.
    virtual Texture DecodeFile(const std::filesystem::path& file) const = 0;
    // Replaces the file. Throws ImageError naming the file.
    virtual void EncodeFile(const PixelView& pixels, const std::filesystem::path& file) const = 0;
};

}  // namespace crayvelle
