#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/Log.h"
#include "platform/Texture.h"

namespace crayvelle {

// Decodes a whole PNG file to RGBA32 pixels, rows bottom to top, of the size its header
// gives. Throws ImageError naming the file.
using PngDecoder = std::function<TextureBytes(std::span<const std::uint8_t> file, const std::string& name)>;

// A texture of the PNG file at path. The file is read and its chunks walked now, so a missing
// or broken file is an ImageError naming it; the pixels are decoded by decode when first drawn
// or read. A file whose image data still does not decode then logs one line to log and stays
// transparent, so a screen already showing is not torn down by it.
TexturePtr LoadDeferredPng(const std::string& path, PngDecoder decode, Log& log);

}  // namespace crayvelle
