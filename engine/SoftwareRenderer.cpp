#include "engine/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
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

// The texel of each column and of each row when every pixel from (x0, y0), width × height of
// them, shows one texel of the sprite unmixed, as Texture::Sample finds them for the rectangle
// r (a point-sampled picture, or one drawn texel for texel); none when some pixel mixes texels.
std::optional<std::pair<std::vector<int>, std::vector<int>>> OneTexelEach(int x0, int y0, int width, int height,
                                                                          const Texture& sprite, Rect r) {
    std::vector<int> columns(static_cast<std::size_t>(width)), rows(static_cast<std::size_t>(height));
    for (int x = 0; x < width; ++x) {
        const SampleTap tap = sprite.TapAcross((x0 + x + 0.5f - r.x) / r.width);
        if (tap.weight != 0) return std::nullopt;
        columns[x] = tap.first;
    }
    for (int y = 0; y < height; ++y) {
        const SampleTap tap = sprite.TapUp((y0 + y + 0.5f - r.y) / r.height);
        if (tap.weight != 0) return std::nullopt;
        rows[y] = tap.first;
    }
    return std::pair{std::move(columns), std::move(rows)};
}

bool Consecutive(const std::vector<int>& columns) {
    for (std::size_t x = 1; x < columns.size(); ++x)
        if (columns[x] != columns[0] + static_cast<int>(x)) return false;
    return true;
}

// The alpha bytes of two texels, in memory order, so eight bytes are judged at a time.
bool OpaqueRun(const std::uint8_t* texels, std::size_t count) {
    constexpr std::uint8_t kAlphas[8] = {0, 0, 0, 255, 0, 0, 0, 255};
    std::uint64_t alphas;
    std::memcpy(&alphas, kAlphas, 8);
    std::size_t x = 0;
    for (; x + 2 <= count; x += 2) {
        std::uint64_t pair;
        std::memcpy(&pair, texels + 4 * x, 8);
        if ((pair & alphas) != alphas) return false;
    }
    return x == count || texels[4 * x + 3] == 255;
}

