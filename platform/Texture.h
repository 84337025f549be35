#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "platform/PixelColor.h"
#include "platform/PixelMemory.h"
#include "platform/PixelRect.h"
#include "platform/Color.h"

namespace crayvelle {

enum class TextureFormat { RGBA32, RGB24 };
enum class FilterMode { Point, Bilinear };

// Where a texture coordinate falls along one axis: the two texels to blend and the weight
// (0 to 256) of the second.
struct SampleTap {
    int first = 0;
    int second = 0;
    int weight = 0;
};

// Gives a texture's first pixels: width × height × 4 bytes, RGBA32, rows bottom to top.
using PixelSource = std::function<TextureBytes()>;

// A texture with its pixels held in main memory, rows bottom to top, RGBA32 bytes.
// RGB24 textures keep alpha at 255. Rendering samples these bytes directly.
class Texture {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);
    // Its pixels come from source when something first reads or writes them, so an image
    // a screen names but never shows costs no decoding.
    Texture(int width, int height, PixelSource source);

    int Width() const { return width; }
    int Height() const { return height; }
    TextureFormat Format() const { return format; }
    bool HasMipmaps() const { return mipmaps; }

    FilterMode filterMode = FilterMode::Bilinear;
    bool clamp = true;

    Color GetPixel(int x, int y) const;
    // Coordinates are clamped to the texture.
    PixelColor ReadPixel(int x, int y) const {
        x = x < 0 ? 0 : (x >= width ? width - 1 : x);
        y = y < 0 ? 0 : (y >= height ? height - 1 : y);
        const std::uint8_t* p = &Pixels()[4 * (static_cast<std::size_t>(y) * width + x)];
        return {p[0], p[1], p[2], p[3]};
    }
    void WritePixel(int x, int y, PixelColor c);
    std::vector<PixelColor> ReadPixels() const;
    void WritePixels(std::span<const PixelColor> colors);
    // Whole-buffer raw upload; the size must match width × height × 4.
    void LoadRawTextureData(std::span<const std::uint8_t> bytes);
    // Makes written pixels visible to rendering; mipmaps are not kept, so the flag only records intent.
    void Apply(bool updateMipmaps = true);
    // The same, where the texels written since the last Apply all lie in these boxes, so a
    // user of the texture can refresh only them.
    void Apply(std::vector<PixelRect> changed);
    // The boxes the last Apply named; nothing when it named none, and all may have changed.
    const std::optional<std::vector<PixelRect>>& LastChanged() const { return lastChanged; }

    // Its pixels are still to come from its source.
    bool Pending() const { return deferred && !deferred->filled.load(std::memory_order_acquire); }
    std::span<const std::uint8_t> Bytes() const { return Pixels(); }
    std::span<std::uint8_t> MutableBytes() {
        Pixels();
        return bytes;
    }
    // Bumped by every Apply so a renderer can tell a changed texture.
    std::uint64_t Revision() const { return revision; }

    // Samples at texture coordinate (u, v) with this texture's filter and wrap mode.
    PixelColor Sample(float u, float v) const { return Mix(TapAcross(u), TapUp(v)); }
    // The taps of a coordinate along the width and along the height, so a picture scaled into
    // a rectangle works them out once per column and once per row.
    SampleTap TapAcross(float u) const { return TapAlong(u, width); }
    SampleTap TapUp(float v) const { return TapAlong(v, height); }
    PixelColor Mix(const SampleTap& across, const SampleTap& up) const {
        // Pixels once: a mesh samples every pixel it covers.
        const std::uint8_t* texels = Pixels().data();
        auto row = [&](int y) { return texels + 4 * static_cast<std::size_t>(y) * width; };
        return MixRows(row(up.first), row(up.second), across, up.weight);
    }
    // The first texel of row y.
    const std::uint8_t* Row(int y) const { return Pixels().data() + 4 * static_cast<std::size_t>(y) * width; }
    // Mix with the rows of an up tap at hand, so a picture scaled row by row finds them once.
    static PixelColor MixRows(const std::uint8_t* low, const std::uint8_t* high, const SampleTap& across,
                              int upWeight) {
        const std::uint8_t *c00 = low + 4 * across.first, *c10 = low + 4 * across.second,
                           *c01 = high + 4 * across.first, *c11 = high + 4 * across.second;
        if (across.weight == 0 && upWeight == 0) return {c00[0], c00[1], c00[2], c00[3]};
        const int wx = across.weight, wy = upWeight;
        const int w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy), w01 = (256 - wx) * wy, w11 = wx * wy;
        auto mix = [&](int channel) {
            return static_cast<std::uint8_t>(
                (c00[channel] * w00 + c10[channel] * w10 + c01[channel] * w01 + c11[channel] * w11 + 32768) >> 16);
        };
        return {mix(0), mix(1), mix(2), mix(3)};
    }

private:
    friend void FillTogether(const std::vector<std::shared_ptr<Texture>>& textures);
    const TextureBytes& Pixels() const {
        if (Pending()) Fill();
        return bytes;
    }
    // Runs the source, or waits while another thread runs it.
    void Fill() const;
    SampleTap TapAlong(float t, int size) const;

    // Pixels still to come. A thread may fill them while others read: `filled` tells them
    // when the bytes are whole, `lock` keeps the source to one thread.
    struct Deferred {
        std::mutex lock;
        PixelSource source;
        std::atomic<bool> filled{false};
    };

    int width;
    int height;
    TextureFormat format;
    bool mipmaps;
    // Filled from the source on first use, under const reads.
    mutable TextureBytes bytes;
    std::unique_ptr<Deferred> deferred;
    std::uint64_t revision = 0;
    std::optional<std::vector<PixelRect>> lastChanged;
};

using TexturePtr = std::shared_ptr<Texture>;

// Fills the pending textures among these, several at once where threads can be started (not
// in the browser build), and returns when all are filled. Their sources run on other threads,
// so they must share nothing unguarded.
void FillTogether(const std::vector<TexturePtr>& textures);

// Fills the pending textures among these on a thread of its own while the caller goes on; one
// used before its turn is filled by its user, or waited for if already begun. Where no thread
// can start, it leaves them to their users. Waits for the thread when destroyed.
class FillAhead {
public:
    explicit FillAhead(std::vector<TexturePtr> textures);
    ~FillAhead();
    FillAhead(const FillAhead&) = delete;
    FillAhead& operator=(const FillAhead&) = delete;

private:
    std::thread worker;
};

}  // namespace crayvelle
