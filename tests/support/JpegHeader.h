#pragma once
// The frame size a JPEG file declares, read from its start-of-frame segment, so tests can check
// a picture's size without a decoder of their own.
#include <cstdint>
#include <optional>
#include <vector>

namespace crayvelle::test {

struct JpegSize {
    int width;
    int height;
    int components;
};

// Nothing unless the bytes start with SOI, end with EOI and hold a baseline or progressive frame.
inline std::optional<JpegSize> ReadJpegSize(const std::vector<std::uint8_t>& jpeg) {
    const std::size_t n = jpeg.size();
    if (n < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8 || jpeg[n - 2] != 0xFF || jpeg[n - 1] != 0xD9) return std::nullopt;
    std::size_t i = 2;
    while (i + 4 <= n && jpeg[i] == 0xFF) {
        const std::uint8_t marker = jpeg[i + 1];
        const std::size_t length = static_cast<std::size_t>(jpeg[i + 2]) << 8 | jpeg[i + 3];
        if ((marker == 0xC0 || marker == 0xC2) && i + 10 <= n)
            return JpegSize{jpeg[i + 7] << 8 | jpeg[i + 8], jpeg[i + 5] << 8 | jpeg[i + 6], jpeg[i + 9]};
        i += 2 + length;
    }
    return std::nullopt;
}

}  // namespace crayvelle::test
