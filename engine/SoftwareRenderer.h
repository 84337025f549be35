#pragma once
#include <cstdint>
#include <map>
#include <memory>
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
// Work that did not change since the last frame is reused: the mesh layers of the last two
// screens, of which only the pixels showing changed texels are redrawn, and the scaled, tinted pictures of images by
// picture, tint and rectangle, so that they outlive the screens that showed them: a rebuilt
// screen draws its first frame from them.
class SoftwareRenderer {
public:
    void Render(Texture& target, const std::vector<SceneObject*>& roots, const Camera* camera, float uiScale);
    // The pictures still to be decoded that a frame of these objects into target would show.
    std::vector<TexturePtr> PicturesToDecode(const Texture& target, const std::vector<SceneObject*>& roots,
                                             const Camera* camera, float uiScale) const;

private:
    struct ScaledImage {
        // The picture the key names by address: a picture freed and another made at the same
        // address must not find this one.
        std::weak_ptr<Texture> sprite;
        int x0 = 0, y0 = 0, width = 0, height = 0;
        PixelVector<PixelColor> pixels;
        // Every pixel opaque: its rows are copied, not blended.
        bool opaque = false;
        // A picture shown texel for texel and untinted keeps no copy: its rows are drawn from
        // the picture itself, from texel (texelX, texelY) up.
        bool direct = false;
        int texelX = 0, texelY = 0;
        std::uint64_t lastFrame = 0;
    };
    // Scaled pictures beyond this size are dropped, those unused longest first.
    static constexpr std::size_t kScaledImageBytes = std::size_t{48} << 20;
    void DrawImage(Texture& target, const UiImage& image, Rect rect, const Camera* camera);
    void DropScaledImages();
    // Redraws only the screen pixels showing texels that changed since the last frame.
    void DrawMeshLayer(Texture& target, const std::vector<const MeshView*>& renderers, const Camera* camera);

    // A renderer's main texture as last drawn into a layer.
    struct DrawnTexture {
        std::weak_ptr<Texture> texture;
        std::uint64_t revision = 0;
        PixelVector<std::uint8_t> bytes;
    };
    // A mesh layer as drawn, by everything it depends on but the main textures' contents, which
    // are kept renderer by renderer to find the texels that changed. A rebuilt screen shows
    // new textures; where their texels equal those drawn, nothing is redrawn.
    struct MeshLayer {
        std::vector<std::uint8_t> key;
        PixelVector<std::uint8_t> pixels;
        std::vector<DrawnTexture> drawn;
        std::uint64_t lastFrame = 0;
    };
    // Layers kept, so that going back to the screen shown before also redraws only what changed.
    static constexpr std::size_t kMeshLayers = 2;
    std::vector<MeshLayer> meshLayers;
    std::map<std::vector<std::uint8_t>, ScaledImage> images;
    std::size_t imageBytes = 0;
    std::uint64_t frame = 0;
};

}  // namespace crayvelle
