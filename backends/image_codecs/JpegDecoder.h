#pragma once
#include "platform/ImageCodec.h"

namespace crayvelle {

// JPEG files (the camera's pictures) through the TurboJPEG API, to RGBA32 rows bottom to top.
class JpegDecoder : public ImageDecoder {
public:
    Texture Decode(std::span<const std::uint8_t> bytes, const std::string& name) const override;
};

}  // namespace crayvelle