bool OpaqueTexels(const Texture& sprite, const std::vector<int>& columns, const std::vector<int>& rows,
                  bool consecutive) {
    for (const int y : rows) {
        const std::uint8_t* row = sprite.Row(y);
        if (consecutive ? !OpaqueRun(row + 4 * static_cast<std::size_t>(columns.front()), columns.size())
                        : std::any_of(columns.begin(), columns.end(), [&](int x) { return row[4 * x + 3] != 255; }))
            return false;
    }
    return true;
}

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
                  const Material& material, const PixelRect& clip) {
    float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (area == 0) return;
    bool counterClockwise = Edge(a, b, c.x, c.y) > 0;
    const ScreenVertex& second = counterClockwise ? b : c;
    const ScreenVertex& third = counterClockwise ? c : b;
    TexturePtr main = material.GetTexture("_MainTex");
    TexturePtr mask = material.HasProperty("_MaskTex") ? material.GetTexture("_MaskTex") : nullptr;
    int w = target.Width();
    int y0 = std::max(clip.bottom, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    int y1 = std::min(clip.top - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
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
        int x0 = std::max(clip.left, static_cast<int>(std::ceil(lo - 0.5f)) - 1);
        int x1 = std::min(clip.right - 1, static_cast<int>(std::floor(hi - 0.5f)) + 1);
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

void DrawMesh(Texture& target, const MeshView& renderer, const Camera& camera, const PixelRect& clip) {
    if (!Drawable(renderer)) return;
    const Mesh& mesh = *renderer.mesh;
    std::vector<ScreenVertex> screen = ProjectMesh(renderer, camera);
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        DrawTriangle(target, screen[mesh.triangles[t]], screen[mesh.triangles[t + 1]], screen[mesh.triangles[t + 2]],
                     *renderer.material, clip);
}

// The texels whose bytes differ between a texture and its copy from the last frame drawn.
std::optional<PixelRect> ChangedTexels(const Texture& texture, std::span<const std::uint8_t> before) {
    auto now = texture.Bytes();
    if (before.size() != now.size()) return PixelRect::Whole(texture.Width(), texture.Height());
    std::size_t stride = 4 * static_cast<std::size_t>(texture.Width());
    std::optional<PixelRect> box;
    for (int y = 0; y < texture.Height(); ++y) {
        const std::uint8_t* a = now.data() + y * stride;
        const std::uint8_t* b = before.data() + y * stride;
        if (std::memcmp(a, b, stride) == 0) continue;
        int first = 0, last = texture.Width() - 1;
        while (std::memcmp(a + 4 * first, b + 4 * first, 4) == 0) ++first;
        while (std::memcmp(a + 4 * last, b + 4 * last, 4) == 0) --last;
        box = box.value_or(PixelRect{first, y, last + 1, y + 1}).Including({first, y, last + 1, y + 1});
    }
    return box;
}

// Screen pixels that show a box of texels: each triangle maps texture coordinates to the
// screen affinely, so the box's corners bound it. One texel and pixel of margin covers
// filtering and rounding.
PixelRect ScreenBoxOf(const MeshView& renderer, const Camera& camera, PixelRect texels, const Texture& texture,
                      int width, int height) {
    const Mesh& mesh = *renderer.mesh;
    std::vector<ScreenVertex> screen = ProjectMesh(renderer, camera);
    float u0 = (texels.left - 1.0f) / texture.Width(), u1 = (texels.right + 1.0f) / texture.Width();
    float v0 = (texels.bottom - 1.0f) / texture.Height(), v1 = (texels.top + 1.0f) / texture.Height();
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
    return {std::max(0, static_cast<int>(std::floor(minX)) - 1), std::max(0, static_cast<int>(std::floor(minY)) - 1),
            std::min(width, static_cast<int>(std::ceil(maxX)) + 2), std::min(height, static_cast<int>(std::ceil(maxY)) + 2)};
}

void Fill(Texture& target, const PixelRect& box, PixelColor c) {
    if (box.Empty()) return;
    std::uint8_t* out = target.MutableBytes().data();
    auto row = [&](int y) { return out + 4 * (static_cast<std::size_t>(y) * target.Width() + box.left); };
    // One row pixel by pixel, the others copied from it.
    std::uint8_t* first = row(box.bottom);
    for (int x = 0; x < box.right - box.left; ++x) {
        first[4 * x] = c.r;
        first[4 * x + 1] = c.g;
        first[4 * x + 2] = c.b;
        first[4 * x + 3] = 255;
    }
    for (int y = box.bottom + 1; y < box.top; ++y)
        std::memcpy(row(y), first, 4 * static_cast<std::size_t>(box.right - box.left));
}

// One colour over a box of the frame; a clear one leaves it as it is.
void Paint(Texture& target, const PixelRect& box, PixelColor c) {
    if (c.a == 0) return;
    if (c.a == 255) return Fill(target, box, c);
    std::uint8_t* out = target.MutableBytes().data();
    for (int y = box.bottom; y < box.top; ++y)
        for (int x = box.left; x < box.right; ++x) BlendOver(out + 4 * (static_cast<std::size_t>(y) * target.Width() + x), c);
}

// The rows of a box copied between two pictures width pixels wide.
void CopyRows(std::uint8_t* out, const std::uint8_t* in, int width, const PixelRect& box) {
    const std::size_t stride = 4 * static_cast<std::size_t>(width);
    for (int y = box.bottom; y < box.top; ++y) {
        const std::size_t start = y * stride + 4 * static_cast<std::size_t>(box.left);
        std::memcpy(out + start, in + start, 4 * static_cast<std::size_t>(box.right - box.left));
    }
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
                  const Camera* camera, int width, int height) {
    KeyWriter out(key);
    out << width << height;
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
std::optional<PixelRect> ImageBox(const UiImage& image, Rect& r, int w, int h) {
    const Rect shown = r;
    if (image.sprite && image.preserveAspect) r = FitShape(r, SpriteWidth(image), SpriteHeight(image));
    if (image.sprite && image.coverAspect) r = CoverShape(r, SpriteWidth(image), SpriteHeight(image));
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    const float x0 = std::max(r.x, shown.x), y0 = std::max(r.y, shown.y);
    const float x1 = std::min(r.x + r.width, shown.x + shown.width), y1 = std::min(r.y + r.height, shown.y + shown.height);
    PixelRect box{std::max(0, static_cast<int>(std::lround(x0))), std::max(0, static_cast<int>(std::lround(y0))),
                  std::min(w, static_cast<int>(std::lround(x1))), std::min(h, static_cast<int>(std::lround(y1)))};
    if (box.Empty()) return std::nullopt;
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

TexturePtr MainOf(const MeshView& r) { return Drawable(r) ? r.material->GetTexture("_MainTex") : nullptr; }

// The texels a texture's last Apply named, when it is the one change since the copy drawn.
std::optional<PixelRect> NamedChange(const Texture& texture, std::uint64_t drawnRevision, std::size_t drawnBytes) {
    const auto& changed = texture.LastChanged();
    if (!changed || drawnRevision + 1 != texture.Revision() || drawnBytes != texture.Bytes().size())
        return std::nullopt;
    PixelRect box;
    for (const PixelRect& r : *changed) box = box.Including(r.ClippedTo(texture.Width(), texture.Height()));
    return box;
}

// Boxes of redrawn pixels, joined where joining costs little, so no pixel is drawn twice
// over and a frame keeps to a few uploads.
constexpr std::size_t kMostBoxes = 8;

bool Join(std::vector<PixelRect>& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const PixelRect both = boxes[i].Including(boxes[j]);
            if (boxes[i].Overlaps(boxes[j]) || both.Area() <= boxes[i].Area() + boxes[j].Area()) {
                boxes[i] = both;
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                return true;
            }
        }
    return false;
}

std::vector<PixelRect> Joined(std::vector<PixelRect> boxes) {
    std::erase_if(boxes, [](const PixelRect& b) { return b.Empty(); });
    while (Join(boxes)) {
    }
    if (boxes.size() <= kMostBoxes) return boxes;
    PixelRect all;
    for (const PixelRect& b : boxes) all = all.Including(b);
    return {all};
}

// The boxes where two frames' images differ: those of the images only one of them draws. The
// images both draw cover the same pixels the same way, as long as they are drawn in the same
// order; when they are not, everything differs.
std::optional<std::vector<PixelRect>> ImageChanges(const auto& before, const auto& now) {
    std::map<std::vector<std::uint8_t>, std::vector<std::size_t>> unmatched;
    for (std::size_t i = before.size(); i-- > 0;) unmatched[before[i].key].push_back(i);
    std::vector<PixelRect> boxes;
    std::size_t lastMatched = 0;
    bool inOrder = true;
    for (const auto& drawn : now) {
        auto found = unmatched.find(drawn.key);
        if (found == unmatched.end() || found->second.empty() ||
            before[found->second.back()].sprite.lock() != drawn.sprite.lock()) {
            boxes.push_back(drawn.box);
            continue;
        }
        const std::size_t index = found->second.back();
        found->second.pop_back();
        inOrder = inOrder && index + 1 > lastMatched;
        lastMatched = index + 1;
    }
    if (!inOrder) return std::nullopt;
    for (const auto& [key, left] : unmatched)
        for (std::size_t i : left) boxes.push_back(before[i].box);
    return boxes;
}

// Pixels given one after another, copied over the row when all are opaque, else blended.
void DrawRun(std::uint8_t* row, const std::uint8_t* pixels, int width, bool opaque) {
    if (opaque) return static_cast<void>(std::memcpy(row, pixels, 4 * static_cast<std::size_t>(width)));
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = pixels + 4 * x;
        BlendOver(row + 4 * x, {p[0], p[1], p[2], p[3]});
    }
}

// Pixel x the texel columns[x] of the texel row.
void DrawPickedTexels(std::uint8_t* row, const std::uint8_t* texels, const int* columns, int width, bool opaque) {
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = texels + 4 * static_cast<std::size_t>(columns[x]);
        if (opaque)
            std::memcpy(row + 4 * x, p, 4);
        else
            BlendOver(row + 4 * x, {p[0], p[1], p[2], p[3]});
    }
}

}  // namespace

std::vector<SoftwareRenderer::DrawnImage> SoftwareRenderer::DrawnImagesOf(
    const std::vector<std::pair<const UiImage*, Rect>>& placed, const Camera* camera, int width, int height) const {
    std::vector<DrawnImage> drawn;
    for (auto [image, r] : placed) {
        const std::optional<PixelRect> box = ImageBox(*image, r, width, height);
        Color tint = image->color;
        if (image->backgroundTint && camera) {
            tint.r = camera->backgroundColor.r;
            tint.g = camera->backgroundColor.g;
            tint.b = camera->backgroundColor.b;
        }
        // A clear colour draws nothing.
        if (!box || (!image->sprite && ToByte(tint.a) == 0)) continue;
        DrawnImage& d = drawn.emplace_back(DrawnImage{image, r, tint, *box, {}, image->sprite});
        KeyWriter out(d.key);
        out << r << tint << box->left << box->right << box->bottom << box->top;
        WriteTextureKey(out, image->sprite);
        if (image->sprite) out << image->sprite->filterMode << image->sprite->clamp;
    }
    return drawn;
}

SoftwareRenderer::ScaledImage& SoftwareRenderer::ScaledFor(const DrawnImage& drawn) {
    const UiImage& image = *drawn.image;
    auto [entry, made] = images.try_emplace(drawn.key);
    ScaledImage& scaled = entry->second;
    scaled.lastFrame = frame;
    if (!made && scaled.sprite.lock() == image.sprite) return scaled;
    imageBytes -= scaled.pixels.size() * sizeof(PixelColor);
    scaled.sprite = image.sprite;
    scaled.x0 = drawn.box.left;
    scaled.y0 = drawn.box.bottom;
    scaled.width = drawn.box.right - drawn.box.left;
    scaled.height = drawn.box.top - drawn.box.bottom;
    auto texels = IsWhite(drawn.tint)
                      ? OneTexelEach(scaled.x0, scaled.y0, scaled.width, scaled.height, *image.sprite, drawn.rect)
                      : std::nullopt;
    scaled.direct = texels.has_value();
    if (texels) {
        scaled.pixels = {};
        std::tie(scaled.columns, scaled.rows) = std::move(*texels);
        scaled.consecutive = Consecutive(scaled.columns);
        scaled.opaque = OpaqueTexels(*image.sprite, scaled.columns, scaled.rows, scaled.consecutive);
    } else {
        scaled.columns = {};
        scaled.rows = {};
        scaled.pixels.resize(static_cast<std::size_t>(scaled.width) * scaled.height);
        ScaleInto(scaled.pixels.data(), scaled.x0, scaled.y0, scaled.width, scaled.height, *image.sprite, drawn.rect,
                  drawn.tint);
        scaled.opaque = std::all_of(scaled.pixels.begin(), scaled.pixels.end(), [](PixelColor p) { return p.a == 255; });
    }
    imageBytes += scaled.pixels.size() * sizeof(PixelColor);
    return scaled;
}

void SoftwareRenderer::DrawImage(Texture& target, const DrawnImage& drawn, const PixelRect& clip) {
    const PixelRect box = drawn.box.ClippedTo(clip);
    if (box.Empty()) return;
    const Color& tint = drawn.tint;
    // A plain colour keeps no copy: one colour blends the same into every pixel.
    if (!drawn.image->sprite)
        return Paint(target, box, {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)});
    const ScaledImage& scaled = ScaledFor(drawn);
    const Texture& sprite = *drawn.image->sprite;
    std::uint8_t* out = target.MutableBytes().data();
    const int width = box.right - box.left, dx = box.left - scaled.x0;
    for (int y = box.bottom - scaled.y0; y < box.top - scaled.y0; ++y) {
        std::uint8_t* row = out + 4 * (static_cast<std::size_t>(y + scaled.y0) * target.Width() + box.left);
        if (scaled.direct && !scaled.consecutive)
            DrawPickedTexels(row, sprite.Row(scaled.rows[y]), scaled.columns.data() + dx, width, scaled.opaque);
        else
            DrawRun(row, RunOf(scaled, sprite, y, dx), width, scaled.opaque);
    }
}

