#pragma once
#include "platform/ImageCodec.h"

namespace crayvelle {

// Baseline JPEG through the TurboJPEG API, 4:2:0 chroma subsampling. Alpha is dropped.
class JpegEncoder : public ImageEncoder {
public:
    static constexpr int defaultQuality = 75;

    // Throws std::invalid_argument unless 1 <= quality <= 100.
    explicit JpegEncoder(int quality = defaultQuality);

    std::vector<std::uint8_t> Encode(const PixelView& pixels) const override;

private:
    int quality;
};

}  // namespace crayvelle
