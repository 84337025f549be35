// The fast way for plain PNGs must give libpng's bytes exactly, and leave every other file,
// and every damaged one, to libpng.
#include "backends/image_codecs/PlainPngDecoder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "backends/image_codecs/PngCodec.h"
#include "support/FileBytes.h"

namespace crayvelle {
namespace {

using Bytes = std::vector<std::uint8_t>;

// What libpng's simplified API decodes, rows bottom to top as textures hold them.
Bytes LibpngPixels(const Bytes& file) {
    png_image image{};
    // libpng refuses a png_image whose version is not set before reading begins.
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, file.data(), file.size())) << image.message;
    // The format is set before the size is taken, because PNG_IMAGE_SIZE and the row stride are
    // worked out from it.
    image.format = PNG_FORMAT_RGBA;
    Bytes pixels(PNG_IMAGE_SIZE(image));
    // A negative stride makes libpng fill the buffer from its last row upwards. For a picture 5
    // pixels wide it is -20, and the top row goes into the last 20 bytes.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr)) << image.message;
    png_image_free(&image);
    return pixels;
}

void PutBigEndian(Bytes& out, std::uint32_t v) {
    // PNG stores its integers with the highest byte first: 0x01020304 is written as 1, 2, 3, 4.
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(Bytes& out, const std::string& type, const Bytes& data) {
    // The length counts the data alone, while the checksum covers type and data but not the
    // length. An empty chunk thus still takes 12 bytes.
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    Bytes typeAndData(type.begin(), type.end());
    typeAndData.insert(typeAndData.end(), data.begin(), data.end());
    out.insert(out.end(), typeAndData.begin(), typeAndData.end());
    PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, typeAndData.data(), static_cast<uInt>(typeAndData.size()))));
}

