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
                  const Material& material) {
    float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (area == 0) return;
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
            if (main && main->filterMode == FilterMode::Point && main->clamp)
                Blend(dst, main->GetPixel32(static_cast<int>(u * main->Width()), static_cast<int>(v * main->Height())));
            else if (main)
                Blend(dst, main->Sample(u, v));
            if (mask) Blend(dst, mask->Sample(u, v));
        }
    }
}

void DrawMesh(Texture& target, const MeshRenderer& renderer, const Camera& camera) {
    const Mesh& mesh = *renderer.mesh;
    if (!renderer.material || mesh.uv.size() != mesh.vertices.size()) return;
    Vector3 origin = renderer.gameObject->WorldPosition();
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

Rect FitAspect(Rect r, const Texture& sprite) {
    float aspect = static_cast<float>(sprite.Width()) / static_cast<float>(sprite.Height());
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

void DrawImage(Texture& target, const UiImage& image, Rect r) {
    if (image.sprite && image.preserveAspect) r = FitAspect(r, *image.sprite);
    if (r.width <= 0 || r.height <= 0) return;
    int w = target.Width(), h = target.Height();
    int x0 = std::max(0, static_cast<int>(std::lround(r.x)));
    int x1 = std::min(w, static_cast<int>(std::lround(r.x + r.width)));
    int y0 = std::max(0, static_cast<int>(std::lround(r.y)));
    int y1 = std::min(h, static_cast<int>(std::lround(r.y + r.height)));
    Color32 flat{ToByte(image.color.r), ToByte(image.color.g), ToByte(image.color.b), ToByte(image.color.a)};
    std::uint8_t* out = target.MutableBytes().data();
    for (int y = y0; y < y1; ++y) {
        float v = (y + 0.5f - r.y) / r.height;
        for (int x = x0; x < x1; ++x) {
            std::uint8_t* dst = out + 4 * (static_cast<std::size_t>(y) * w + x);
            if (!image.sprite) {
                Blend(dst, flat);
                continue;
            }
            float u = (x + 0.5f - r.x) / r.width;
            Blend(dst, Tint(image.sprite->Sample(u, v), image.color));
        }
    }
}

}  // namespace

void RenderFrame(Texture& target, const std::vector<SceneObject*>& roots, const Camera* camera, float uiScale) {
    Color bg = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    Color32 clear{ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255};
    auto bytes = target.MutableBytes();
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        bytes[i] = clear.r;
        bytes[i + 1] = clear.g;
        bytes[i + 2] = clear.b;
        bytes[i + 3] = 255;
    }
    std::vector<const MeshRenderer*> renderers;
    std::vector<const UiImage*> images;
    for (SceneObject* root : roots)
        root->VisitDepthFirst([&](SceneObject& o) {
            if (!o.IsLive()) return;
            if (auto* r = o.GetComponent<MeshRenderer>()) renderers.push_back(r);
            if (auto* i = o.GetComponent<UiImage>()) images.push_back(i);
        });
    if (camera) {
        std::stable_sort(renderers.begin(), renderers.end(),
                         [](const MeshRenderer* a, const MeshRenderer* b) { return a->sortingOrder < b->sortingOrder; });
        for (const MeshRenderer* r : renderers) DrawMesh(target, *r, *camera);
    }
    Vector2 size{static_cast<float>(target.Width()), static_cast<float>(target.Height())};
    for (const UiImage* image : images)
        if (const auto* rect = image->gameObject->GetComponent<RectTransform>())
            DrawImage(target, *image, rect->DrawnRect(size, uiScale));
    target.Apply(false);
}

}  // namespace crayvelle
