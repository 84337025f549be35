#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "canvas/Bytes.h"

namespace crayvelle {

class PreferencesStore;

// A picture's thumbnail, kept under "<key>.thumb" beside its entry so the lists need not decode
// the entry: the canvas shrunk (only when larger than the list ever draws an item) with a box
// filter, packed with LZ4, with the hash of the entry text it was made from, so a thumbnail whose
// entry changed behind it is never shown, and the canvas's HashPixels, which a paint log's end is
// checked against without decoding the entry. The entry itself stays as it is.
//
//   StorePictureThumbnail(preferences, key, pixels, width, height, entryText);  // beside each entry write
//   ReadPictureThumbnail(text, shape, [&] { return EntryHash(entryText); }, into);  // none: remake it
struct ThumbnailShape {
    int width = 0;
    int height = 0;
};

// The largest the lists draw an item: the centred one at 2732 × 2048 (614.4 × 345.6 reference
// pixels at 2.134 screen pixels each).
inline constexpr ThumbnailShape kLargestShownItem{1312, 738};

std::string ThumbnailKey(const std::string& key);

// The hash of an entry's text, given whole or in pieces of any length.
class EntryHasher {
public:
    void Add(std::string_view piece);
    std::uint64_t Hash() const;

private:
    void AddBlock(const char* block);
    std::array<std::uint64_t, 4> lanes{0x9E3779B97F4A7C15ull, 0x9E3779B97F4A7C16ull, 0x9E3779B97F4A7C17ull,
                                       0x9E3779B97F4A7C18ull};
    std::uint64_t length = 0;
    // The start of a block that a piece ended in.
    std::array<char, 32> carried{};
    std::size_t carriedSize = 0;
};
std::uint64_t EntryHash(std::string_view entryText);
// The canvas's own size when the lists never draw it larger; else the largest of its shape that fits.
ThumbnailShape ThumbnailShapeOf(int canvasWidth, int canvasHeight);
// Each thumbnail pixel the mean of the canvas area it covers.
Bytes ShrinkPicture(const Bytes& pixels, int width, int height, ThumbnailShape to);

std::string EncodePictureThumbnail(const Bytes& thumbnail, ThumbnailShape shape, std::uint64_t entryHash,
                                   std::uint64_t pixelHash);
// Unpacks the thumbnail's pixels into `into` (of the shape's size) and gives the canvas's pixel
// hash; none when the text is damaged, of another shape or made from another entry. entryHash is
// asked for only when the rest holds, as it reads the whole entry.
std::optional<std::uint64_t> ReadPictureThumbnail(std::string_view text, ThumbnailShape shape,
                          const std::function<std::optional<std::uint64_t>()>& entryHash, std::span<std::uint8_t> into);
// The thumbnail of a width × height canvas: the canvas itself, or shrunk to ThumbnailShapeOf.
Bytes ThumbnailOf(const Bytes& pixels, int width, int height);
// Writes the thumbnail of a canvas whose entry text is entryText, beside that entry.
void StorePictureThumbnail(PreferencesStore& preferences, const std::string& key, const Bytes& pixels, int width,
                           int height, std::string_view entryText);

}  // namespace crayvelle
