#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/PixelColor.h"
#include "platform/PixelRect.h"
#include "platform/Rect.h"
#include "platform/Texture.h"

namespace crayvelle {

class SceneObject;
class Camera;
class UiImage;
class MeshView;

// Draws a frame into main memory: the camera's background, the mesh renderers in sorting
// order, then the UI images in hierarchy order. Windowed and headless runs share it, so a
// read-back of a headless frame shows what a window shows.
//
// Only what changed since the last frame is drawn again: the boxes of the images that came,
// went, moved or changed, and the pixels of the mesh layer showing changed texels. The target
// keeps the rest, and its Apply names the boxes redrawn, so a display shows only them.
// Work is kept for later frames: the mesh layers of the last two screens, and the scaled,
// tinted pictures of images by picture, tint and rectangle, so that they outlive the screens
// that showed them: a rebuilt screen draws its first frame from them.
class SoftwareRenderer {
public:
    void Render(Texture& target, const std::vector<SceneObject*>& roots, const Camera* camera, float uiScale);
    // Every frame composed whole, its mesh layer drawn again: what the frames drawn in part
    // must equal.
    bool fullRedraw = false;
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
        // An untinted picture whose every pixel shows one texel unmixed (point-sampled, or
        // texel for texel) keeps no copy: pixel (x, y) is drawn from texel (columns[x], rows[y])
        // of the picture itself, and where the columns are consecutive texels, row by row.
        bool direct = false;
        bool consecutive = false;
        std::vector<int> columns, rows;
        std::uint64_t lastFrame = 0;
    };
    // Scaled pictures beyond this size are dropped, those unused longest first.
    static constexpr std::size_t kScaledImageBytes = std::size_t{48} << 20;
    // An image as a frame draws it: where, and the key of everything its pixels depend on.
    struct DrawnImage {
        const UiImage* image = nullptr;
        Rect rect;
        Color tint;
        PixelRect box;
        std::vector<std::uint8_t> key;
        std::weak_ptr<Texture> sprite;
    };
    std::vector<DrawnImage> DrawnImagesOf(const std::vector<std::pair<const UiImage*, Rect>>& placed,
                                          const Camera* camera, int width, int height) const;
    ScaledImage& ScaledFor(const DrawnImage& drawn);
    void DrawImage(Texture& target, const DrawnImage& drawn, const PixelRect& clip);
    static const std::uint8_t* RunOf(const ScaledImage& scaled, const Texture& sprite, int y, int dx);
    void Compose(Texture& target, const PixelRect& box, const std::vector<DrawnImage>& drawn);
    void KeepScaledImages(const std::vector<DrawnImage>& drawn);
    void DropScaledImages();
    bool ShowsLastFrame(const Texture& target) const;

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
        std::unique_ptr<Texture> pixels;
        std::vector<DrawnTexture> drawn;
        std::uint64_t lastFrame = 0;
    };
    // Brings the screen's mesh layer up to date, redrawing only the pixels showing texels that
    // changed; gives the pixels that differ from the layer the last frame showed.
    PixelRect UpdateMeshLayer(int width, int height, const std::vector<const MeshView*>& renderers,
                              const Camera* camera);
    MeshLayer& LayerFor(const std::vector<std::uint8_t>& key, int width, int height, bool& made);
    // The last frame's layer (none when the screen has no meshes), its key, background and images.
    const MeshLayer* shownLayer = nullptr;
    std::vector<std::uint8_t> shownLayerKey;
    PixelColor background;
    std::vector<DrawnImage> shownImages;
    // The target the last frame was drawn into, as it was left.
    const Texture* shownTarget = nullptr;
    std::uint64_t shownRevision = 0;
    // Layers kept, so that going back to the screen shown before also redraws only what changed.
    static constexpr std::size_t kMeshLayers = 2;
    std::vector<MeshLayer> meshLayers;
    std::map<std::vector<std::uint8_t>, ScaledImage> images;
    std::size_t imageBytes = 0;
    std::uint64_t frame = 0;
};

}  // namespace crayvelle