std::uint8_t PaethOf(int a, int b, int c) {
    // The neighbour nearest to a + b - c wins, and ties go to a, then b. With a 10, b 25 and c 20,
    // p is 15 and the distances are 5, 10 and 5, so the answer is 10, not 20. The sums need int,
    // as p can leave the range of a byte.
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

// Filters one row of samples the way an encoder does; prior is the row above (zeros first).
Bytes Filtered(int filter, const Bytes& row, const Bytes& prior, std::size_t step) {
    Bytes out(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Left is the same channel one pixel back, hence step bytes away. The first pixel has
        // nothing to its left, which counts as zero.
        const int left = i >= step ? row[i - step] : 0, up = prior[i], upLeft = i >= step ? prior[i - step] : 0;
        // The average is taken from the full sum: 200 and 101 give 150. A type outside 1 to 4
        // predicts zero, so a row marked 5 carries its plain samples.
        const int predicted = filter == 1 ? left : filter == 2 ? up : filter == 3 ? (left + up) / 2
                            : filter == 4 ? PaethOf(left, up, upLeft) : 0;
        // The difference wraps at 256: 3 less 10 is stored as 249, and a decoder adding 10 gets
        // 259, which wraps back to 3.
        out[i] = static_cast<std::uint8_t>(row[i] - predicted);
    }
    return out;
}

// Describes a small PNG for MakePng to build. The filters must not be empty, since the row number
// is taken modulo their count, and chunkSize must be above zero or the cutting loop would not
// advance.
struct PngRecipe {
    int width = 5;
    int height = 3;
    int colourType = 6;  // 2 RGB, 6 RGBA
    std::vector<int> filters{0};  // row y uses filters[y % size]
    std::size_t chunkSize = 1u << 20;  // the stream is cut into image data chunks of this size
    std::vector<std::pair<std::string, Bytes>> before;  // chunks between the header and the data
};

// Chunk size and extra chunks keep their defaults; tests that need others set them on the result.
PngRecipe Recipe(int width, int height, int colourType, std::vector<int> filters) {
    PngRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.colourType = colourType;
    recipe.filters = std::move(filters);
    return recipe;
}

// Samples that differ row to row and channel to channel, so every filter has work to do.
Bytes Samples(const PngRecipe& recipe) {
    const std::size_t step = recipe.colourType == 6 ? 4 : 3;
    Bytes samples(static_cast<std::size_t>(recipe.width) * recipe.height * step);
    // A fixed start gives the same samples on every call, so a recipe describes the same picture
    // each time.
    std::uint32_t state = 12345;
    for (auto& s : samples) {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after few steps, so the byte is taken from bits
        // 16 to 23.
        s = static_cast<std::uint8_t>(state >> 16);
    }
    return samples;
}

// The recipe's pixels filtered row by row and deflated: what the image data chunks hold between them.
Bytes ZlibStream(const PngRecipe& recipe) {
    const std::size_t step = recipe.colourType == 6 ? 4 : 3, length = recipe.width * step;
    const Bytes samples = Samples(recipe);
    // The filters treat the row above the first one as zeros, so prior starts out that way.
    Bytes raw, prior(length, 0);
    for (int y = 0; y < recipe.height; ++y) {
        const Bytes row(samples.begin() + y * length, samples.begin() + (y + 1) * length);
        const int filter = recipe.filters[y % recipe.filters.size()];
        raw.push_back(static_cast<std::uint8_t>(filter));
        const Bytes filtered = Filtered(filter, row, prior, step);
        raw.insert(raw.end(), filtered.begin(), filtered.end());
        // Prediction works from the unfiltered samples, which are what a decoder has rebuilt by
        // then, so the row itself is kept and not its filtered form.
        prior = row;
    }
    // compressBound gives the most room the stream can need. compress2 then puts the real length
    // into size, and the stream is cut to it.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes stream(size);
    EXPECT_EQ(compress2(stream.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9), Z_OK);
    stream.resize(size);
    return stream;
}

// The signature and the recipe's header chunk, then these chunks and an end chunk.
Bytes Assemble(const PngRecipe& recipe, const std::vector<std::pair<std::string, Bytes>>& chunks) {
    Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    PutBigEndian(header, static_cast<std::uint32_t>(recipe.width));
    PutBigEndian(header, static_cast<std::uint32_t>(recipe.height));
    // After width and height come the sample depth, colour type, compression, filter method and
    // interlacing: 13 bytes in all.
    header.insert(header.end(), {8, static_cast<std::uint8_t>(recipe.colourType), 0, 0, 0});
    PutChunk(file, "IHDR", header);
    for (const auto& [type, data] : chunks) PutChunk(file, type, data);
    PutChunk(file, "IEND", {});
    return file;
}

Bytes MakePng(const PngRecipe& recipe) {
    const Bytes stream = ZlibStream(recipe);
    std::vector<std::pair<std::string, Bytes>> chunks = recipe.before;
    // With 40 bytes and a chunk size of 17 the pieces hold 17, 17 and 6; the minimum keeps the
    // last one from running past the end.
    for (std::size_t at = 0; at < stream.size(); at += recipe.chunkSize)
        chunks.emplace_back(
            "IDAT", Bytes(stream.begin() + at, stream.begin() + std::min(stream.size(), at + recipe.chunkSize)));
    return Assemble(recipe, chunks);
}

// The plain decoding's bytes, or nothing where it leaves the file to libpng.
std::optional<Bytes> Plainly(const Bytes& file) {
    const std::optional<TextureBytes> pixels = DecodePlainPng(file);
    if (!pixels) return std::nullopt;
    return Bytes(pixels->begin(), pixels->end());
}

TEST(PlainPngDecoderTest, EveryFilterAndBothColourTypesGiveLibpngsBytes) {
    // The mixed list starts with 4, so the first row has Paeth work against zeros. Only the
    // picture with seven rows gets through all five types; the one with three uses 4, 0 and 3.
    const std::vector<std::vector<int>> filterings{{0}, {1}, {2}, {3}, {4}, {4, 0, 3, 1, 2}};
    for (const int colourType : {2, 6})
        for (const auto& filters : filterings)
            for (const auto& [width, height] : {std::pair{1, 1}, std::pair{5, 3}, std::pair{33, 7}}) {
                PngRecipe recipe = Recipe(width, height, colourType, filters);
                recipe.chunkSize = 17;  // the stream spread over several chunks
                // Neither chunk affects the pixels, so the file must still count as plain.
                recipe.before = {{"tEXt", Bytes{'a', 0, 'b'}}, {"pHYs", Bytes(9, 1)}};
                const Bytes file = MakePng(recipe);
                SCOPED_TRACE("colour type " + std::to_string(colourType) + ", filter " + std::to_string(filters[0]) +
                             (filters.size() > 1 ? " and others" : "") + ", " + std::to_string(width) + " x " +
                             std::to_string(height));
                const std::optional<Bytes> pixels = Plainly(file);
                ASSERT_TRUE(pixels);
                EXPECT_EQ(*pixels, LibpngPixels(file));
            }
}

TEST(PlainPngDecoderTest, EveryAssetIsPlainAndGivesLibpngsBytes) {
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CRAYVELLE_SOURCE_DIR "/assets")) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().string());
        const Bytes file = ReadFileBytes(entry.path());
        const std::optional<Bytes> pixels = Plainly(file);
        ASSERT_TRUE(pixels);
        EXPECT_EQ(*pixels, LibpngPixels(file));
        ++compared;
    }
    // Without this count the test would also pass on a folder with no PNGs in it.
    EXPECT_GT(compared, 20);
}

