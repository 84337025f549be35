#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "canvas/Bytes.h"
#include "platform/PixelRect.h"

namespace crayvelle {

// The area-lock mask, `lockMaskPixels`: a canvas-sized byte array whose lock bytes (the first of
// each pixel's four) are 1 where a stroke may paint. It reads and writes like the byte array it
// is, and also knows a rectangle outside which every byte is 0, so that the region searches,
// which replace it whole, clear only what the search before them set. Any write from outside
// the searches makes that rectangle the whole mask again.
class LockMask {
public:
    LockMask() = default;
    LockMask(const Bytes& bytes_) : bytes(bytes_) {}
    LockMask& operator=(const Bytes& other) {
        bytes = other;
        set = Unknown();
        return *this;
    }

    std::size_t size() const { return bytes.size(); }
    bool empty() const { return bytes.empty(); }
    const std::uint8_t* data() const { return bytes.data(); }
    const std::uint8_t& operator[](std::size_t i) const { return bytes[i]; }
    std::uint8_t& operator[](std::size_t i) {
        set = Unknown();
        return bytes[i];
    }
    void assign(std::size_t count, std::uint8_t value) {
        bytes.assign(count, value);
        set = Unknown();
    }
    void clear() { bytes.clear(); }
    operator const Bytes&() const { return bytes; }
    bool operator==(const LockMask& other) const { return bytes == other.bytes; }
    bool operator==(const Bytes& other) const { return bytes == other; }

    // For a search that writes every byte of `rewritten` next: all zero elsewhere, width ×
    // height pixels, having cleared only what could be set and will not be written again.
    void ClearFor(std::int32_t width, std::int32_t height, PixelRect rewritten);
    // The search sets lock bytes inside `rect` only; they are written through Row.
    void WillSet(PixelRect rect) { set = set.Including(rect); }
    std::uint8_t* Row(std::int32_t y) { return bytes.data() + 4 * static_cast<std::size_t>(y) * maskWidth; }

private:
    static PixelRect Unknown() { return {0, 0, INT32_MAX, INT32_MAX}; }
    // Zeroes columns [left, right) of row y, if any.
    void ZeroSpan(std::int32_t y, std::int32_t left, std::int32_t right) {
        if (left < right)
            std::memset(Row(y) + 4 * static_cast<std::size_t>(left), 0, 4 * static_cast<std::size_t>(right - left));
    }

    Bytes bytes;
    std::int32_t maskWidth = 0;
    // Every byte outside this rectangle is 0.
    PixelRect set = Unknown();
};

inline void LockMask::ClearFor(std::int32_t width, std::int32_t height, PixelRect rewritten) {
    const std::size_t size = 4 * static_cast<std::size_t>(width) * height;
    const PixelRect clear = set.ClippedTo(width, height);
    if (bytes.size() != size || maskWidth != width || set == Unknown()) {
        bytes.assign(size, 0);
        maskWidth = width;
    } else {
        for (std::int32_t y = clear.bottom; y < clear.top; ++y) {
            const bool keptRow = !rewritten.Empty() && y >= rewritten.bottom && y < rewritten.top;
            ZeroSpan(y, clear.left, keptRow ? std::min(clear.right, rewritten.left) : clear.right);
            if (keptRow) ZeroSpan(y, std::max(clear.left, rewritten.right), clear.right);
        }
    }
    set = {};
}

}  // namespace crayvelle
