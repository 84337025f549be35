#pragma once
#include "backends/image_codecs/PngCodec.h"
#include "platform/Log.h"
#include "platform/TextureLoader.h"
#include "support/DeferredPng.h"

namespace crayvelle {

// Screen assets from PNG files, checked when loaded and decoded by libpng on first use.
class PngTextureLoader : public TextureLoader {
public:
    explicit PngTextureLoader(Log& log_) : log(log_) {}

    TexturePtr LoadTexture(const std::string& path) override {
        return LoadDeferredPng(
            path,
            [](std::span<const std::uint8_t> file, const std::string& name) { return PngCodec().DecodePixels(file, name); },
            log);
    }

private:
    Log& log;
};

}  // namespace crayvelle