// Offset of the first byte of the first chunk of this type.
std::size_t ChunkAt(const Bytes& file, const std::string& type) {
    // The walk starts after the 8-byte signature, and its condition keeps the length and type
    // within the file.
    for (std::size_t at = 8; at + 8 <= file.size();) {
        const std::size_t length = static_cast<std::size_t>(file[at]) << 24 | file[at + 1] << 16 | file[at + 2] << 8 |
                                   file[at + 3];
        if (std::string(file.begin() + at + 4, file.begin() + at + 8) == type) return at;
        // Length, type and checksum take 12 bytes around the data. The header chunk starts at 8
        // and holds 13, so the next chunk starts at 33.
        at += 12 + length;
    }
    ADD_FAILURE() << "no " << type << " chunk";
    return 0;
}

// Files whose pixels may differ from their plain reading: libpng decodes them, to its bytes.
TEST(PlainPngDecoderTest, FilesWithChunksThatChangeThePixelsAreLeftToLibpng) {
    const std::vector<std::pair<std::string, Bytes>> cases{
        {"gAMA", {0, 0, 0x86, 0xa0}},  // gamma 1.0, which libpng turns into sRGB
        {"tRNS", {0, 1, 0, 2, 0, 3}},
        {"sBIT", {5, 6, 5}},
        {"iCCP", {'x', 0, 0, 0x78, 0x9c, 0x03, 0, 0, 0, 0, 1}},
    };
    for (const auto& [type, data] : cases) {
        SCOPED_TRACE(type);
        // Colour type 2 suits the data above: tRNS has two bytes for each of three channels and
        // sBIT one for each.
        PngRecipe recipe = Recipe(4, 2, 2, {1, 4});
        recipe.before = {{type, data}};
        const Bytes file = MakePng(recipe);
        EXPECT_FALSE(Plainly(file));
    }
    // Turning the file down is only half of it: the codec must then hand out the pixels libpng
    // makes with the gamma applied.
    PngRecipe gamma = Recipe(4, 2, 2, {1, 4});
    gamma.before = {{"gAMA", {0, 0, 0x86, 0xa0}}};
    const Bytes file = MakePng(gamma);
    const Texture decoded = PngCodec().Decode(file, "gamma.png");
    EXPECT_EQ(Bytes(decoded.Bytes().begin(), decoded.Bytes().end()), LibpngPixels(file));
}

