#include "backends/image_codecs/PlainPngDecoder.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ImageCodec.h"
#include "support/PngLayout.h"

namespace crayvelle {

namespace {

constexpr int kRgb = 2;
constexpr int kRgba = 6;

std::optional<PngLayout> PlainLayout(std::span<const std::uint8_t> file) {
    PngLayout layout;
    try {
        layout = ReadPngLayout(file, "");
    } catch (const ImageError&) {
        return std::nullopt;  // libpng names what is wrong
    }
    const bool plain = layout.bitDepth == 8 && (layout.colourType == kRgb || layout.colourType == kRgba) &&
                       layout.compression == 0 && layout.filtering == 0 && !layout.interlaced && !layout.otherChunks &&
                       !layout.imageDataSplit;
    if (!plain) return std::nullopt;
    return layout;
}

bool ChecksumHolds(const PngChunk& chunk) {
    return libdeflate_crc32(0, chunk.typeAndData.data(), chunk.typeAndData.size()) == chunk.checksum;
}

// The zlib stream the image data chunks hold between them; one chunk is used in place.
std::span<const std::uint8_t> Stream(const PngLayout& layout, std::vector<std::uint8_t>& joined) {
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

std::uint8_t Paeth(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int toLeft = std::abs(p - left), toUp = std::abs(p - up), toUpLeft = std::abs(p - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// Eight bytewise sums at once, each byte wrapping on its own as a lone byte would.
std::uint64_t AddBytes(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t kLow = 0x7f7f7f7f7f7f7f7full;
    return ((a & kLow) + (b & kLow)) ^ ((a ^ b) & ~kLow);
}

// Undoes one row's filter in place; prior is the row above, already unfiltered (zeros for the
// first), apart from it in memory so the common filters run many bytes at a time. False for a
// filter type the format does not have.
bool Unfilter(int filter, std::uint8_t* __restrict row, const std::uint8_t* __restrict prior, std::size_t length,
              std::size_t step) {
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (std::size_t i = step; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - step]);
            return true;
        case 2: {
            std::size_t i = 0;
            for (; i + 8 <= length; i += 8) {
                std::uint64_t sum, above;
                std::memcpy(&sum, row + i, 8);
                std::memcpy(&above, prior + i, 8);
                sum = AddBytes(sum, above);
                std::memcpy(row + i, &sum, 8);
            }
            for (; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
            return true;
        }
        case 3:
            for (std::size_t i = 0; i < length; ++i) {
                const int left = i >= step ? row[i - step] : 0;
                row[i] = static_cast<std::uint8_t>(row[i] + ((left + prior[i]) >> 1));
            }
            return true;
        case 4:
            for (std::size_t i = 0; i < length; ++i) {
                const int left = i >= step ? row[i - step] : 0, upLeft = i >= step ? prior[i - step] : 0;
                row[i] = static_cast<std::uint8_t>(row[i] + Paeth(left, prior[i], upLeft));
            }
            return true;
        default:
            return false;
    }
}

// RGBA rows are unfiltered where they were inflated, each then moved up over the filter bytes
// before it, so the picture needs no second buffer; last, the rows are put bottom first.
bool UnfilterRgba(TextureBytes& raw, std::size_t width, std::size_t height) {
    const std::size_t length = width * 4;
    const std::vector<std::uint8_t> zeros(length, 0);
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* row = raw.data() + y * (length + 1);
        const std::uint8_t* prior = y == 0 ? zeros.data() : raw.data() + (y - 1) * length;
        if (!Unfilter(row[0], row + 1, prior, length, 4)) return false;
        std::memmove(raw.data() + y * length, row + 1, length);
    }
    std::vector<std::uint8_t> held(length);
    for (std::size_t y = 0; y < height / 2; ++y) {
        std::uint8_t *top = raw.data() + y * length, *bottom = raw.data() + (height - 1 - y) * length;
        std::memcpy(held.data(), top, length);
        std::memcpy(top, bottom, length);
        std::memcpy(bottom, held.data(), length);
    }
    raw.resize(length * height);
    return true;
}

std::optional<TextureBytes> UnfilterRgb(TextureBytes& raw, std::size_t width, std::size_t height) {
    const std::size_t length = width * 3;
    const std::vector<std::uint8_t> zeros(length, 0);
    TextureBytes pixels(width * height * 4);
    const std::uint8_t* prior = zeros.data();
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* row = raw.data() + y * (length + 1) + 1;
        if (!Unfilter(row[-1], row, prior, length, 3)) return std::nullopt;
        std::uint8_t* out = pixels.data() + (height - 1 - y) * width * 4;
        for (std::size_t x = 0; x < width; ++x) {
            std::memcpy(out + 4 * x, row + 3 * x, 3);
            out[4 * x + 3] = 255;
        }
        prior = row;
    }
    return pixels;
}

}  // namespace

std::optional<TextureBytes> DecodePlainPng(std::span<const std::uint8_t> file) {
    const std::optional<PngLayout> layout = PlainLayout(file);
    if (!layout || !ChecksumHolds(layout->header)) return std::nullopt;
    for (const PngChunk& chunk : layout->imageData)
        if (!ChecksumHolds(chunk)) return std::nullopt;
    const auto width = static_cast<std::size_t>(layout->width), height = static_cast<std::size_t>(layout->height);
    const std::size_t step = layout->colourType == kRgba ? 4 : 3;
    std::vector<std::uint8_t> joined;
    TextureBytes raw((width * step + 1) * height);
    if (!Inflate(Stream(*layout, joined), raw)) return std::nullopt;
    if (step == 3) return UnfilterRgb(raw, width, height);
    if (!UnfilterRgba(raw, width, height)) return std::nullopt;
    return raw;
}

}  // namespace crayvelle
