/*
 * Takes a PNG apart by its chunks and puts it back together with checksums that match. One walk
 * over the length fields serves both reading and rebuilding, and it lists a chunk only once it is
 * known to fit, so later steps index it without checking again. To edit pixels, a caller inflates
 * the rows, changes them and has them deflated into a new file; only FixPngChecksums writes into
 * the bytes it is given.
 */
#include "fuzz/PngRepair.h"

#include <zlib.h>

#include <string_view>

namespace crayvelle {

namespace {

constexpr std::size_t kSignature = 8;
constexpr std::size_t kChunkFrame = 12;  // length, type and checksum around the data

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

void PutBigEndian(std::uint8_t* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

struct Chunk {
    std::size_t at;      // of its length field
    std::size_t length;  // of its data
    // Points into the file's own bytes, so a Chunk must not outlive them.
    std::string_view type;
};

// The whole chunks after the signature, up to the first that runs past the end.
std::vector<Chunk> Chunks(std::span<const std::uint8_t> file) {
    std::vector<Chunk> chunks;
    for (std::size_t at = kSignature; file.size() >= at + kChunkFrame;) {
        const std::size_t length = BigEndian(file, at);
        // The loop test keeps this subtraction from going below zero. In a 33-byte file the first
        // chunk starts at 8, which leaves 33 - 8 - 12 = 13 bytes for data: a length of 13 fits, 14
        // ends the walk.
        if (file.size() - at - kChunkFrame < length) break;
        chunks.push_back({at, length, {reinterpret_cast<const char*>(file.data() + at + 4), 4}});
        at += kChunkFrame + length;
    }
    return chunks;
}

std::uint32_t Checksum(std::span<const std::uint8_t> typeAndData) {
    return static_cast<std::uint32_t>(crc32(0, typeAndData.data(), static_cast<uInt>(typeAndData.size())));
}

// Filter byte and samples of every row, from the header: 8 bits a sample, no interlacing.
std::optional<std::size_t> RowsSize(std::span<const std::uint8_t> header) {
    static constexpr int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
    const std::uint64_t width = BigEndian(header, 0), height = BigEndian(header, 4);
    const int colourType = header[9];
    if (colourType > 6 || kChannels[colourType] == 0) return std::nullopt;
    const std::uint64_t bits = width * kChannels[colourType] * header[8];
    // Bits are rounded up to whole bytes and one byte is added for the filter: 10 pixels of 1
    // channel at 1 bit take 2 + 1 = 3 bytes a row.
    const std::uint64_t size = ((bits + 7) / 8 + 1) * height;
    if (size == 0 || size > kMaxFilteredRows) return std::nullopt;
    return static_cast<std::size_t>(size);
}

void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data) {
    // An index, not a pointer, because the resize may move the buffer; for the same reason data
    // must not point into out.
    const std::size_t at = out.size();
    out.resize(at + kChunkFrame + data.size());
    PutBigEndian(out.data() + at, static_cast<std::uint32_t>(data.size()));
    std::copy(type.begin(), type.end(), out.begin() + static_cast<std::ptrdiff_t>(at + 4));
    std::copy(data.begin(), data.end(), out.begin() + static_cast<std::ptrdiff_t>(at + 8));
    // Comes last, since it reads the type and data just copied.
    PutBigEndian(out.data() + at + 8 + data.size(), Checksum({out.data() + at + 4, 4 + data.size()}));
}

}  // namespace

void FixPngChecksums(std::span<std::uint8_t> file) {
    for (const Chunk& c : Chunks(file))
        PutBigEndian(file.data() + c.at + 8 + c.length, Checksum(file.subspan(c.at + 4, 4 + c.length)));
}

std::optional<std::vector<std::uint8_t>> FilteredRows(std::span<const std::uint8_t> file) {
    const std::vector<Chunk> chunks = Chunks(file);
    if (chunks.empty() || chunks.front().type != "IHDR" || chunks.front().length != 13) return std::nullopt;
    const std::optional<std::size_t> size = RowsSize(file.subspan(chunks.front().at + 8, 13));
    if (!size) return std::nullopt;
    std::vector<std::uint8_t> stream;
    for (const Chunk& c : chunks)
        if (c.type == "IDAT") stream.insert(stream.end(), file.begin() + c.at + 8, file.begin() + c.at + 8 + c.length);
    std::vector<std::uint8_t> rows(*size);
    // Goes in as the room in rows and comes back as the bytes written. A stream that is too long
    // fails in uncompress, one that is too short fails the size comparison.
    uLongf inflated = static_cast<uLongf>(rows.size());
    if (uncompress(rows.data(), &inflated, stream.data(), static_cast<uLong>(stream.size())) != Z_OK ||
        inflated != rows.size())
        return std::nullopt;
    return rows;
}

std::vector<std::uint8_t> WithFilteredRows(std::span<const std::uint8_t> file, std::span<const std::uint8_t> rows,
                                           int level, std::size_t chunkSize) {
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t> stream(size);
    compress2(stream.data(), &size, rows.data(), static_cast<uLong>(rows.size()), level);
    stream.resize(size);
    std::vector<std::uint8_t> out(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(std::min(file.size(), kSignature)));
    bool placed = false;
    for (const Chunk& c : Chunks(file)) {
        if (c.type != "IDAT") {
            PutChunk(out, c.type, file.subspan(c.at + 8, c.length));
        } else if (!placed) {
            // chunkSize must be above 0, as the loop advances by it. A stream of 10000 bytes at
            // 4096 becomes chunks of 4096, 4096 and 1808.
            for (std::size_t at = 0; at < stream.size(); at += chunkSize)
                PutChunk(out, "IDAT", std::span(stream).subspan(at, std::min(chunkSize, stream.size() - at)));
            placed = true;
        }
    }
    return out;
}

}  // namespace crayvelle
