#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace crayvelle {

// Larger pictures are refused from their header: the app's pictures are about 1024 x 576.
constexpr std::uint32_t kMaxPngSide = 8192;
constexpr std::uint64_t kMaxPngPixels = 16 * 1024 * 1024;

// One chunk of a PNG file, as spans of the file walked.
struct PngChunk {
    std::span<const std::uint8_t> typeAndData;  // what its checksum covers
    std::uint32_t checksum = 0;
    std::span<const std::uint8_t> Data() const { return typeAndData.subspan(4); }
};

struct PngLayout {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int compression = 0;
    int filtering = 0;
    bool interlaced = false;
    PngChunk header;
    std::vector<PngChunk> imageData;
    // Another chunk stands between two image data chunks, which the format forbids; libpng
    // refuses such a file when its stream runs on past the interruption.
    bool imageDataSplit = false;
    // A chunk besides the header, image data, end, text, time and physical size: one that may
    // change what the pixels decode to (a palette, transparency, gamma, a colour profile).
    bool otherChunks = false;
};

// Walks a PNG file's chunks without decoding a pixel: the signature, a header first, image
// data, an end chunk, no chunk running past the file, and a size within the limits. So a
// missing, cut-off or foreign file is found when a screen is checked, not when it is shown.
// Throws ImageError naming `name` and what is wrong. Checksums are not checked here.
PngLayout ReadPngLayout(std::span<const std::uint8_t> file, const std::string& name);

// How many bytes the signature and the chunks after it take, up to the first chunk whose
// claimed length runs past the end of the file (all of it when every chunk fits).
std::size_t WholeChunksLength(std::span<const std::uint8_t> file);

}  // namespace crayvelle
