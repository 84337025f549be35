#include "engine/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <tuple>

#include "engine/Camera.h"
#include "engine/MeshView.h"
#include "engine/UiRect.h"
#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "support/PixelBlend.h"
#include "support/ShapeFit.h"

namespace crayvelle {

namespace {

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

PixelColor Tint(PixelColor c, const Color& tint) {
    return {static_cast<std::uint8_t>(std::lround(c.r * tint.r)), static_cast<std::uint8_t>(std::lround(c.g * tint.g)),
            static_cast<std::uint8_t>(std::lround(c.b * tint.b)), static_cast<std::uint8_t>(std::lround(c.a * tint.a))};
}

bool IsWhite(const Color& tint) { return tint.r == 1.0f && tint.g == 1.0f && tint.b == 1.0f && tint.a == 1.0f; }

// The sprite sampled at the centre of each pixel from (x0, y0), width × height of them, for
// the rectangle r, as Texture::Sample gives it, with each column's and each row's taps worked
// out once.
void ScaleInto(PixelColor* out, int x0, int y0, int width, int height, const Texture& sprite, Rect r,
               const Color& tint) {
    std::vector<SampleTap> across(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) across[x] = sprite.TapAcross((x0 + x + 0.5f - r.x) / r.width);
    // A white tint leaves every colour as it is.
    const bool tinted = !IsWhite(tint);
    for (int y = 0; y < height; ++y) {
        const SampleTap up = sprite.TapUp((y0 + y + 0.5f - r.y) / r.height);
        const std::uint8_t *low = sprite.Row(up.first), *high = sprite.Row(up.second);
        PixelColor* row = out + static_cast<std::size_t>(y) * width;
        if (tinted)
            for (int x = 0; x < width; ++x) row[x] = Tint(Texture::MixRows(low, high, across[x], up.weight), tint);
        else
            for (int x = 0; x < width; ++x) row[x] = Texture::MixRows(low, high, across[x], up.weight);
    }
}

// The first texel when each pixel from (x0, y0), width × height of them, shows one texel of
// the sprite, the next pixel the next texel, as Texture::Sample finds them for the rectangle r.
std::optional<std::pair<int, int>> TexelForTexel(int x0, int y0, int width, int height, const Texture& sprite, Rect r) {
    auto across = [&](int x) { return sprite.TapAcross((x0 + x + 0.5f - r.x) / r.width); };
    auto up = [&](int y) { return sprite.TapUp((y0 + y + 0.5f - r.y) / r.height); };
    const SampleTap first = across(0), bottom = up(0);
    for (int x = 0; x < width; ++x)
        if (const SampleTap tap = across(x); tap.weight != 0 || tap.first != first.first + x) return std::nullopt;
    for (int y = 0; y < height; ++y)
        if (const SampleTap tap = up(y); tap.weight != 0 || tap.first != bottom.first + y) return std::nullopt;
    return std::pair{first.first, bottom.first};
}

bool OpaqueTexels(const Texture& sprite, int texelX, int texelY, int width, int height) {
    // The alpha bytes of two texels, in memory order, so eight bytes are judged at a time.
    constexpr std::uint8_t kAlphas[8] = {0, 0, 0, 255, 0, 0, 0, 255};
    std::uint64_t alphas;
    std::memcpy(&alphas, kAlphas, 8);
    for (int y = texelY; y < texelY + height; ++y) {
        const std::uint8_t* row = sprite.Row(y) + 4 * static_cast<std::size_t>(texelX);
        int x = 0;
        for (; x + 2 <= width; x += 2) {
            std::uint64_t pair;
            std::memcpy(&pair, row + 4 * x, 8);
            if ((pair & alphas) != alphas) return false;
        }
        if (x < width && row[4 * x + 3] != 255) return false;
    }
    return true;
}

struct PixelBox {
    int x0, y0, x1, y1;  // columns x0 … x1 − 1, rows y0 … y1 − 1
};

struct ScreenVertex {
    float x, y;
    Vector2 uv;
};

// The range of pixel columns whose centres lie where the weight a + k × px is not negative.
void ClipSpan(float a, float k, float& lo, float& hi) {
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
    auto covers = [&](const ScreenVertex& p, const ScreenVertex& q) {
        double e = Edge(p, q, x, y);
        return e > 0 || (e == 0 && (q.y < p.y || (q.y == p.y && q.x < p.x)));
    };
    return covers(a, b) && covers(b, c) && covers(c, a);
}

void DrawTriangle(Texture& target, const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                  const Material& material, const PixelBox& clip) {
    float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (area == 0) return;
    bool counterClockwise = Edge(a, b, c.x, c.y) > 0;
    const ScreenVertex& second = counterClockwise ? b : c;
    const ScreenVertex& third = counterClockwise ? c : b;
    TexturePtr main = material.GetTexture("_MainTex");
    TexturePtr mask = material.HasProperty("_MaskTex") ? material.GetTexture("_MaskTex") : nullptr;
    int w = target.Width();
    int y0 = std::max(clip.y0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    int y1 = std::min(clip.y1 - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    std::uint8_t* out = target.MutableBytes().data();
    // Barycentric weights are linear in the pixel centre's x along a row.
    float ka = -(c.y - b.y) / area, kb = -(a.y - c.y) / area;
    for (int y = y0; y <= y1; ++y) {
        float py = y + 0.5f;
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
        int x0 = std::max(clip.x0, static_cast<int>(std::ceil(lo - 0.5f)) - 1);
        int x1 = std::min(clip.x1 - 1, static_cast<int>(std::floor(hi - 0.5f)) + 1);
        std::uint8_t* row = out + 4 * static_cast<std::size_t>(y) * w;
        for (int x = x0; x <= x1; ++x) {
            float px = x + 0.5f;
            bool atEnd = x - x0 < 2 || x1 - x < 2;
            if (atEnd && !Owns(a, second, third, px, py)) continue;
            float wa = wa0 + ka * px, wb = wb0 + kb * px, wc = 1 - wa - wb;
            float u = wa * a.uv.x + wb * b.uv.x + wc * c.uv.x;
            float v = wa * a.uv.y + wb * b.uv.y + wc * c.uv.y;
            std::uint8_t* dst = row + 4 * x;
            if (main && main->filterMode == FilterMode::Point && main->clamp)
                BlendOver(dst, main->ReadPixel(static_cast<int>(u * main->Width()), static_cast<int>(v * main->Height())));
            else if (main)
                BlendOver(dst, main->Sample(u, v));
            if (mask) BlendOver(dst, mask->Sample(u, v));
        }
    }
}

std::vector<ScreenVertex> ProjectMesh(const MeshView& renderer, const Camera& camera) {
    const Mesh& mesh = *renderer.mesh;
    Vector3 origin = renderer.owner->WorldPosition();
    std::vector<ScreenVertex> screen;
    screen.reserve(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vector3 v = mesh.vertices[i];
        Vector3 s = camera.WorldToScreen({v.x + origin.x, v.y + origin.y, v.z + origin.z});
        screen.push_back({s.x, s.y, mesh.uv[i]});
    }
    return screen;
}

bool Drawable(const MeshView& renderer) {
    return renderer.material && renderer.mesh->uv.size() == renderer.mesh->vertices.size();
}

void DrawMesh(Texture& target, const MeshView& renderer, const Camera& camera, const PixelBox& clip) {
    if (!Drawable(renderer)) return;
    const Mesh& mesh = *renderer.mesh;
    std::vector<ScreenVertex> screen = ProjectMesh(renderer, camera);
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        DrawTriangle(target, screen[mesh.triangles[t]], screen[mesh.triangles[t + 1]], screen[mesh.triangles[t + 2]],
                     *renderer.material, clip);
}

// The texels whose bytes differ between a texture and its copy from the last frame drawn.
std::optional<PixelBox> ChangedTexels(const Texture& texture, std::span<const std::uint8_t> before) {
    auto now = texture.Bytes();
    if (before.size() != now.size()) return PixelBox{0, 0, texture.Width(), texture.Height()};
    std::size_t stride = 4 * static_cast<std::size_t>(texture.Width());
    std::optional<PixelBox> box;
    for (int y = 0; y < texture.Height(); ++y) {
        const std::uint8_t* a = now.data() + y * stride;
        const std::uint8_t* b = before.data() + y * stride;
        if (std::memcmp(a, b, stride) == 0) continue;
        int first = 0, last = texture.Width() - 1;
        while (std::memcmp(a + 4 * first, b + 4 * first, 4) == 0) ++first;
        while (std::memcmp(a + 4 * last, b + 4 * last, 4) == 0) --last;
        if (!box) box = PixelBox{first, y, last + 1, y + 1};
        box->x0 = std::min(box->x0, first);
        box->x1 = std::max(box->x1, last + 1);
        box->y1 = y + 1;
    }
    return box;
}

// Screen pixels that show a box of texels: each triangle maps texture coordinates to the
// screen affinely, so the box's corners bound it. One texel and pixel of margin covers
// filtering and rounding.
std::optional<PixelBox> ScreenBoxOf(const MeshView& renderer, const Camera& camera, PixelBox texels,
                                    const Texture& texture, int width, int height) {
    const Mesh& mesh = *renderer.mesh;
    std::vector<ScreenVertex> screen = ProjectMesh(renderer, camera);
    float u0 = (texels.x0 - 1.0f) / texture.Width(), u1 = (texels.x1 + 1.0f) / texture.Width();
    float v0 = (texels.y0 - 1.0f) / texture.Height(), v1 = (texels.y1 + 1.0f) / texture.Height();
    double minX = width, minY = height, maxX = -1, maxY = -1;
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const ScreenVertex& a = screen[mesh.triangles[t]];
        const ScreenVertex& b = screen[mesh.triangles[t + 1]];
        const ScreenVertex& c = screen[mesh.triangles[t + 2]];
        double du1 = b.uv.x - a.uv.x, dv1 = b.uv.y - a.uv.y, du2 = c.uv.x - a.uv.x, dv2 = c.uv.y - a.uv.y;
        double det = du1 * dv2 - du2 * dv1;
        if (det == 0) continue;
        for (float u : {u0, u1})
            for (float v : {v0, v1}) {
                double su = (u - a.uv.x), sv = (v - a.uv.y);
                double s1 = (su * dv2 - sv * du2) / det, s2 = (du1 * sv - dv1 * su) / det;
                double x = a.x + s1 * (b.x - a.x) + s2 * (c.x - a.x);
                double y = a.y + s1 * (b.y - a.y) + s2 * (c.y - a.y);
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    }
    PixelBox box{std::max(0, static_cast<int>(std::floor(minX)) - 1), std::max(0, static_cast<int>(std::floor(minY)) - 1),
                 std::min(width, static_cast<int>(std::ceil(maxX)) + 2),
                 std::min(height, static_cast<int>(std::ceil(maxY)) + 2)};
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return std::nullopt;
    return box;
}

void Fill(Texture& target, const PixelBox& box, PixelColor c) {
    std::uint8_t* out = target.MutableBytes().data();
    auto row = [&](int y) { return out + 4 * (static_cast<std::size_t>(y) * target.Width() + box.x0); };
    // One row pixel by pixel, the others copied from it.
    std::uint8_t* first = row(box.y0);
    for (int x = 0; x < box.x1 - box.x0; ++x) {
        first[4 * x] = c.r;
        first[4 * x + 1] = c.g;
        first[4 * x + 2] = c.b;
        first[4 * x + 3] = 255;
    }
    for (int y = box.y0 + 1; y < box.y1; ++y) std::memcpy(row(y), first, 4 * static_cast<std::size_t>(box.x1 - box.x0));
}

// One colour over a box of the frame; a clear one leaves it as it is.
void Paint(Texture& target, const PixelBox& box, PixelColor c) {
    if (c.a == 0) return;
    if (c.a == 255) return Fill(target, box, c);
    std::uint8_t* out = target.MutableBytes().data();
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) BlendOver(out + 4 * (static_cast<std::size_t>(y) * target.Width() + x), c);
}

// Appends the bytes of plain values to a cache key.
class KeyWriter {
public:
    explicit KeyWriter(std::vector<std::uint8_t>& key) : key(key) { key.clear(); }
    template <class T>
    KeyWriter& operator<<(const T& value) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
        key.insert(key.end(), p, p + sizeof(T));
        return *this;
    }

private:
    std::vector<std::uint8_t>& key;
};

void WriteTextureKey(KeyWriter& out, const TexturePtr& texture) {
    out << texture.get() << (texture ? texture->Revision() : 0);
}

// Everything the mesh layer depends on but the contents of the renderers' main textures.
void MeshLayerKey(std::vector<std::uint8_t>& key, const std::vector<const MeshView*>& renderers,
                  const Camera* camera, const Texture& target) {
    KeyWriter out(key);
    out << target.Width() << target.Height();
    if (camera)
        out << camera->backgroundColor << camera->owner->WorldPosition() << camera->viewHalfHeight
            << camera->pixelWidth << camera->pixelHeight;
    for (const MeshView* r : renderers) {
        out << Drawable(*r) << r->owner->WorldPosition();
        if (r->material) {
            if (TexturePtr main = r->material->GetTexture("_MainTex"))
                out << main->Width() << main->Height() << main->filterMode << main->clamp;
            WriteTextureKey(out, r->material->GetTexture("_MaskTex"));
        }
        for (const Vector3& v : r->mesh->vertices) out << v;
        for (const Vector2& uv : r->mesh->uv) out << uv;
        for (int t : r->mesh->triangles) out << t;
    }
}

float SpriteWidth(const UiImage& image) { return static_cast<float>(image.sprite->Width()); }
float SpriteHeight(const UiImage& image) { return static_cast<float>(image.sprite->Height()); }

// The pixels of a target width × height that the image covers in r, if any; r becomes the
// rectangle the picture is drawn to, which a covering picture overflows and is cut off at.
std::optional<PixelBox> ImageBox(const UiImage& image, Rect& r, int w, int h) {
    const Rect shown = r;
    if (image.sprite && image.preserveAspect) r = FitShape(r, SpriteWidth(image), SpriteHeight(image));
    if (image.sprite && image.coverAspect) r = CoverShape(r, SpriteWidth(image), SpriteHeight(image));
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    const float x0 = std::max(r.x, shown.x), y0 = std::max(r.y, shown.y);
    const float x1 = std::min(r.x + r.width, shown.x + shown.width), y1 = std::min(r.y + r.height, shown.y + shown.height);
    PixelBox box{std::max(0, static_cast<int>(std::lround(x0))), std::max(0, static_cast<int>(std::lround(y0))),
                 std::min(w, static_cast<int>(std::lround(x1))), std::min(h, static_cast<int>(std::lround(y1)))};
    if (box.x1 <= box.x0 || box.y1 <= box.y0) return std::nullopt;
    return box;
}

// What a frame draws: the live mesh renderers in drawing order, then the live UI images with
// their rectangles on screen.
struct FrameParts {
    std::vector<const MeshView*> renderers;
    std::vector<std::pair<const UiImage*, Rect>> images;
};

FrameParts PartsOf(const std::vector<SceneObject*>& roots, const Camera* camera, const Texture& target,
                   float uiScale) {
    FrameParts parts;
    std::vector<const UiImage*> uiImages;
    for (SceneObject* root : roots)
        root->VisitDepthFirst([&](SceneObject& o) {
            if (!o.IsLive()) return;
            if (auto* r = o.Find<MeshView>()) parts.renderers.push_back(r);
            if (auto* i = o.Find<UiImage>()) uiImages.push_back(i);
        });
    if (!camera) parts.renderers.clear();
    std::stable_sort(parts.renderers.begin(), parts.renderers.end(),
                     [](const MeshView* a, const MeshView* b) { return a->drawOrder < b->drawOrder; });
    const Vector2 size{static_cast<float>(target.Width()), static_cast<float>(target.Height())};
    for (const UiImage* image : uiImages)
        if (const auto* rect = image->owner->Find<UiRect>())
            parts.images.emplace_back(image, rect->DrawnRect(size, uiScale));
    return parts;
}

// The pictures still to be decoded that the frame shows, so they are decoded together.
std::vector<TexturePtr> PendingToDraw(const FrameParts& parts, int w, int h) {
    std::vector<TexturePtr> pending;
    auto add = [&](const TexturePtr& texture) {
        if (texture && texture->Pending()) pending.push_back(texture);
    };
    for (const MeshView* r : parts.renderers)
        if (Drawable(*r)) {
            add(r->material->GetTexture("_MainTex"));
            if (r->material->HasProperty("_MaskTex")) add(r->material->GetTexture("_MaskTex"));
        }
    for (auto [image, r] : parts.images)
        if (image->sprite && ImageBox(*image, r, w, h)) add(image->sprite);
    return pending;
}

}  // namespace

void SoftwareRenderer::DrawImage(Texture& target, const UiImage& image, Rect r, const Camera* camera) {
    int w = target.Width();
    const std::optional<PixelBox> box = ImageBox(image, r, w, target.Height());
    if (!box) return;
    const int x0 = box->x0, x1 = box->x1, y0 = box->y0, y1 = box->y1;
    Color tint = image.color;
    if (image.backgroundTint && camera) {
        tint.r = camera->backgroundColor.r;
        tint.g = camera->backgroundColor.g;
        tint.b = camera->backgroundColor.b;
    }
    // A plain colour keeps no copy: one colour blends the same into every pixel.
    if (!image.sprite) return Paint(target, *box, {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)});
    std::vector<std::uint8_t> key;
    KeyWriter out(key);
    out << r << tint << x0 << x1 << y0 << y1;
    WriteTextureKey(out, image.sprite);
    auto [entry, made] = images.try_emplace(std::move(key));
    ScaledImage& scaled = entry->second;
    scaled.lastFrame = frame;
    if (made || scaled.sprite.lock() != image.sprite) {
        imageBytes -= scaled.pixels.size() * sizeof(PixelColor);
        scaled.sprite = image.sprite;
        scaled.x0 = x0;
        scaled.y0 = y0;
        scaled.width = x1 - x0;
        scaled.height = y1 - y0;
        const auto texel = IsWhite(tint)
                               ? TexelForTexel(x0, y0, scaled.width, scaled.height, *image.sprite, r)
                               : std::nullopt;
        scaled.direct = texel.has_value();
        if (texel) {
            scaled.pixels = {};
            std::tie(scaled.texelX, scaled.texelY) = *texel;
            scaled.opaque = OpaqueTexels(*image.sprite, scaled.texelX, scaled.texelY, scaled.width, scaled.height);
        } else {
            scaled.pixels.resize(static_cast<std::size_t>(scaled.width) * scaled.height);
            ScaleInto(scaled.pixels.data(), x0, y0, scaled.width, scaled.height, *image.sprite, r, tint);
            scaled.opaque =
                std::all_of(scaled.pixels.begin(), scaled.pixels.end(), [](PixelColor p) { return p.a == 255; });
        }
        imageBytes += scaled.pixels.size() * sizeof(PixelColor);
    }
    std::uint8_t* frame = target.MutableBytes().data();
    static_assert(sizeof(PixelColor) == 4, "a scaled row is copied as frame bytes");
    const std::uint8_t* texels = scaled.direct ? image.sprite->Bytes().data() : nullptr;
    for (int y = 0; y < scaled.height; ++y) {
        std::uint8_t* row = frame + 4 * (static_cast<std::size_t>(y + scaled.y0) * w + scaled.x0);
        const std::uint8_t* src =
            texels ? texels + 4 * (static_cast<std::size_t>(scaled.texelY + y) * image.sprite->Width() + scaled.texelX)
                   : reinterpret_cast<const std::uint8_t*>(&scaled.pixels[static_cast<std::size_t>(y) * scaled.width]);
        if (scaled.opaque)
            std::memcpy(row, src, 4 * static_cast<std::size_t>(scaled.width));
        else
            for (int x = 0; x < scaled.width; ++x) {
                const std::uint8_t* p = src + 4 * x;
                BlendOver(row + 4 * x, {p[0], p[1], p[2], p[3]});
            }
    }
}

