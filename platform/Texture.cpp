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

Color Texture::GetPixel(int x, int y) const { return Color::FromPixel(ReadPixel(x, y)); }

void Texture::WritePixel(int x, int y, PixelColor c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &bytes[4 * (static_cast<std::size_t>(y) * width + x)];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = format == TextureFormat::RGB24 ? 255 : c.a;
}

std::vector<PixelColor> Texture::ReadPixels() const {
    std::vector<PixelColor> colors(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = {bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2], bytes[4 * i + 3]};
    return colors;
}

void Texture::WritePixels(std::span<const PixelColor> colors) {
    if (colors.size() != static_cast<std::size_t>(width) * height)
        throw std::invalid_argument("WritePixels: colour count does not match the texture size");
    for (std::size_t i = 0; i < colors.size(); ++i) {
        bytes[4 * i] = colors[i].r;
        bytes[4 * i + 1] = colors[i].g;
        bytes[4 * i + 2] = colors[i].b;
        bytes[4 * i + 3] = format == TextureFormat::RGB24 ? 255 : colors[i].a;
    }
}

void Texture::LoadRawTextureData(std::span<const std::uint8_t> data) {
    if (data.size() != bytes.size())
        throw std::invalid_argument("LoadRawTextureData: byte count does not match the texture size");
    std::copy(data.begin(), data.end(), bytes.begin());
}

void Texture::Apply(bool) { ++revision; }

namespace {
float Wrap(float t) { return t - std::floor(t); }
}  // namespace

PixelColor Texture::Sample(float u, float v) const {
    if (clamp) {
        u = std::clamp(u, 0.0f, 1.0f);
        v = std::clamp(v, 0.0f, 1.0f);
    } else {
        u = Wrap(u);
        v = Wrap(v);
    }
    if (filterMode == FilterMode::Point)
        return ReadPixel(static_cast<int>(u * width), static_cast<int>(v * height));
    // Bilinear between the four texel centres around (u, v), as a GPU samples, with
    // 8-bit fixed-point weights.
    float fx = u * width - 0.5f;
    float fy = v * height - 0.5f;
    float flx = std::floor(fx), fly = std::floor(fy);
    int x0 = static_cast<int>(flx);
    int y0 = static_cast<int>(fly);
    int wx = static_cast<int>((fx - flx) * 256.0f + 0.5f);
    int wy = static_cast<int>((fy - fly) * 256.0f + 0.5f);
    auto at = [&](int x, int y) {
        if (!clamp) {
            x = ((x % width) + width) % width;
            y = ((y % height) + height) % height;
        }
        return ReadPixel(x, y);
    };
    PixelColor c00 = at(x0, y0), c10 = at(x0 + 1, y0), c01 = at(x0, y0 + 1), c11 = at(x0 + 1, y0 + 1);
    int w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy), w01 = (256 - wx) * wy, w11 = wx * wy;
    auto mix = [&](int a, int b, int c, int d) {
        return static_cast<std::uint8_t>((a * w00 + b * w10 + c * w01 + d * w11 + 32768) >> 16);
    };
    return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
            mix(c00.a, c10.a, c01.a, c11.a)};
}

}  // namespace crayvelle
