#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "canvas/Bytes.h"

namespace crayvelle {

class PreferencesStore;

// A picture's thumbnail, kept under "<key>.thumb" beside its entry so the lists need not decode
// the entry: the canvas shrunk (only when larger than the list ever draws an item) with a box
// filter, packed with LZ4, and the hash of the entry text it was made from, so a thumbnail whose
// entry changed behind it is never shown. The entry itself stays as it is.
//
//   StorePictureThumbnail(preferences, key, pixels, width, height, entryText);  // beside each entry write
//   ReadPictureThumbnail(text, width, height, EntryHash(entryText));           // none: remake it
struct ThumbnailShape {
    int width = 0;
    int height = 0;
};

// The largest the lists draw an item: the centred one at 2732 × 2048 (614.4 × 345.6 reference
// pixels at 2.134 screen pixels each).
inline constexpr ThumbnailShape kLargestShownItem{1312, 738};

std::string ThumbnailKey(const std::string& key);
std::uint64_t EntryHash(std::string_view entryText);
// The canvas's own size when the lists never draw it larger; else the largest of its shape that fits.
ThumbnailShape ThumbnailShapeOf(int canvasWidth, int canvasHeight);
// Each thumbnail pixel the mean of the canvas area it covers.
Bytes ShrinkPicture(const Bytes& pixels, int width, int height, ThumbnailShape to);

std::string EncodePictureThumbnail(const Bytes& thumbnail, ThumbnailShape shape, std::uint64_t entryHash);
// Unpacks the thumbnail's pixels into `into` (of the shape's size); false when the text is
// damaged, of another shape or made from another entry.
bool ReadPictureThumbnail(std::string_view text, ThumbnailShape shape, std::uint64_t entryHash,
                          std::span<std::uint8_t> into);
// The thumbnail of a width × height canvas: the canvas itself, or shrunk to ThumbnailShapeOf.
Bytes ThumbnailOf(const Bytes& pixels, int width, int height);
// Writes the thumbnail of a canvas whose entry text is entryText, beside that entry.
void StorePictureThumbnail(PreferencesStore& preferences, const std::string& key, const Bytes& pixels, int width,
                           int height, std::string_view entryText);

}  // namespace crayvelle
