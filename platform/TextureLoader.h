#pragma once
#include <string>

#include "platform/Texture.h"

namespace crayvelle {

// Reads image files into textures; throws std::runtime_error naming the file on failure.
class TextureLoader {
public:
    virtual ~TextureLoader() = default;
    virtual TexturePtr LoadTexture(const std::string& path) = 0;
};

}  // namespace crayvelle
