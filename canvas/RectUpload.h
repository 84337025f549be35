#pragma once
#include "canvas/Bytes.h"
#include "platform/PixelRect.h"
#include "platform/Texture.h"

namespace crayvelle {

// Copies the rows and columns of changed from a buffer of the texture's size and layout into
// the texture, which then shows them; the rest of the texture already matches the buffer. An
// empty rectangle leaves the texture as it was.
void UploadRect(const Bytes& pixels, Texture& texture, PixelRect changed);

}  // namespace crayvelle