// Row y of the scaled picture from its column dx, where its pixels lie one after another.
const std::uint8_t* SoftwareRenderer::RunOf(const ScaledImage& scaled, const Texture& sprite, int y, int dx) {
    static_assert(sizeof(PixelColor) == 4, "a scaled row is copied as frame bytes");
    if (scaled.direct) return sprite.Row(scaled.rows[y]) + 4 * static_cast<std::size_t>(scaled.columns[dx]);
    return reinterpret_cast<const std::uint8_t*>(&scaled.pixels[static_cast<std::size_t>(y) * scaled.width + dx]);
}

SoftwareRenderer::MeshLayer& SoftwareRenderer::LayerFor(const std::vector<std::uint8_t>& key, int width, int height,
                                                        bool& made) {
    auto layer = std::find_if(meshLayers.begin(), meshLayers.end(), [&](const MeshLayer& kept) {
        return kept.key == key && kept.pixels->Width() == width && kept.pixels->Height() == height;
    });
    made = layer == meshLayers.end();
    if (!made) return *layer;
    if (meshLayers.size() < kMeshLayers)
        layer = meshLayers.emplace(meshLayers.end());
    else
        layer = std::min_element(meshLayers.begin(), meshLayers.end(),
                                 [](const MeshLayer& a, const MeshLayer& b) { return a.lastFrame < b.lastFrame; });
    layer->key = key;
    if (!layer->pixels || layer->pixels->Width() != width || layer->pixels->Height() != height)
        layer->pixels = std::make_unique<Texture>(width, height);
    layer->drawn.clear();
    return *layer;
}

