#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace crayvelle {

// A rectangle of whole pixels of a canvas, texture or frame, columns [left, right) and rows
// [bottom, top); empty when it holds no pixel.
struct PixelRect {
    std::int32_t left = 0;
    std::int32_t bottom = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;

    static PixelRect Whole(std::int32_t width, std::int32_t height) { return {0, 0, width, height}; }

    bool Empty() const { return left >= right || bottom >= top; }
    std::size_t Area() const { return Empty() ? 0 : static_cast<std::size_t>(right - left) * (top - bottom); }

    // The smallest rectangle holding both.
    PixelRect Including(const PixelRect& other) const {
        if (other.Empty()) return *this;
        if (Empty()) return other;
        return {std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
                std::max(top, other.top)};
    }

    PixelRect ClippedTo(std::int32_t width, std::int32_t height) const {
        return {std::max(left, 0), std::max(bottom, 0), std::min(right, width), std::min(top, height)};
    }

    PixelRect ClippedTo(const PixelRect& other) const {
        return {std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
                std::min(top, other.top)};
    }

    bool Overlaps(const PixelRect& other) const { return !ClippedTo(other).Empty(); }

    bool operator==(const PixelRect&) const = default;
};

}  // namespace crayvelle
