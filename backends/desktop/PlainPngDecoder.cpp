/*
 * Decodes the simplest kinds of PNG, eight-bit RGB or RGBA without interlacing, into RGBA rows
 * stored bottom first. DecodePlainPng checks the layout and the checksums, inflates the image data
 * in one step, then restores and copies one row after another. False covers both a file outside
 * those kinds and one that fails to decode. A bad filter type can turn up midway, so after false
 * the pixels may hold some rows and must not be used.
 */
#include "backends/desktop/PlainPngDecoder.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "engine/PngLayout.h"
#include "platform/ImageCodec.h"
#include "platform/PixelMemory.h"

namespace crayvelle {

namespace {

// Colour types as the PNG format numbers them: three samples a pixel, or four with alpha.
constexpr int kRgb = 2;
constexpr int kRgba = 6;

// Gives nothing both for a file that cannot be parsed and for a valid one of another kind; the
// caller treats the two alike.
std::optional<PngLayout> PlainLayout(std::span<const std::uint8_t> file) {
    PngLayout layout;
    try {
        layout = ReadPngLayout(file, "");
    } catch (const ImageError&) {
        return std::nullopt;  // libpng names what is wrong
    }
    // The later steps rely on these: eight bits make each sample one byte, and without interlacing
    // the rows follow one another at full width.
    const bool plain = layout.bitDepth == 8 && (layout.colourType == kRgb || layout.colourType == kRgba) &&
                       layout.compression == 0 && layout.filtering == 0 && !layout.interlaced && !layout.otherChunks;
    if (!plain) return std::nullopt;
    return layout;
}

bool ChecksumHolds(const PngChunk& chunk) {
    // A PNG checksum covers the chunk's type and data but not its length field.
    return libdeflate_crc32(0, chunk.typeAndData.data(), chunk.typeAndData.size()) == chunk.checksum;
}

// The zlib stream the image data chunks hold between them; one chunk is used in place.
std::span<const std::uint8_t> Stream(const PngLayout& layout, std::vector<std::uint8_t>& joined) {
    // The zlib stream may be cut at any byte between chunks, so they cannot be inflated one by
    // one. When they are joined, the result points into joined, which must outlive it.
    if (layout.imageData.size() == 1) return layout.imageData.front().Data();
    for (const PngChunk& chunk : layout.imageData)
        joined.insert(joined.end(), chunk.Data().begin(), chunk.Data().end());
    return joined;
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

bool Inflate(std::span<const std::uint8_t> stream, std::span<std::uint8_t> out) {
    const std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor) return false;
    // Without a place for the size it inflated to, anything but exactly out's size fails.
    return libdeflate_zlib_decompress(decompressor.get(), stream.data(), stream.size(), out.data(), out.size(),
                                      nullptr) == LIBDEFLATE_SUCCESS;
}

// Predicts a byte from the neighbour closest to left + up - upLeft. With left 10, up 20 and upLeft
// 15 the estimate is 15, the distances are 5, 5 and 0, and upLeft is chosen. Ties go to left, then
// up; the format fixes that order, and another would give wrong pixels.
std::uint8_t Paeth(int left, int up, int upLeft) {
    // Kept as int, since the estimate can fall below 0 or rise above 255.
    const int p = left + up - upLeft;
    const int toLeft = std::abs(p - left), toUp = std::abs(p - up), toUpLeft = std::abs(p - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// Undoes one row's filter in place; prior is the row above, already unfiltered (zeros for the
// first). False for a filter type the format does not have.
bool Unfilter(int filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t length, std::size_t step) {
    switch (filter) {
        case 0:
            return true;
        case 1:
            // Starts at the second pixel, as the first has nothing to its left, and runs forwards
            // because it adds bytes already restored. The cast wraps at 256: 200 + 100 gives 44.
            for (std::size_t i = step; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - step]);
            return true;
        case 2:
            for (std::size_t i = 0; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < length; ++i) {
                const int left = i >= step ? row[i - step] : 0;
                // The sum is halved as an int, before any wrapping: 255 and 255 average to 255,
                // where a byte sum would give 127.
                row[i] = static_cast<std::uint8_t>(row[i] + ((left + prior[i]) >> 1));
            }
            return true;
        case 4:
            for (std::size_t i = 0; i < length; ++i) {
                // In the first pixel both are 0, which makes Paeth return the byte above.
                const int left = i >= step ? row[i - step] : 0, upLeft = i >= step ? prior[i - step] : 0;
                row[i] = static_cast<std::uint8_t>(row[i] + Paeth(left, prior[i], upLeft));
            }
            return true;
        default:
            return false;
    }
}

void CopyRow(const std::uint8_t* row, std::uint8_t* out, std::size_t width, std::size_t step) {
    if (step == 4) {
        std::memcpy(out, row, 4 * width);
        return;
    }
    // RGB has no alpha, so each pixel is widened to four bytes and made opaque.
    for (std::size_t x = 0; x < width; ++x) {
        std::memcpy(out + 4 * x, row + 3 * x, 3);
        out[4 * x + 3] = 255;
    }
}

}  // namespace

bool DecodePlainPng(std::span<const std::uint8_t> file, std::span<std::uint8_t> pixels) {
    const std::optional<PngLayout> layout = PlainLayout(file);
    if (!layout) return false;
    const auto width = static_cast<std::size_t>(layout->width), height = static_cast<std::size_t>(layout->height);
    // CopyRow writes without bounds checks, so the buffer must match the picture exactly before
    // anything is copied.
    if (pixels.size() != width * height * 4 || !ChecksumHolds(layout->header)) return false;
    for (const PngChunk& chunk : layout->imageData)
        if (!ChecksumHolds(chunk)) return false;
    const std::size_t step = layout->colourType == kRgba ? 4 : 3, length = width * step;
    std::vector<std::uint8_t> joined;
    // Each row is stored with one filter byte in front: a picture 2 wide and 2 high in RGB takes
    // (6 + 1) * 2 = 14 bytes.
    PixelVector<std::uint8_t> raw((length + 1) * height);
    if (!Inflate(Stream(*layout, joined), raw)) return false;
    // Stands for the row above the first, which the filters take as zeros.
    const std::vector<std::uint8_t> zeros(length, 0);
    const std::uint8_t* prior = zeros.data();
    // Goes from the top down because a filter may need the restored row above. With a height of 3,
    // file row 0 lands in output row 2.
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* row = raw.data() + y * (length + 1);
        if (!Unfilter(row[0], row + 1, prior, length, step)) return false;
        // The file's first row is the picture's top, the last of the texture's rows.
        CopyRow(row + 1, pixels.data() + (height - 1 - y) * width * 4, width, step);
        // Points into raw, where the row was restored in place, so the next row sees final bytes
        // and not filtered ones.
        prior = row + 1;
    }
    return true;
}

}  // namespace crayvelle
