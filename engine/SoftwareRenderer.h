#pragma once
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/Texture.h"
#include "platform/PixelColor.h"
#include "platform/Rect.h"

namespace crayvelle {

class SceneObject;
class Camera;
class UiImage;
class MeshView;

// Draws a frame into main memory: the camera's background, the mesh renderers in sorting
// order, then the UI images in hierarchy order. Windowed and headless runs share it, so a
// read-back of a headless frame shows what a window shows.
//
// Work that did not change since the last frame is reused: the mesh layer, of which only
// the pixels showing changed texels are redrawn, and each image's scaled, tinted picture
// while its picture, tint and rectangle stay the same.
class SoftwareRenderer {
public:
    void Render(Texture& target, const std::vector<SceneObject*>& roots, const Camera* camera, float uiScale);

private:
    struct ScaledImage {
        std::vector<std::uint8_t> key;
        int x0 = 0, y0 = 0, width = 0, height = 0;
        std::vector<PixelColor> pixels;
        bool used = false;
    };
    void DrawImage(Texture& target, const UiImage& image, Rect rect, const Camera* camera);
    // Redraws only the screen pixels showing texels that changed since the last frame.
    void DrawMeshLayer(Texture& target, const std::vector<const MeshView*>& renderers, const Camera* camera);

    std::vector<std::uint8_t> meshLayerKey;
    std::vector<std::uint8_t> meshLayer;
    // The main textures' bytes as last drawn.
    struct DrawnTexture {
        std::uint64_t revision = ~std::uint64_t{0};
        std::vector<std::uint8_t> bytes;
    };
    std::map<const Texture*, DrawnTexture> mainTextures;
    std::unordered_map<const UiImage*, ScaledImage> images;
};

}  // namespace crayvelle
