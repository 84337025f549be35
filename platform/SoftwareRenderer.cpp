/*
 * Rasterises a frame on the CPU in two layers: live objects are gathered depth first, their meshes
 * are drawn in sorting order over the background, and their UI images are blended on top. Both
 * layers are cached. The finished mesh layer is copied back while a byte key of its inputs stays
 * equal, and each UI image keeps its scaled, tinted pixels under a key of its own, so an unchanged
 * image needs blending but no sampling. Textures enter the keys by address and revision, so
 * changed pixels are noticed once their texture's Apply has run.
 */
#include "platform/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/MeshRenderer.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UiImage.h"

namespace crayvelle {

namespace {

// Clamps before scaling, so a component outside 0 to 1 cannot wrap round in the byte; 0.5 becomes
// 127.5 and rounds to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Source-over blend of a colour with straight alpha into a frame pixel.
inline void Blend(std::uint8_t* dst, Color32 src) {
    if (src.a == 255) {
        dst[0] = src.r;
        dst[1] = src.g;
        dst[2] = src.b;
        dst[3] = 255;
        return;
    }
    if (src.a == 0) return;
    // The two weights add up to 255, and the added 127 rounds the integer division to nearest: 200
    // at alpha 128 over 100 gives (25600 + 12700 + 127) / 255 = 150. The frame counts as opaque,
    // so the alpha already in dst plays no part.
    int a = src.a, inv = 255 - src.a;
    dst[0] = static_cast<std::uint8_t>((src.r * a + dst[0] * inv + 127) / 255);
    dst[1] = static_cast<std::uint8_t>((src.g * a + dst[1] * inv + 127) / 255);
    dst[2] = static_cast<std::uint8_t>((src.b * a + dst[2] * inv + 127) / 255);
    dst[3] = 255;
}

Color32 Tint(Color32 c, const Color& tint) {
    return {static_cast<std::uint8_t>(std::lround(c.r * tint.r)), static_cast<std::uint8_t>(std::lround(c.g * tint.g)),
            static_cast<std::uint8_t>(std::lround(c.b * tint.b)), static_cast<std::uint8_t>(std::lround(c.a * tint.a))};
}

struct ScreenVertex {
    float x, y;
    Vector2 uv;
};

// The range of pixel columns whose centres lie where the weight a + k × px is not negative.
void ClipSpan(float a, float k, float& lo, float& hi) {
    // Solving a + k × px >= 0 gives a lower bound for a rising weight and an upper one for a
    // falling weight: a = -0.5, k = 0.25 needs px >= 2. A weight constant along the row either
    // leaves the span alone or empties it by just one, which still lets the caller's exact test
    // look at the pixels there.
    if (k > 0)
        lo = std::max(lo, -a / k);
    else if (k < 0)
        hi = std::min(hi, -a / k);
    else if (a < 0)
        hi = lo - 1;
}

// Edge function of p -> q at (x, y). In double every product of float inputs is exact, so the
// two triangles on a shared edge agree on which pixel centres lie exactly on it.
double Edge(const ScreenVertex& p, const ScreenVertex& q, double x, double y) {
    return (static_cast<double>(q.x) - p.x) * (y - p.y) - (static_cast<double>(q.y) - p.y) * (x - p.x);
}

// Top-left rule with y up: a centre on an edge of the counter-clockwise triangle (a, b, c)
// belongs to it only on a left edge (going down) or a top edge (going left), so a pixel on
// an edge two triangles share is drawn once.
bool Owns(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, double x, double y) {
    // For a horizontal edge through pixel centres, the triangle below runs along it leftwards and
    // takes those pixels, while the triangle above runs along it rightwards and leaves them.
    auto covers = [&](const ScreenVertex& p, const ScreenVertex& q) {
        double e = Edge(p, q, x, y);
        return e > 0 || (e == 0 && (q.y < p.y || (q.y == p.y && q.x < p.x)));
    };
    return covers(a, b) && covers(b, c) && covers(c, a);
}

// Takes vertices in frame pixels, in either winding, and blends the material's textures over the
// pixels whose centres the triangle covers. Each row is first narrowed with quick float weights,
// then settled at its ends by Owns.
void DrawTriangle(Texture& target, const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                  const Material& material) {
    float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    // A flat triangle covers nothing, and its area is a divisor below.
    if (area == 0) return;
    // Owns needs counter-clockwise corners, so b and c trade places for that test alone. The
    // weights keep the given order: dividing by the signed area makes them positive inside for
    // both windings, and each stays with its own corner's uv.
    bool counterClockwise = Edge(a, b, c.x, c.y) > 0;
    const ScreenVertex& second = counterClockwise ? b : c;
    const ScreenVertex& third = counterClockwise ? c : b;
    TexturePtr main = material.GetTexture("_MainTex");
    TexturePtr mask = material.HasProperty("_MaskTex") ? material.GetTexture("_MaskTex") : nullptr;
    int w = target.Width(), h = target.Height();
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    std::uint8_t* out = target.MutableBytes().data();
    // Barycentric weights are linear in the pixel centre's x along a row.
    float ka = -(c.y - b.y) / area, kb = -(a.y - c.y) / area;
    for (int y = y0; y <= y1; ++y) {
        float py = y + 0.5f;
        // The weights of a and b at px = 0 on this row; ka and kb carry them along it, and c gets
        // what is left of 1.
        float wa0 = ((b.x) * (c.y - py) - (c.x) * (b.y - py)) / area;
        float wb0 = ((c.x) * (a.y - py) - (a.x) * (c.y - py)) / area;
        float wc0 = 1 - wa0 - wb0, kc = -ka - kb;
        float lo = 0.5f, hi = w - 0.5f;
        ClipSpan(wa0, ka, lo, hi);
        ClipSpan(wb0, kb, lo, hi);
        ClipSpan(wc0, kc, lo, hi);
        // The float span can be a pixel off at its ends, where the edges are: widen it by one
        // and let the exact test decide the two pixels at each end.
        if (lo > hi + 1) continue;
        // With lo = 3.2 and hi = 7.9 the centres inside are those of pixels 3 to 7, and the
        // widened range is 2 to 8. Pixels 2, 3, 7 and 8 then go through the exact test, and 4 to 6
        // are drawn without it.
        int x0 = std::max(0, static_cast<int>(std::ceil(lo - 0.5f)) - 1);
        int x1 = std::min(w - 1, static_cast<int>(std::floor(hi - 0.5f)) + 1);
        std::uint8_t* row = out + 4 * static_cast<std::size_t>(y) * w;
        for (int x = x0; x <= x1; ++x) {
            float px = x + 0.5f;
            bool atEnd = x - x0 < 2 || x1 - x < 2;
            if (atEnd && !Owns(a, second, third, px, py)) continue;
            float wa = wa0 + ka * px, wb = wb0 + kb * px, wc = 1 - wa - wb;
            float u = wa * a.uv.x + wb * b.uv.x + wc * c.uv.x;
            float v = wa * a.uv.y + wb * b.uv.y + wc * c.uv.y;
            std::uint8_t* dst = row + 4 * x;
            // Nearest-texel lookup without the taps of Sample: u = 0.65 on a texture 10 wide reads
            // column 6.
            if (main && main->filterMode == FilterMode::Point && main->clamp)
                Blend(dst, main->GetPixel32(static_cast<int>(u * main->Width()), static_cast<int>(v * main->Height())));
            else if (main)
                Blend(dst, main->Sample(u, v));
            // The mask goes over the main texture at the same uv, so the order of the two blends
            // matters. Without a main texture the mask is blended straight onto the frame.
            if (mask) Blend(dst, mask->Sample(u, v));
        }
    }
}

// Places a mesh by its object's world position alone; no rotation or scale is applied. A renderer
// without a material, or with a uv count unlike its vertex count, draws nothing.
void DrawMesh(Texture& target, const MeshRenderer& renderer, const Camera& camera) {
    const Mesh& mesh = *renderer.mesh;
    if (!renderer.material || mesh.uv.size() != mesh.vertices.size()) return;
    Vector3 origin = renderer.gameObject->WorldPosition();
    // Each vertex is projected once and shared by its triangles, so neighbours see identical
    // coordinates on a common edge, which the edge rule in Owns relies on.
    std::vector<ScreenVertex> screen;
    screen.reserve(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vector3 v = mesh.vertices[i];
        Vector3 s = camera.WorldToScreenPoint({v.x + origin.x, v.y + origin.y, v.z + origin.z});
        screen.push_back({s.x, s.y, mesh.uv[i]});
    }
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        DrawTriangle(target, screen[mesh.triangles[t]], screen[mesh.triangles[t + 1]], screen[mesh.triangles[t + 2]],
                     *renderer.material);
}

// Shrinks one side and centres the result: a square sprite in a 200 × 100 rectangle becomes 100 ×
// 100, moved right by 50.
Rect FitAspect(Rect r, const Texture& sprite) {
    float aspect = static_cast<float>(sprite.Width()) / static_cast<float>(sprite.Height());
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

// Appends the bytes of plain values to a cache key.
class KeyWriter {
public:
    explicit KeyWriter(std::vector<std::uint8_t>& key) : key(key) { key.clear(); }
    // Copies the object representation, so it suits types without padding, and a pointer counts by
    // its address. Values that are equal but differ in bytes, such as 0 and -0, merely cause a
    // redraw.
    template <class T>
    KeyWriter& operator<<(const T& value) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
        key.insert(key.end(), p, p + sizeof(T));
        return *this;
    }

private:
    std::vector<std::uint8_t>& key;
};

// Texels are not compared: a write shows in the key only after Apply raises the revision. A null
// texture is written as a null address and 0.
void WriteTextureKey(KeyWriter& out, const TexturePtr& texture) {
    out << texture.get() << (texture ? texture->Revision() : 0);
}

// Renderers are written in drawing order, so a new sorting order that reorders them changes the
// key.
void MeshLayerKey(std::vector<std::uint8_t>& key, const std::vector<const MeshRenderer*>& renderers,
                  const Camera* camera, const Texture& target) {
    KeyWriter out(key);
    out << target.Width() << target.Height();
    if (camera)
        out << camera->backgroundColor << camera->gameObject->WorldPosition() << camera->orthographicSize
            << camera->pixelWidth << camera->pixelHeight;
    for (const MeshRenderer* r : renderers) {
        out << r << r->material.get() << r->gameObject->WorldPosition();
        if (r->material) {
            WriteTextureKey(out, r->material->GetTexture("_MainTex"));
            WriteTextureKey(out, r->material->GetTexture("_MaskTex"));
        }
        // Mesh data has no revision here, so its values are written out; a vertex moved in place
        // is noticed.
        for (const Vector3& v : r->mesh->vertices) out << v;
        for (const Vector2& uv : r->mesh->uv) out << uv;
        for (int t : r->mesh->triangles) out << t;
    }
}

}  // namespace

void SoftwareRenderer::DrawImage(Texture& target, const UiImage& image, Rect r, const Camera* camera) {
    if (image.sprite && image.preserveAspect) r = FitAspect(r, *image.sprite);
    // Tested after the fit, which turns a rectangle with a zero side into one that is still empty.
    if (r.width <= 0 || r.height <= 0) return;
    int w = target.Width(), h = target.Height();
    // Rounding the edges rather than the size makes images that share an edge meet without a gap:
    // x = 10.4 with width 20.2 covers columns 10 to 30.
    int x0 = std::max(0, static_cast<int>(std::lround(r.x)));
    int x1 = std::min(w, static_cast<int>(std::lround(r.x + r.width)));
    int y0 = std::max(0, static_cast<int>(std::lround(r.y)));
    int y1 = std::min(h, static_cast<int>(std::lround(r.y + r.height)));
    if (x1 <= x0 || y1 <= y0) return;
    Color tint = image.color;
    // The camera's background replaces the colour only; the image keeps its own alpha.
    if (image.backgroundTint && camera) {
        tint.r = camera->backgroundColor.r;
        tint.g = camera->backgroundColor.g;
        tint.b = camera->backgroundColor.b;
    }
    // The early returns above leave the entry unmarked, so an image that is off the frame loses
    // its cached pixels at the end of Render.
    ScaledImage& scaled = images[&image];
    scaled.used = true;
    std::vector<std::uint8_t> key;
    KeyWriter out(key);
    out << r << tint << x0 << x1 << y0 << y1;
    WriteTextureKey(out, image.sprite);
    if (key != scaled.key) {
        scaled.key = std::move(key);
        scaled.x0 = x0;
        scaled.y0 = y0;
        scaled.width = x1 - x0;
        scaled.height = y1 - y0;
        scaled.pixels.resize(static_cast<std::size_t>(scaled.width) * scaled.height);
        Color32 flat{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
        for (int y = y0; y < y1; ++y) {
            // Measured from the unrounded, unclipped rectangle, so clipping does not shift the
            // picture: with r.x = -10 and width 100, column 0 samples u = 0.105.
            float v = (y + 0.5f - r.y) / r.height;
            for (int x = x0; x < x1; ++x) {
                float u = (x + 0.5f - r.x) / r.width;
                // Stored before blending, because the frame beneath may differ the next time these
                // pixels are used.
                scaled.pixels[static_cast<std::size_t>(y - y0) * scaled.width + (x - x0)] =
                    image.sprite ? Tint(image.sprite->Sample(u, v), tint) : flat;
            }
        }
    }
    std::uint8_t* frame = target.MutableBytes().data();
    for (int y = 0; y < scaled.height; ++y) {
        std::uint8_t* row = frame + 4 * (static_cast<std::size_t>(y + scaled.y0) * w + scaled.x0);
        const Color32* src = &scaled.pixels[static_cast<std::size_t>(y) * scaled.width];
        for (int x = 0; x < scaled.width; ++x) Blend(row + 4 * x, src[x]);
    }
}

void SoftwareRenderer::Render(Texture& target, const std::vector<SceneObject*>& roots, const Camera* camera,
                              float uiScale) {
    std::vector<const MeshRenderer*> renderers;
    std::vector<const UiImage*> uiImages;
    for (SceneObject* root : roots)
        root->VisitDepthFirst([&](SceneObject& o) {
            if (!o.IsLive()) return;
            if (auto* r = o.GetComponent<MeshRenderer>()) renderers.push_back(r);
            if (auto* i = o.GetComponent<UiImage>()) uiImages.push_back(i);
        });
    // Without a camera there is nothing to project meshes with; the UI is still drawn, over black.
    if (!camera) renderers.clear();
    // Stable, so renderers of equal sorting order stay in hierarchy order.
    std::stable_sort(renderers.begin(), renderers.end(),
                     [](const MeshRenderer* a, const MeshRenderer* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<std::uint8_t> key;
    MeshLayerKey(key, renderers, camera, target);
    auto bytes = target.MutableBytes();
    if (key == meshLayerKey && meshLayer.size() == bytes.size()) {
        std::copy(meshLayer.begin(), meshLayer.end(), bytes.begin());
    } else {
        Color bg = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
        Color32 clear{ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255};
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            bytes[i] = clear.r;
            bytes[i + 1] = clear.g;
            bytes[i + 2] = clear.b;
            bytes[i + 3] = 255;
        }
        for (const MeshRenderer* r : renderers) DrawMesh(target, *r, *camera);
        // Saved before the UI is drawn, or the images would be baked into the layer and blended
        // again on later frames. The key is replaced last, so an exception while drawing leaves
        // the old layer and key as they were.
        meshLayer.assign(bytes.begin(), bytes.end());
        meshLayerKey = std::move(key);
    }
    for (auto& [image, scaled] : images) scaled.used = false;
    Vector2 size{static_cast<float>(target.Width()), static_cast<float>(target.Height())};
    for (const UiImage* image : uiImages)
        if (const auto* rect = image->gameObject->GetComponent<RectTransform>())
            DrawImage(target, *image, rect->DrawnRect(size, uiScale), camera);
    // Entries that DrawImage did not mark this frame go, so the cache does not keep pixels for
    // images that are gone or hidden.
    std::erase_if(images, [](const auto& entry) { return !entry.second.used; });
    target.Apply(false);
}

}  // namespace crayvelle
