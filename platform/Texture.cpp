#include "platform/Texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace crayvelle {

Texture::Texture(int width_, int height_, TextureFormat format_, bool mipmaps_)
    : width(width_), height(height_), format(format_), mipmaps(mipmaps_),
      bytes(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {
    if (width_ < 1 || height_ < 1) throw std::invalid_argument("texture size must be at least 1 x 1");
    if (format == TextureFormat::RGB24)
        for (std::size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 255;
}

Texture::Texture(int width_, int height_, PixelSource source_)
    : width(width_), height(height_), format(TextureFormat::RGBA32), mipmaps(false), source(std::move(source_)) {
    if (width_ < 1 || height_ < 1) throw std::invalid_argument("texture size must be at least 1 x 1");
    if (!source) throw std::invalid_argument("a deferred texture needs a pixel source");
}

void Texture::TakeSource() const {
    PixelSource fill = std::move(source);
    source = nullptr;
    bytes.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    fill(bytes);
}

Color Texture::GetPixel(int x, int y) const { return Color::FromPixel(ReadPixel(x, y)); }

void Texture::WritePixel(int x, int y, PixelColor c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &MutableBytes()[4 * (static_cast<std::size_t>(y) * width + x)];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = format == TextureFormat::RGB24 ? 255 : c.a;
}

std::vector<PixelColor> Texture::ReadPixels() const {
    std::vector<PixelColor> colors(static_cast<std::size_t>(width) * height);
    const std::vector<std::uint8_t>& from = Pixels();
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = {from[4 * i], from[4 * i + 1], from[4 * i + 2], from[4 * i + 3]};
    return colors;
}

void Texture::WritePixels(std::span<const PixelColor> colors) {
    if (colors.size() != static_cast<std::size_t>(width) * height)
        throw std::invalid_argument("WritePixels: colour count does not match the texture size");
    Pixels();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        bytes[4 * i] = colors[i].r;
        bytes[4 * i + 1] = colors[i].g;
        bytes[4 * i + 2] = colors[i].b;
        bytes[4 * i + 3] = format == TextureFormat::RGB24 ? 255 : colors[i].a;
    }
}

void Texture::LoadRawTextureData(std::span<const std::uint8_t> data) {
    Pixels();
    if (data.size() != bytes.size())
        throw std::invalid_argument("LoadRawTextureData: byte count does not match the texture size");
    std::copy(data.begin(), data.end(), bytes.begin());
}

void Texture::Apply(bool) { ++revision; }

namespace {
float Wrap(float t) { return t - std::floor(t); }
int Clamped(int i, int size) { return i < 0 ? 0 : (i >= size ? size - 1 : i); }
int Wrapped(int i, int size) { return ((i % size) + size) % size; }
}  // namespace

SampleTap Texture::TapAlong(float t, int size) const {
    t = clamp ? std::clamp(t, 0.0f, 1.0f) : Wrap(t);
    if (filterMode == FilterMode::Point) {
        const int texel = Clamped(static_cast<int>(t * size), size);
        return {texel, texel, 0};
    }
    // Bilinear between the two texel centres around t, as a GPU samples, with an 8-bit
    // fixed-point weight.
    const float f = t * size - 0.5f;
    const float floored = std::floor(f);
    const int below = static_cast<int>(floored);
    const int weight = static_cast<int>((f - floored) * 256.0f + 0.5f);
    auto place = [&](int i) { return clamp ? Clamped(i, size) : Wrapped(i, size); };
    // All the weight on one texel is that texel, whichever side it lies.
    if (weight == 256) return {place(below + 1), place(below + 1), 0};
    return {place(below), place(below + 1), weight};
}

PixelColor Texture::Mix(const SampleTap& across, const SampleTap& up) const {
    const std::uint8_t* texels = Pixels().data();
    auto at = [&](int x, int y) { return texels + 4 * (static_cast<std::size_t>(y) * width + x); };
    if (across.weight == 0 && up.weight == 0) {
        const std::uint8_t* texel = at(across.first, up.first);
        return {texel[0], texel[1], texel[2], texel[3]};
    }
    const std::uint8_t *c00 = at(across.first, up.first), *c10 = at(across.second, up.first),
                       *c01 = at(across.first, up.second), *c11 = at(across.second, up.second);
    const int wx = across.weight, wy = up.weight;
    const int w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy), w01 = (256 - wx) * wy, w11 = wx * wy;
    auto mix = [&](int channel) {
        return static_cast<std::uint8_t>(
            (c00[channel] * w00 + c10[channel] * w10 + c01[channel] * w01 + c11[channel] * w11 + 32768) >> 16);
    };
    return {mix(0), mix(1), mix(2), mix(3)};
}

}  // namespace crayvelle
