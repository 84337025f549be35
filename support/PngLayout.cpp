/*
 * Walks the chunks of a PNG file held in memory and records its header fields and image data,
 * without decompressing anything or comparing checksums. ReadPngLayout is the strict walk: it
 * throws ImageError at the first fault it finds and returns only at the end chunk, ignoring what
 * follows. WholeChunksLength is the lenient one, which stops quietly where whole chunks end. Both
 * step by the data length plus 12 bytes: 4 each for length, type and checksum.
 */
#include "support/PngLayout.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/ImageCodec.h"

namespace crayvelle {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Chunk lengths are 31-bit by the format.
constexpr std::uint32_t kMaxChunkLength = 0x7fffffffu;
constexpr std::size_t kHeaderLength = 13;

// The caller makes sure that four bytes follow at. Each high byte is widened before its shift, as
// a plain int could overflow at 24 bits. The bytes 0, 0, 1, 2 give 258.
std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

[[noreturn]] void Fail(const std::string& name, const std::string& why) {
    throw ImageError("cannot read PNG " + name + ": " + why);
}

PngLayout ReadHeader(std::span<const std::uint8_t> data, const std::string& name) {
    // This also makes the fixed offsets below, up to 12, valid.
    if (data.size() != kHeaderLength) Fail(name, "its header chunk has the wrong length");
    const std::uint32_t width = BigEndian(data, 0), height = BigEndian(data, 4);
    if (width == 0 || height == 0) Fail(name, "its header gives a size of 0");
    // The product is taken in 64 bits; in 32 bits, 65536 x 65536 would wrap to 0.
    if (width > kMaxPngSide || height > kMaxPngSide || static_cast<std::uint64_t>(width) * height > kMaxPngPixels)
        Fail(name, std::to_string(width) + " x " + std::to_string(height) + " pixels is larger than the limit of " +
                       std::to_string(kMaxPngSide) + " pixels a side and " + std::to_string(kMaxPngPixels) +
                       " pixels in all");
    PngLayout layout;
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    layout.bitDepth = data[8];
    layout.colourType = data[9];
    layout.compression = data[10];
    layout.filtering = data[11];
    layout.interlaced = data[12] != 0;
    return layout;
}

// Chunks that leave the decoded pixels as they are.
bool ChangesNoPixel(std::string_view type) {
    return type == "tEXt" || type == "zTXt" || type == "iTXt" || type == "tIME" || type == "pHYs";
}

}  // namespace

// Gives the offset just past the last whole chunk; the signature is counted but not compared. For
// 43 bytes, with a 25-byte header chunk after the signature and 10 bytes of the next chunk, it
// gives 33. A file shorter than the signature gives its own size.
std::size_t WholeChunksLength(std::span<const std::uint8_t> file) {
    std::size_t at = std::min(file.size(), kSignature.size());
    while (file.size() - at >= 12) {
        const std::uint32_t length = BigEndian(file, at);
        // Compared by subtracting from what is left, which the loop's test keeps from wrapping
        // below zero.
        if (file.size() - at - 12 < length) break;
        at += 12 + std::size_t{length};
    }
    return at;
}

PngLayout ReadPngLayout(std::span<const std::uint8_t> file, const std::string& name) {
    if (file.empty()) Fail(name, "no data");
    if (file.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), file.begin()))
        Fail(name, "not a PNG file");
    std::size_t at = kSignature.size();
    PngLayout layout;
    bool header = false;
    bool afterImageData = false;
    while (true) {
        if (file.size() - at < 8) Fail(name, "the file ends before its end chunk (cut off?)");
        const std::uint32_t length = BigEndian(file, at);
        const std::string_view type(reinterpret_cast<const char*>(file.data() + at + 4), 4);
        if (length > kMaxChunkLength) Fail(name, "a chunk claims " + std::to_string(length) + " bytes");
        // The chunk's data and its checksum must fit in what is left.
        if (file.size() - at - 8 < std::size_t{length} + 4)
            Fail(name, "chunk \"" + std::string(type) + "\" runs past the end of the file (cut off?)");
        // The first part spans the type and the data, the bytes a PNG checksum covers; the second
        // is the checksum stored after them.
        const PngChunk chunk{file.subspan(at + 4, 4 + std::size_t{length}), BigEndian(file, at + 8 + length)};
        if (!header) {
            if (type != "IHDR") Fail(name, "the first chunk is not its header");
            layout = ReadHeader(chunk.Data(), name);
            layout.header = chunk;
            header = true;
        } else if (type == "IDAT") {
            // Set only when another chunk stands between image data: IDAT, tEXt, IDAT sets it,
            // IDAT, IDAT does not.
            if (afterImageData) layout.imageDataSplit = true;
            layout.imageData.push_back(chunk);
        } else if (type == "IEND") {
            if (layout.imageData.empty()) Fail(name, "it holds no image data");
            return layout;
        } else if (!ChangesNoPixel(type)) {
            layout.otherChunks = true;
        }
        // Updated after the chunk is handled, so the test above sees the state left by the chunk
        // before.
        afterImageData = !layout.imageData.empty() && type != "IDAT";
        at += 8 + std::size_t{length} + 4;
    }
}

}  // namespace crayvelle