PixelRect SoftwareRenderer::UpdateMeshLayer(int width, int height, const std::vector<const MeshView*>& renderers,
                                            const Camera* camera) {
    const Color bg = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    background = {ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255};
    const PixelRect whole = PixelRect::Whole(width, height);
    std::vector<std::uint8_t> key;
    MeshLayerKey(key, renderers, camera, width, height);
    const bool sameAsShown = key == shownLayerKey;
    shownLayerKey = key;
    // Without meshes the layer is the background colour alone: nothing worth keeping.
    shownLayer = nullptr;
    if (renderers.empty()) return sameAsShown ? PixelRect{} : whole;
    bool made = false;
    MeshLayer& layer = LayerFor(key, width, height, made);
    PixelRect dirty = made || fullRedraw ? whole : PixelRect{};
    layer.drawn.resize(renderers.size());
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        TexturePtr main = MainOf(*renderers[i]);
        DrawnTexture& drawn = layer.drawn[i];
        if (!main) {
            drawn = {};
            continue;
        }
        const bool same = drawn.texture.lock() == main;
        if (same && drawn.revision == main->Revision() && drawn.bytes.size() == main->Bytes().size()) continue;
        const std::optional<PixelRect> named = same ? NamedChange(*main, drawn.revision, drawn.bytes.size()) : std::nullopt;
        const std::optional<PixelRect> texels = named ? named : ChangedTexels(*main, std::span<const std::uint8_t>(drawn.bytes));
        if (texels && !texels->Empty())
            dirty = dirty.Including(ScreenBoxOf(*renderers[i], *camera, *texels, *main, width, height));
        drawn.texture = main;
        drawn.revision = main->Revision();
        if (named)
            CopyRows(drawn.bytes.data(), main->Bytes().data(), main->Width(), *named);
        else
            drawn.bytes.assign(main->Bytes().begin(), main->Bytes().end());
    }
    Fill(*layer.pixels, dirty, background);
    if (!dirty.Empty())
        for (const MeshView* r : renderers) DrawMesh(*layer.pixels, *r, *camera, dirty);
    layer.lastFrame = frame;
    shownLayer = &layer;
    return sameAsShown ? dirty : whole;
}

