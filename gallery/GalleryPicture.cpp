/*
 * Orders the child's pictures and reads from a camera file's name the number that decides between
 * equal stamps.
 */
#include "gallery/GalleryPicture.h"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace crayvelle {

std::vector<GalleryPicture> NewestFirst(std::vector<GalleryPicture> pictures) {
    std::stable_sort(pictures.begin(), pictures.end(), [](const GalleryPicture& a, const GalleryPicture& b) {
        // Greater comes first: stamp 5 precedes stamp 3, and at equal stamps number 12 precedes 9.
        return std::tie(a.stamp, a.number) > std::tie(b.stamp, b.number);
    });
    return pictures;
}

namespace {

bool IsDate(std::string_view text) {
    return text.size() == 8 && text[2] == '-' && text[5] == '-' &&
           std::all_of(text.begin(), text.end(), [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
}

std::optional<int> PlainNumber(std::string_view digits) {
    int number = 0;
    if (digits.empty() || digits.front() == '0') return std::nullopt;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Parsing stops at the first character that does not fit, so the end test refuses "12a"; a
    // number too large for int is refused by the error.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

}  // namespace

std::optional<int> CameraPictureNumber(const std::string& fileName, const std::string& prefix) {
    const std::string start = prefix + "_", end = ".jpg";
    if (!fileName.starts_with(start) || !fileName.ends_with(end)) return std::nullopt;
    std::string_view middle(fileName);
    // start ends in an underscore and end has none, so the two cannot overlap and this length
    // cannot go below zero.
    middle = middle.substr(start.size(), middle.size() - start.size() - end.size());
    const std::size_t gap = middle.find('_');
    if (gap == std::string_view::npos || !IsDate(middle.substr(gap + 1))) return std::nullopt;
    return PlainNumber(middle.substr(0, gap));
}

}  // namespace crayvelle