TEST(PlainPngDecoderTest, OtherKindsAndDamagedFilesAreLeftToLibpng) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture.
        void (*change)(Bytes& file);
    };
    auto header = [](Bytes& file, std::size_t field, std::uint8_t value) {
        const std::size_t at = ChunkAt(file, "IHDR");
        // Field counts from the start of the chunk's data, past the 4 bytes of length and 4 of
        // type: 0 to 3 are the width, 4 to 7 the height, 8 the depth, 9 the colour type, 10 the
        // compression and 12 the interlacing.
        file[at + 8 + field] = value;
        // The checksum is made anew over 4 bytes of type and 13 of data, then stored right after
        // them at 21. Otherwise each changed header would be turned down for its checksum and the
        // field itself would go untested.
        const auto crc = static_cast<std::uint32_t>(crc32(0, file.data() + at + 4, 17));
        for (int i = 0; i < 4; ++i) file[at + 21 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    };
    // Being static, it can be used by the table's lambdas without a capture.
    static auto setHeader = header;
    // Field 7 is the lowest byte of the height, so 4 and 2 stand one row either side of the true
    // 3. The byte before the end chunk is the last of the image data's checksum. Cutting 20 bytes
    // removes the end chunk and the last 8 bytes of the image data chunk.
    const Case cases[] = {
        {"16 bits a sample", [](Bytes& f) { setHeader(f, 8, 16); }},
        {"grey", [](Bytes& f) { setHeader(f, 9, 0); }},
        {"palette", [](Bytes& f) { setHeader(f, 9, 3); }},
        {"grey and alpha", [](Bytes& f) { setHeader(f, 9, 4); }},
        {"interlaced", [](Bytes& f) { setHeader(f, 12, 1); }},
        {"an unknown compression", [](Bytes& f) { setHeader(f, 10, 1); }},
        {"a wrong header checksum", [](Bytes& f) { f[ChunkAt(f, "IHDR") + 24] ^= 1; }},
        {"a wrong image data checksum", [](Bytes& f) { f[ChunkAt(f, "IEND") - 1] ^= 1; }},
        {"a changed image data byte", [](Bytes& f) { f[ChunkAt(f, "IDAT") + 12] ^= 0x40; }},
        {"a height the data falls short of", [](Bytes& f) { setHeader(f, 7, 4); }},
        {"a height the data runs past", [](Bytes& f) { setHeader(f, 7, 2); }},
        {"cut off", [](Bytes& f) { f.erase(f.end() - 20, f.end()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file = MakePng(Recipe(4, 3, 6, {0}));
        c.change(file);
        EXPECT_FALSE(Plainly(file));
    }
}

TEST(PlainPngDecoderTest, AFilterTypeTheFormatLacksIsLeftToLibpngWhichRefusesIt) {
    // The stream and checksums are sound here, so the filter byte is the one reason to refuse the
    // file.
    const Bytes file = MakePng(Recipe(5, 3, 6, {5}));
    EXPECT_FALSE(Plainly(file));
    EXPECT_THROW(PngCodec().Decode(file, "odd.png"), ImageError);
}


// Whether libpng alone decodes the file, and to what.
std::optional<Bytes> LibpngAlone(const Bytes& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::optional<Bytes> pixels;
    // Failure is an answer here and not a test error, unlike in LibpngPixels.
    if (png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        image.format = PNG_FORMAT_RGBA;
        pixels.emplace(PNG_IMAGE_SIZE(image));
        const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
        // A file can pass the header reading and still fail on its image data, so pixels already
        // made room for are dropped again.
        if (!png_image_finish_read(&image, nullptr, pixels->data(), stride, nullptr)) pixels.reset();
    }
    png_image_free(&image);
    return pixels;
}

// What the app's codec makes of it: the plain way where it applies, else libpng.
std::optional<Bytes> ThroughTheCodec(const Bytes& file) {
    try {
        const TextureBytes pixels = PngCodec().DecodePixels(file, "arranged.png");
        return Bytes(pixels.begin(), pixels.end());
    } catch (const ImageError&) {
        // Just ImageError counts as a refusal; another exception would leave this function and
        // fail the test.
        return std::nullopt;
    }
}

// Image data chunks arranged against the format's rule that they follow one another: the
// codec refuses what libpng refuses and gives libpng's pixels for what it keeps.
TEST(PlainPngDecoderTest, ImageDataArrangementsAreDecidedAsLibpngDecides) {
    // Six rows over five filters: every type is used and the first comes round again.
    const PngRecipe recipe = Recipe(9, 6, 6, {0, 1, 2, 3, 4});
    const Bytes stream = ZlibStream(recipe);
    const std::size_t half = stream.size() / 2;
    // Put together, the halves are the whole valid stream, so a refusal can come from the
    // arrangement and not from the data.
    const Bytes first(stream.begin(), stream.begin() + half), rest(stream.begin() + half, stream.end());
    const std::pair<std::string, Bytes> text{"tEXt", {'a', 0, 'b'}}, time{"tIME", {7, 234, 1, 2, 3, 4, 5}},
        physical{"pHYs", Bytes(9, 1)}, idat{"IDAT", stream}, empty{"IDAT", {}};
    auto part = [](const Bytes& data) { return std::pair<std::string, Bytes>{"IDAT", data}; };
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Bytes>> chunks;
        bool refused;
    };
    const Case cases[] = {
        {"split by a text chunk", {part(first), text, part(rest)}, true},
        {"split by a time chunk", {part(first), time, part(rest)}, true},
        {"split by a physical size chunk", {part(first), physical, part(rest)}, true},
        {"split by two chunks", {part(first), text, physical, part(rest)}, true},
        {"in two chunks one after the other", {part(first), part(rest)}, false},
        {"with a text chunk after all of it", {idat, text}, false},
        {"with an empty image data chunk before it", {empty, idat}, false},
        {"with chunks before it", {text, time, idat}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes file = Assemble(recipe, c.chunks);
        const std::optional<Bytes> libpng = LibpngAlone(file);
        // Pins libpng's own decision for each arrangement, so the comparison below is known to
        // cover both outcomes.
        EXPECT_EQ(!libpng, c.refused);
        // Equal means that both refuse, or that both decode to the same bytes.
        EXPECT_TRUE(ThroughTheCodec(file) == libpng) << "the codec and libpng differ";
        // The plain way must not take a file libpng refuses. Where libpng accepts, it may decode
        // the file or pass it on, as the comparison above covers the result.
        if (c.refused) {
            EXPECT_FALSE(Plainly(file));
        }
    }
}

}  // namespace
}  // namespace crayvelle
