#pragma once
#include <cstddef>
#include <string>

namespace crayvelle {

// text with each line broken so that none is longer than columns characters: at spaces where it
// can, and a word longer than a line (a file's path) after a '/', or else where the line ends.
// Line breaks already there stay. Counts bytes, which for the app's own texts are characters.
std::string WrapText(const std::string& text, std::size_t columns);

}  // namespace crayvelle
