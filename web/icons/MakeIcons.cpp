// Makes the page's home-screen icons from the app's magic-brush picture: the picture on a
// rounded tile of the page's theme colour, and a full-bleed tile for masks that crop it.
//   make_icons <picture.png> <output folder>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Rows follow one another without padding, four floats a pixel, top row first as stb_image loads
// them.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<float> rgba;  // 0 to 1, not premultiplied
};

// On the same 0 to 1 scale as Image, so that Write can mix the two directly.
constexpr float kTile[3] = {0x4a / 255.0f, 0x90 / 255.0f, 0xd9 / 255.0f};

// Blends the four pixels around (x, y) by distance, where whole coordinates are pixel centres. At
// x = 2.25 the left pixel counts 0.75 and the right 0.25. Clamping keeps every index inside the
// picture, which must not be empty.
float Sample(const Image& image, float x, float y, int channel) {
    x = std::clamp(x, 0.0f, image.width - 1.0f);
    y = std::clamp(y, 0.0f, image.height - 1.0f);
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, image.width - 1), y1 = std::min(y0 + 1, image.height - 1);
    const float fx = x - x0, fy = y - y0;
    auto at = [&](int px, int py) {
        return image.rgba[(static_cast<std::size_t>(py) * image.width + px) * 4 + channel];
    };
    const float top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
    const float bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
    return top * (1 - fy) + bottom * fy;
}

// Whether (x, y) lies on a tile of the given size with corners rounded by radius.
bool OnTile(float x, float y, int size, float radius) {
    // Clamping moves a point in a corner square to the centre of that corner's circle and leaves
    // one in the middle unchanged, at distance 0. A radius of 0 therefore keeps every pixel of the
    // tile. The radius must not exceed half the size, or the clamp bounds would cross.
    const float cx = std::clamp(x, radius, size - radius);
    const float cy = std::clamp(y, radius, size - radius);
    return std::hypot(x - cx, y - cy) <= radius;
}

bool Write(const Image& picture, int size, float pictureShare, float cornerShare, const std::string& file) {
    // Starts as zeros, so the pixels skipped outside the rounded corners stay fully transparent.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * size * 4);
    const float pictureSize = size * pictureShare;
    const float offset = (size - pictureSize) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = &out[(static_cast<std::size_t>(y) * size + x) * 4];
            if (!OnTile(x + 0.5f, y + 0.5f, size, size * cornerShare)) continue;
            // Maps the centre of an output pixel into the picture; the final 0.5 is taken off
            // because Sample puts pixel centres at whole numbers. At size 192 and share 0.8 the
            // picture is 153.6 wide and starts at 19.2.
            const float u = (x + 0.5f - offset) / pictureSize * picture.width - 0.5f;
            const float v = (y + 0.5f - offset) / pictureSize * picture.height - 0.5f;
            // Reaches half a source pixel past each edge, where Sample repeats the edge pixels.
            const bool inside = u > -1 && v > -1 && u < picture.width && v < picture.height;
            const float alpha = inside ? Sample(picture, u, v, 3) : 0;
            for (int c = 0; c < 3; ++c) {
                const float colour = inside ? Sample(picture, u, v, c) : 0;
                // The picture's colour is not premultiplied, so it is weighted by alpha here.
                // Alpha 0 leaves the plain tile colour, which also covers the area around the
                // picture.
                p[c] = static_cast<std::uint8_t>(std::lround((colour * alpha + kTile[c] * (1 - alpha)) * 255));
            }
            p[3] = 255;
        }
    return stbi_write_png(file.c_str(), size, size, 4, out.data(), size * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_icons <picture.png> <output folder>\n";
        return 2;
    }
    int width = 0, height = 0, channels = 0;
    // The 4 asks for RGBA whatever the file holds, so the buffer has four bytes a pixel even when
    // channels is 3.
    stbi_uc* pixels = stbi_load(argv[1], &width, &height, &channels, 4);
    if (!pixels) {
        std::cerr << "make_icons: cannot read " << argv[1] << ": " << stbi_failure_reason() << "\n";
        return 1;
    }
    Image picture{width, height, std::vector<float>(pixels, pixels + static_cast<std::size_t>(width) * height * 4)};
    stbi_image_free(pixels);
    for (float& value : picture.rgba) value /= 255.0f;
    const std::string folder = argv[2];
    // Stops at the first icon that fails, leaving those already written in place. The folder must
    // exist, as it is not created here. The maskable icon has square corners and a smaller
    // picture, which leaves a wider margin for cropping.
    const bool written = Write(picture, 192, 0.8f, 0.2f, folder + "/icon-192.png") &&
                         Write(picture, 512, 0.8f, 0.2f, folder + "/icon-512.png") &&
                         Write(picture, 512, 0.6f, 0.0f, folder + "/icon-512-maskable.png");
    if (!written) {
        std::cerr << "make_icons: cannot write the icons in " << folder << "\n";
        return 1;
    }
    return 0;
}
