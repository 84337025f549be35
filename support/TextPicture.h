#pragma once
#include <cstddef>
#include <string>

#include "platform/Texture.h"

namespace crayvelle {

// Texts the app writes itself (a folder's name, a message for a parent), drawn with the font
// picture: the characters " " to "~" in order, each in a cell 6 pixels wide and 7 high. Lines
// are broken at columns characters (WrapText); each glyph pixel becomes a dot × dot block, so
// the words stay sharp when shown at that size. A character outside the font shows as "?".
// The picture is at least leastColumns wide, the text at its left, so that a short text fitted
// into a place keeps the size of a long one.
Texture TextPicture(const Texture& font, const std::string& text, std::size_t columns, int dot,
                    std::size_t leastColumns = 1);

}  // namespace crayvelle
