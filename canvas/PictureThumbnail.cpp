/*
 * Shrinks a picture's four-channel pixels to a thumbnail and keeps it as Base64 text in the
 * preferences, beside the entry it belongs to. Storing runs from the shrink through LZ4 into a
 * block behind a header with the size, a hash of the entry's text and a hash of the full pixels.
 * Reading goes back the same way, but accepts the thumbnail only while size and entry hash still
 * match, so one left over from a changed entry is refused.
 */
#include "canvas/PictureThumbnail.h"

#include <lz4.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "canvas/Base64.h"
#include "canvas/PaintLog.h"
#include "platform/PreferencesStore.h"

namespace crayvelle {

namespace {

constexpr char kMagic[4] = {'C', 'V', 'T', '2'};
// Magic, width and height (32 bits each), the entry's and the canvas's hashes (64 bits each),
// then the LZ4 block.
constexpr std::size_t kHeaderSize = 4 + 4 + 4 + 8 + 8;
// Being odd, it makes the multiplication modulo 2^64 reversible, so no two states of the hash fall
// together there.
constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;

std::uint64_t Word(const char* at) {
    std::uint64_t word;
    // Copied, not read through a cast pointer, since a piece of text may start at an unaligned
    // address.
    std::memcpy(&word, at, 8);
    return word;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t word) {
    // A multiply carries changes only towards the higher bits; the shift then folds those back
    // into the low ones for the next word.
    h = (h ^ word) * kOdd;
    return h ^ (h >> 29);
}

void PutNumber(Bytes& out, std::uint64_t value, int bytes) {
    // Lowest byte first on any machine: 300 in four bytes is 44, 1, 0, 0. GetNumber reads the same
    // order.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t GetNumber(const std::uint8_t* at, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(at[i]) << (8 * i);
    return value;
}

std::size_t PixelBytes(ThumbnailShape shape) {
    return 4 * static_cast<std::size_t>(shape.width) * static_cast<std::size_t>(shape.height);
}

// How much of canvas pixel i falls into thumbnail pixel t along one axis, in units where a
// canvas pixel is `to` long and a thumbnail pixel `from` long.
std::uint64_t Overlap(int i, int t, int from, int to) {
    // Going from 3 pixels to 2, canvas pixel 1 spans 2 to 4 and the thumbnail pixels span 0 to 3
    // and 3 to 6, so it gives 1 to each.
    const std::int64_t start = std::max<std::int64_t>(std::int64_t{i} * to, std::int64_t{t} * from);
    const std::int64_t end = std::min<std::int64_t>(std::int64_t{i + 1} * to, std::int64_t{t + 1} * from);
    return end > start ? static_cast<std::uint64_t>(end - start) : 0;
}

// Sums of one canvas row's channels over each thumbnail column, weighted by the area each covers.
void SumAcross(const std::uint8_t* row, int width, int toWidth, std::vector<std::uint64_t>& sums) {
    std::fill(sums.begin(), sums.end(), 0);
    for (int x = 0; x < width; ++x)
        for (int t = x * toWidth / width; t < toWidth; ++t) {
            const std::uint64_t w = Overlap(x, t, width, toWidth);
            // The first column tried holds the pixel's left edge, so a column without overlap lies
            // past its right edge.
            if (w == 0) break;
            for (int c = 0; c < 4; ++c) sums[4 * static_cast<std::size_t>(t) + c] += w * row[4 * x + c];
        }
}

}  // namespace

std::string ThumbnailKey(const std::string& key) { return key + ".thumb"; }

// Four lanes over blocks of 32 bytes, so the multiplies of neighbouring words overlap.
void EntryHasher::AddBlock(const char* block) {
    for (std::size_t lane = 0; lane < 4; ++lane) lanes[lane] = Mix(lanes[lane], Word(block + 8 * lane));
}

// The hash doesn't depend on how the text is cut into pieces: a carried remainder is completed
// first, then whole blocks follow, and the rest is carried on. After 20 bytes, a piece of 30 gives
// 12 to complete the block and leaves 18.
void EntryHasher::Add(std::string_view piece) {
    length += piece.size();
    if (carriedSize > 0) {
        const std::size_t taken = std::min(piece.size(), carried.size() - carriedSize);
        std::memcpy(carried.data() + carriedSize, piece.data(), taken);
        carriedSize += taken;
        piece.remove_prefix(taken);
        // The piece is used up here; going on would overwrite the carried bytes from the front.
        if (carriedSize < carried.size()) return;
        AddBlock(carried.data());
        carriedSize = 0;
    }
    for (; piece.size() >= 32; piece.remove_prefix(32)) AddBlock(piece.data());
    std::memcpy(carried.data(), piece.data(), piece.size());
    carriedSize = piece.size();
}

// Changes no state, so more pieces can still be added afterwards. The carried tail is mixed in
// byte by byte.
std::uint64_t EntryHasher::Hash() const {
    std::uint64_t h = Mix(length, lanes[0]);
    for (std::size_t lane = 1; lane < 4; ++lane) h = Mix(h, lanes[lane]);
    for (std::size_t i = 0; i < carriedSize; ++i) h = Mix(h, static_cast<unsigned char>(carried[i]));
    return h;
}

std::uint64_t EntryHash(std::string_view text) {
    EntryHasher hasher;
    hasher.Add(text);
    return hasher.Hash();
}

ThumbnailShape ThumbnailShapeOf(int canvasWidth, int canvasHeight) {
    if (canvasWidth <= kLargestShownItem.width && canvasHeight <= kLargestShownItem.height)
        return {canvasWidth, canvasHeight};
    const std::int64_t w = canvasWidth, h = canvasHeight, maxW = kLargestShownItem.width, maxH = kLargestShownItem.height;
    // Compares the two scales by cross-multiplying, without rounding. The tighter side takes its
    // whole limit and the other is rounded down, but to no less than 1. Under a limit of 200 by
    // 100, a 1000 by 400 canvas becomes 200 by 80.
    if (maxW * h <= maxH * w) return {kLargestShownItem.width, static_cast<int>(std::max<std::int64_t>(1, h * maxW / w))};
    return {static_cast<int>(std::max<std::int64_t>(1, w * maxH / h)), kLargestShownItem.height};
}

// Exact integer weights, so the same canvas always gives the same bytes. Canvases are opaque,
// so the channels are averaged as they are.
Bytes ShrinkPicture(const Bytes& pixels, int width, int height, ThumbnailShape to) {
    Bytes out(PixelBytes(to));
    std::vector<std::uint64_t> across(4 * static_cast<std::size_t>(to.width));
    std::vector<std::uint64_t> sums(across.size());
    // The weights of one thumbnail pixel add up to exactly this, as it is `width` by `height` long
    // in Overlap's units.
    const std::uint64_t area = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    for (int t = 0; t < to.height; ++t) {
        std::fill(sums.begin(), sums.end(), 0);
        // Starts at the canvas row holding the thumbnail row's upper edge; a row that straddles
        // two thumbnail rows is summed for both, with its share in each.
        for (int y = t * height / to.height; y < height; ++y) {
            const std::uint64_t w = Overlap(y, t, height, to.height);
            if (w == 0) break;
            SumAcross(pixels.data() + 4 * static_cast<std::size_t>(y) * width, width, to.width, across);
            for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += w * across[i];
        }
        // Half the area rounds to the nearest value, and a weighted sum is at most 255 times the
        // area, so the result fits a byte.
        for (std::size_t i = 0; i < sums.size(); ++i)
            out[PixelBytes({to.width, t}) + i] = static_cast<std::uint8_t>((sums[i] + area / 2) / area);
    }
    return out;
}

std::string EncodePictureThumbnail(const Bytes& thumbnail, ThumbnailShape shape, std::uint64_t entryHash,
                                   std::uint64_t pixelHash) {
    Bytes packed(kMagic, kMagic + 4);
    PutNumber(packed, static_cast<std::uint32_t>(shape.width), 4);
    PutNumber(packed, static_cast<std::uint32_t>(shape.height), 4);
    PutNumber(packed, entryHash, 8);
    PutNumber(packed, pixelHash, 8);
    const int bound = LZ4_compressBound(static_cast<int>(thumbnail.size()));
    packed.resize(kHeaderSize + static_cast<std::size_t>(bound));
    const int size = LZ4_compress_default(reinterpret_cast<const char*>(thumbnail.data()),
                                          reinterpret_cast<char*>(packed.data() + kHeaderSize),
                                          static_cast<int>(thumbnail.size()), bound);
    // LZ4 returns 0 when it fails; then only the header remains, which reading refuses because
    // nothing unpacks to the full size.
    packed.resize(kHeaderSize + static_cast<std::size_t>(std::max(size, 0)));
    return EncodeBase64(packed);
}

std::optional<std::uint64_t> ReadPictureThumbnail(std::string_view text, ThumbnailShape shape,
                                                  const std::function<std::optional<std::uint64_t>()>& entryHash,
                                                  std::span<std::uint8_t> into) {
    const std::optional<Bytes> packed = DecodeBase64(text);
    // The size is checked first, so the fixed header offsets below stay inside the data.
    if (!packed || packed->size() < kHeaderSize || std::memcmp(packed->data(), kMagic, 4) != 0) return std::nullopt;
    const std::uint8_t* header = packed->data();
    // The entry's hash is asked for last, so the callback runs only once the other checks have
    // passed.
    if (GetNumber(header + 4, 4) != static_cast<std::uint64_t>(shape.width) ||
        GetNumber(header + 8, 4) != static_cast<std::uint64_t>(shape.height) ||
        into.size() != PixelBytes(shape) || entryHash() != GetNumber(header + 12, 8))
        return std::nullopt;
    // The capacity keeps LZ4 inside `into`. A damaged block may still leave it partly written, so
    // its contents count only when a value is returned.
    const int unpacked = LZ4_decompress_safe(reinterpret_cast<const char*>(header + kHeaderSize),
                                             reinterpret_cast<char*>(into.data()),
                                             static_cast<int>(packed->size() - kHeaderSize), static_cast<int>(into.size()));
    if (unpacked != static_cast<int>(into.size())) return std::nullopt;
    return GetNumber(header + 20, 8);
}

Bytes ThumbnailOf(const Bytes& pixels, int width, int height) {
    const ThumbnailShape shape = ThumbnailShapeOf(width, height);
    return shape.width == width && shape.height == height ? pixels : ShrinkPicture(pixels, width, height, shape);
}

void StorePictureThumbnail(PreferencesStore& preferences, const std::string& key, const Bytes& pixels, int width,
                           int height, std::string_view entryText) {
    // The pixel hash is taken from the full canvas, not the thumbnail, and is what reading hands
    // back.
    preferences.SetString(ThumbnailKey(key), EncodePictureThumbnail(ThumbnailOf(pixels, width, height),
                                                                    ThumbnailShapeOf(width, height), EntryHash(entryText),
                                                                    HashPixels(pixels)));
}

}  // namespace crayvelle
