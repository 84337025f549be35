// The thumbnail kept beside a saved picture: its hash of the entry, its box filter and its
// packed form, which must refuse anything but the thumbnail of the same entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/Base64.h"
#include "canvas/PaintLog.h"
#include "canvas/PictureThumbnail.h"
#include "support/MemoryPreferencesStore.h"

namespace crayvelle {
namespace {

// Canvas bytes from rows of channel values, bottom row first, one value for all four channels.
Bytes Grey(const std::vector<std::vector<int>>& rows) {
    // Each value is written four times, so a row of three values becomes 12 bytes. Rows are
    // expected to be equally long, as nothing pads them.
    Bytes bytes;
    for (const auto& row : rows)
        for (int value : row) bytes.insert(bytes.end(), 4, static_cast<std::uint8_t>(value));
    return bytes;
}

TEST(EntryHash, PiecesOfAnyLengthHashAsTheWholeTextAndAnyChangeShows) {
    std::string text(1000, 'a');
    // Steps through the 57 characters from 'A' to 'y'. As 7 and 57 share no factor, the pattern
    // repeats only after 57 characters and so doesn't line up with pieces of 32 or 64.
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('A' + (i * 7) % 57);
    const std::uint64_t whole = EntryHash(text);
    // The lengths sit on and around 32, and several leave a short last piece: 999 leaves 1
    // character, 64 leaves 40. The hasher must therefore carry partial input from one Add to the
    // next.
    for (std::size_t piece : {1u, 3u, 31u, 32u, 33u, 64u, 999u}) {
        SCOPED_TRACE(piece);
        EntryHasher hasher;
        for (std::size_t at = 0; at < text.size(); at += piece) hasher.Add(std::string_view(text).substr(at, piece));
        EXPECT_EQ(hasher.Hash(), whole);
    }
    for (std::size_t at : {0u, 31u, 500u, 999u}) {
        std::string changed = text;
        // Flips one bit, at the start, just before character 32, in the middle and at the very
        // end.
        changed[at] ^= 1;
        EXPECT_NE(EntryHash(changed), whole) << at;
    }
    EXPECT_NE(EntryHash(text + "A"), whole);
    EXPECT_NE(EntryHash(text.substr(0, 999)), whole);
}

TEST(ThumbnailShape, ACanvasTheListsNeverDrawLargerKeepsItsSizeALargerOneShrinksToFit) {
    struct Case {
        int width, height;
        ThumbnailShape shape;
    };
    // The limit is 1312 × 738, and one scale serves both sides. 4000 × 1000 is bound by its width:
    // 1312 / 4000 = 0.328 gives a height of 328. 1000 × 4000 is bound by its height: 738 / 4000
    // gives a width of 184.5, which becomes 184. Smaller canvases are never enlarged.
    const Case cases[]{{1024, 576, {1024, 576}}, {128, 128, {128, 128}}, {1312, 738, {1312, 738}},
                       {2624, 1476, {1312, 738}}, {4000, 1000, {1312, 328}}, {1000, 4000, {184, 738}}};
    for (const Case& c : cases) {
        const ThumbnailShape shape = ThumbnailShapeOf(c.width, c.height);
        EXPECT_EQ(shape.width, c.shape.width) << c.width << " x " << c.height;
        EXPECT_EQ(shape.height, c.shape.height) << c.width << " x " << c.height;
    }
}

TEST(ShrinkPicture, EachPixelIsTheMeanOfTheAreaItCovers) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> canvas;
        ThumbnailShape to;
        std::vector<std::vector<int>> thumbnail;
    };
    // In "halves" each result covers a 2 × 2 block: (0 + 100 + 100 + 100) / 4 = 75. In "thirds"
    // each covers 1.5 columns: (30 + 45) / 1.5 = 50. In "rows too" the mean of 30 and 41 is 35.5
    // and must round up to 36.
    const Case cases[]{
        {"halves", {{0, 100, 200, 40}, {100, 100, 0, 40}}, {2, 1}, {{75, 70}}},
        // Three columns into two: the middle one is shared half and half.
        {"thirds", {{30, 90, 150}}, {2, 1}, {{50, 130}}},
        {"rows too", {{10}, {20}, {30}, {41}}, {1, 2}, {{15}, {36}}},
        {"unchanged", {{1, 2}, {3, 4}}, {2, 2}, {{1, 2}, {3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int width = static_cast<int>(c.canvas[0].size()), height = static_cast<int>(c.canvas.size());
        EXPECT_EQ(ShrinkPicture(Grey(c.canvas), width, height, c.to), Grey(c.thumbnail));
    }
}

// Stores a thumbnail under the picture's key plus ".thumb", then reads it back with the right
// entry and with one thing wrong at a time.
TEST(PictureThumbnail, ReadsBackOnlyForItsOwnEntryShapeAndWholeText) {
    const Bytes pixels = Grey({{0, 10, 20}, {30, 40, 50}});
    const std::string entry = EncodeBase64(pixels);
    MemoryPreferencesStore store;
    StorePictureThumbnail(store, "PaintingList2", pixels, 3, 2, entry);
    const std::string text = store.GetString("PaintingList2.thumb");
    Bytes into(pixels.size());
    auto read = [&](std::string_view kept, ThumbnailShape shape, const std::string& against) {
        // Zeroed before each read, so pixels left by an earlier read can't pass for the result of
        // this one.
        into.assign(into.size(), 0);
        return ReadPictureThumbnail(kept, shape, [&] { return EntryHash(against); }, into);
    };
    // It gives the canvas's pixel hash, which a paint log's end is checked against.
    EXPECT_EQ(read(text, {3, 2}, entry), HashPixels(pixels));
    EXPECT_EQ(into, pixels);
    const Bytes packed = *DecodeBase64(text);
    struct Case {
        const char* what;
        std::string kept;
        ThumbnailShape shape;
        std::string entry;
    };
    // The other entry differs in a single grey value, 51 for 50. The other shape, 2 × 3, has the
    // same six pixels and fits the same buffer, so only the shape kept in the thumbnail can give
    // it away. The shortened texts are cut as bytes and encoded again, so they remain valid
    // Base64.
    const Case cases[]{
        {"another entry", text, {3, 2}, EncodeBase64(Grey({{0, 10, 20}, {30, 40, 51}}))},
        {"another shape", text, {2, 3}, entry},
        {"not Base64", "garbage bytes!", {3, 2}, entry},
        {"cut short", EncodeBase64(Bytes(packed.begin(), packed.end() - 2)), {3, 2}, entry},
        {"only a header", EncodeBase64(Bytes(packed.begin(), packed.begin() + 20)), {3, 2}, entry},
        {"empty", "", {3, 2}, entry},
    };
    for (const Case& c : cases) EXPECT_FALSE(read(c.kept, c.shape, c.entry)) << c.what;
}

// The entry's hash is passed as a callback because hashing a whole entry is work that a thumbnail
// already known to be bad doesn't deserve. The counter shows when it is called.
TEST(PictureThumbnail, TheEntryIsHashedOnlyWhenTheRestOfTheThumbnailHolds) {
    Bytes into(4);
    int asked = 0;
    auto hash = [&]() -> std::optional<std::uint64_t> {
        ++asked;
        return std::nullopt;
    };
    EXPECT_FALSE(ReadPictureThumbnail("garbage", {1, 1}, hash, into));
    EXPECT_EQ(asked, 0);
    // This thumbnail is well formed and has the requested shape, so the reader does ask for the
    // hash; getting nullopt, it must refuse rather than skip the comparison.
    EXPECT_FALSE(ReadPictureThumbnail(EncodePictureThumbnail(Bytes(4, 9), {1, 1}, 7, 8), {1, 1}, hash, into));
    EXPECT_EQ(asked, 1) << "an entry that cannot be read matches nothing";
}

}  // namespace
}  // namespace crayvelle