void SoftwareRenderer::Compose(Texture& target, const PixelRect& box, const std::vector<DrawnImage>& drawn) {
    if (shownLayer)
        CopyRows(target.MutableBytes().data(), shownLayer->pixels->Bytes().data(), target.Width(), box);
    else
        Fill(target, box, background);
    for (const DrawnImage& d : drawn) DrawImage(target, d, box);
}

bool SoftwareRenderer::ShowsLastFrame(const Texture& target) const {
    return !fullRedraw && &target == shownTarget && target.Revision() == shownRevision;
}

void SoftwareRenderer::Render(Texture& target, const std::vector<SceneObject*>& roots, const Camera* camera,
                              float uiScale) {
    const int w = target.Width(), h = target.Height();
    const FrameParts parts = PartsOf(roots, camera, target, uiScale);
    ++frame;
    FillTogether(PendingToDraw(parts, w, h));
    std::vector<DrawnImage> drawn = DrawnImagesOf(parts.images, camera, w, h);
    std::vector<PixelRect> boxes{UpdateMeshLayer(w, h, parts.renderers, camera)};
    const auto changes = ImageChanges(shownImages, drawn);
    if (changes && ShowsLastFrame(target))
        boxes.insert(boxes.end(), changes->begin(), changes->end());
    else
        boxes = {PixelRect::Whole(w, h)};
    boxes = Joined(std::move(boxes));
    for (const PixelRect& box : boxes) Compose(target, box, drawn);
    KeepScaledImages(drawn);
    shownImages = std::move(drawn);
    DropScaledImages();
    target.Apply(std::move(boxes));
    shownTarget = &target;
    shownRevision = target.Revision();
}

std::vector<TexturePtr> SoftwareRenderer::PicturesToDecode(const Texture& target,
                                                           const std::vector<SceneObject*>& roots,
                                                           const Camera* camera, float uiScale) const {
    return PendingToDraw(PartsOf(roots, camera, target, uiScale), target.Width(), target.Height());
}

// The scaled pictures of images on screen but not redrawn stay as much in use as those redrawn.
void SoftwareRenderer::KeepScaledImages(const std::vector<DrawnImage>& drawn) {
    for (const DrawnImage& d : drawn)
        if (auto entry = images.find(d.key); entry != images.end()) entry->second.lastFrame = frame;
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
