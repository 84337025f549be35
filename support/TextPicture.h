#pragma once
#include <cstddef>
#include <string>

#include "platform/Texture.h"

namespace crayvelle {

// Texts the app writes itself (a folder's name, a message for a parent), drawn with the font
// picture: the characters " " to "~" in order, each in a cell 6 pixels wide and 7 high. Lines
// are broken at columns characters (WrapText); each glyph pixel becomes a dot × dot block, so
// the words stay sharp when shown at that size. A character outside the font shows as "?".
Texture TextPicture(const Texture& font, const std::string& text, std::size_t columns, int dot);

}  // namespace crayvelle
