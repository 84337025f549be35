#pragma once
#include <cstdint>
#include <span>

#include "platform/Texture.h"

namespace crayvelle {

// A picture in progress as the painting screen shows it: its canvas bytes (RGBA, rows bottom to
// top) on white paper, and a colouring page's outline, of the canvas's size, blended over it.
// A blank canvas has no outline. Throws std::invalid_argument when the sizes do not fit.
Texture OutlinedPicture(std::span<const std::uint8_t> canvas, int width, int height, const Texture* outline);

}  // namespace crayvelle
