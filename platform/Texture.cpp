/*
 * Stores a texture's pixels, fills deferred ones on demand or on helper threads, and turns texture
 * coordinates into texel taps. A deferred texture has no bytes until its first access calls Fill,
 * which runs the source under a lock and then raises an atomic flag for readers on other threads.
 * FillTogether and FillAhead run the same Fill early. Writes change the bytes at once, but the
 * revision moves only with Apply, so callers write first and apply afterwards.
 */
#include "platform/Texture.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

namespace crayvelle {

Texture::Texture(int width_, int height_, TextureFormat format_, bool mipmaps_)
    : width(width_), height(height_), format(format_), mipmaps(mipmaps_),
      bytes(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {
    if (width_ < 1 || height_ < 1) throw std::invalid_argument("texture size must be at least 1 x 1");
    // The bytes start at zero, which is transparent black; a format without alpha has to start
    // opaque.
    if (format == TextureFormat::RGB24)
        for (std::size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 255;
}

Texture::Texture(int width_, int height_, PixelSource source_)
    : width(width_), height(height_), format(TextureFormat::RGBA32), mipmaps(false),
      deferred(std::make_unique<Deferred>()) {
    if (width_ < 1 || height_ < 1) throw std::invalid_argument("texture size must be at least 1 x 1");
    if (!source_) throw std::invalid_argument("a deferred texture needs a pixel source");
    deferred->source = std::move(source_);
}

// Called when Pending was true, yet another thread may have finished during the wait for the lock,
// hence the second look at the flag. The source must not touch its own texture, as the lock is
// already held.
void Texture::Fill() const {
    std::lock_guard<std::mutex> hold(deferred->lock);
    if (deferred->filled.load(std::memory_order_relaxed)) return;
    TextureBytes given = deferred->source();
    // Throwing here, or in the source, leaves the texture pending with its source, so the next
    // access tries again.
    if (given.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::logic_error("a pixel source gave " + std::to_string(given.size()) + " bytes for a " +
                               std::to_string(width) + " x " + std::to_string(height) + " texture");
    bytes = std::move(given);
    // Frees what the source captured. The flag comes after the bytes: its release pairs with the
    // acquire in Pending, so a reader that sees it set also sees whole pixels.
    deferred->source = nullptr;
    deferred->filled.store(true, std::memory_order_release);
}

void FillTogether(const std::vector<TexturePtr>& textures) {
    // A texture listed twice is taken once; a second thread would just wait on its lock.
    std::vector<const Texture*> pending;
    for (const TexturePtr& texture : textures)
        if (texture->Pending() && std::find(pending.begin(), pending.end(), texture.get()) == pending.end())
            pending.push_back(texture.get());
    // One slot for each texture, sized before the threads start, so they can write without a lock.
    std::vector<std::exception_ptr> failures(pending.size());
    auto fill = [&](std::size_t i) {
        // An exception leaving a helper thread, or leaving this function before the joins, would
        // end the program.
        try {
            pending[i]->Fill();
        } catch (...) {
            failures[i] = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    // The first is filled here while the others are filled beside it.
    for (std::size_t i = 1; i < pending.size(); ++i) {
        try {
            helpers.emplace_back(fill, i);
        } catch (const std::system_error&) {
            break;  // No more threads: the rest are filled below, one after another.
        }
    }
    // Helper n fills texture n + 1. With five pending and only two helpers started, 3 and 4 are
    // filled here, then 0.
    for (std::size_t i = helpers.size() + 1; i < pending.size(); ++i) fill(i);
    if (!pending.empty()) fill(0);
    // All helpers are joined before the first failure in list order is thrown; textures that did
    // fill stay filled.
    for (std::thread& helper : helpers) helper.join();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

FillAhead::FillAhead(std::vector<TexturePtr> textures) {
    try {
        // The thread owns its copy of the pointers, so the textures outlive the caller's own
        // references while it works.
        worker = std::thread([textures = std::move(textures)] {
            try {
                FillTogether(textures);
            } catch (...) {
                // A source that fails stays pending: its user meets the failure when filling it.
            }
        });
    } catch (const std::system_error&) {
        // No thread can start (the browser build): the pictures are left to their users.
    }
}

FillAhead::~FillAhead() {
    if (worker.joinable()) worker.join();
}

Color Texture::GetPixel(int x, int y) const { return Color::FromPixel(ReadPixel(x, y)); }

// A write outside the texture is dropped, whereas ReadPixel clamps to the edge.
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
    const TextureBytes& from = Pixels();
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = {from[4 * i], from[4 * i + 1], from[4 * i + 2], from[4 * i + 3]};
    return colors;
}

void Texture::WritePixels(std::span<const PixelColor> colors) {
    if (colors.size() != static_cast<std::size_t>(width) * height)
        throw std::invalid_argument("WritePixels: colour count does not match the texture size");
    // Called for its effect: a pending texture has no bytes to write into yet, and a later fill
    // would replace these colours.
    Pixels();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        bytes[4 * i] = colors[i].r;
        bytes[4 * i + 1] = colors[i].g;
        bytes[4 * i + 2] = colors[i].b;
        bytes[4 * i + 3] = format == TextureFormat::RGB24 ? 255 : colors[i].a;
    }
}

void Texture::LoadRawTextureData(std::span<const std::uint8_t> data) {
    if (data.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::invalid_argument("LoadRawTextureData: byte count does not match the texture size");
    // Every byte is replaced, so pixels still to come need not be decoded first; a fill
    // already begun elsewhere is waited for, so it cannot land over these.
    if (deferred) {
        std::lock_guard<std::mutex> hold(deferred->lock);
        deferred->source = nullptr;
        deferred->filled.store(true, std::memory_order_release);
    }
    bytes.assign(data.begin(), data.end());
}

void Texture::Apply(bool) {
    ++revision;
    lastChanged.reset();
}

// Replaces the earlier boxes instead of adding to them, so they describe the step from the
// previous revision to this one only.
void Texture::Apply(std::vector<PixelRect> changed) {
    ++revision;
    lastChanged = std::move(changed);
}

namespace {
float Wrap(float t) { return t - std::floor(t); }
int Clamped(int i, int size) { return i < 0 ? 0 : (i >= size ? size - 1 : i); }
// The remainder keeps the sign of i, so size is added: -1 of 4 becomes 3.
int Wrapped(int i, int size) { return ((i % size) + size) % size; }
}  // namespace

SampleTap Texture::TapAlong(float t, int size) const {
    t = clamp ? std::clamp(t, 0.0f, 1.0f) : Wrap(t);
    if (filterMode == FilterMode::Point) {
        // t = 1 would give size itself, one past the end, so it is held to the last texel.
        const int texel = Clamped(static_cast<int>(t * size), size);
        return {texel, texel, 0};
    }
    // Bilinear between the two texel centres around t, as a GPU samples, with an 8-bit
    // fixed-point weight.
    const float f = t * size - 0.5f;
    // Floor, not truncation, because f is negative before the first centre: t = 0.05 over 4 texels
    // gives f = -0.3, texel -1 and weight 179. Clamping makes that texel 0, wrapping makes it 3.
    const float floored = std::floor(f);
    const int below = static_cast<int>(floored);
    // Rounding can reach 256, as a fraction of 0.999 does.
    const int weight = static_cast<int>((f - floored) * 256.0f + 0.5f);
    auto place = [&](int i) { return clamp ? Clamped(i, size) : Wrapped(i, size); };
    // All the weight on one texel is that texel, whichever side it lies.
    if (weight == 256) return {place(below + 1), place(below + 1), 0};
    return {place(below), place(below + 1), weight};
}

}  // namespace crayvelle