void SoftwareRenderer::DrawMeshLayer(Texture& target, const std::vector<const MeshView*>& renderers,
                                     const Camera* camera) {
    const Color bg = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    const PixelColor background{ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255};
    // Without meshes the layer is the background colour alone: nothing worth keeping.
    if (renderers.empty()) return Fill(target, PixelBox{0, 0, target.Width(), target.Height()}, background);
    std::vector<std::uint8_t> key;
    MeshLayerKey(key, renderers, camera, target);
    auto bytes = target.MutableBytes();
    auto mainOf = [](const MeshView& r) { return Drawable(r) ? r.material->GetTexture("_MainTex") : nullptr; };
    auto layer = std::find_if(meshLayers.begin(), meshLayers.end(), [&](const MeshLayer& kept) {
        return kept.key == key && kept.pixels.size() == bytes.size();
    });
    std::optional<PixelBox> dirty = PixelBox{0, 0, target.Width(), target.Height()};
    if (layer == meshLayers.end()) {
        if (meshLayers.size() < kMeshLayers) {
            layer = meshLayers.emplace(meshLayers.end());
        } else {
            layer = std::min_element(meshLayers.begin(), meshLayers.end(),
                                     [](const MeshLayer& a, const MeshLayer& b) { return a.lastFrame < b.lastFrame; });
        }
        layer->key = std::move(key);
        layer->drawn.clear();
    } else {
        dirty.reset();
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            TexturePtr main = mainOf(*renderers[i]);
            if (!main) continue;
            const DrawnTexture* drawn = i < layer->drawn.size() ? &layer->drawn[i] : nullptr;
            if (drawn && drawn->texture.lock() == main && drawn->revision == main->Revision() &&
                drawn->bytes.size() == main->Bytes().size())
                continue;
            std::optional<PixelBox> texels =
                ChangedTexels(*main, drawn ? std::span<const std::uint8_t>(drawn->bytes) : std::span<const std::uint8_t>());
            if (!texels) continue;
            std::optional<PixelBox> box =
                ScreenBoxOf(*renderers[i], *camera, *texels, *main, target.Width(), target.Height());
            if (!box) continue;
            dirty = dirty ? PixelBox{std::min(dirty->x0, box->x0), std::min(dirty->y0, box->y0),
                                     std::max(dirty->x1, box->x1), std::max(dirty->y1, box->y1)}
                          : *box;
        }
        std::copy(layer->pixels.begin(), layer->pixels.end(), bytes.begin());
    }
    if (dirty) {
        Fill(target, *dirty, background);
        for (const MeshView* r : renderers) DrawMesh(target, *r, *camera, *dirty);
        layer->pixels.assign(bytes.begin(), bytes.end());
    }
    layer->lastFrame = frame;
    layer->drawn.resize(renderers.size());
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        DrawnTexture& drawn = layer->drawn[i];
        TexturePtr main = mainOf(*renderers[i]);
        if (!main) {
            drawn = {};
        } else if (drawn.texture.lock() != main || drawn.revision != main->Revision() ||
                   drawn.bytes.size() != main->Bytes().size()) {
            drawn.texture = main;
            drawn.revision = main->Revision();
            drawn.bytes.assign(main->Bytes().begin(), main->Bytes().end());
        }
    }
}

