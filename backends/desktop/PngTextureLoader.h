#pragma once
#include "platform/TextureLoader.h"
#include "backends/desktop/PngCodec.h"

namespace crayvelle {

// Screen assets from PNG files.
class PngTextureLoader : public TextureLoader {
public:
    TexturePtr LoadTexture(const std::string& path) override {
        return std::make_shared<Texture>(codec.DecodeFile(path));
    }

private:
    PngCodec codec;
};

}  // namespace crayvelle