void SoftwareRenderer::Render(Texture& target, const std::vector<SceneObject*>& roots, const Camera* camera,
                              float uiScale) {
    const FrameParts parts = PartsOf(roots, camera, target, uiScale);
    ++frame;
    FillTogether(PendingToDraw(parts, target.Width(), target.Height()));
    DrawMeshLayer(target, parts.renderers, camera);
    for (const auto& [image, rect] : parts.images) DrawImage(target, *image, rect, camera);
    DropScaledImages();
    target.Apply(false);
}

std::vector<TexturePtr> SoftwareRenderer::PicturesToDecode(const Texture& target,
                                                           const std::vector<SceneObject*>& roots,
                                                           const Camera* camera, float uiScale) const {
    return PendingToDraw(PartsOf(roots, camera, target, uiScale), target.Width(), target.Height());
}

void SoftwareRenderer::DropScaledImages() {
    auto drop = [&](auto entry) {
        imageBytes -= entry->second.pixels.size() * sizeof(PixelColor);
        return images.erase(entry);
    };
    for (auto entry = images.begin(); entry != images.end();)
        entry = entry->second.sprite.expired() ? drop(entry) : std::next(entry);
    while (imageBytes > kScaledImageBytes) {
        auto oldest = std::min_element(images.begin(), images.end(), [](const auto& a, const auto& b) {
            return a.second.lastFrame < b.second.lastFrame;
        });
        if (oldest == images.end() || oldest->second.lastFrame == frame) break;
        drop(oldest);
    }
}

}  // namespace crayvelle
