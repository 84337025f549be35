#include <algorithm>
#include <bit>
#include <lz4.h>

#include "canvas/PaintLog.h"

namespace crayvelle {

namespace {

constexpr std::uint8_t kMagic[] = {'C', 'V', 'L', 1};
constexpr std::uint64_t kLargestLog = 256u << 20;
enum Tag : std::uint8_t { kVisit = 1, kStartFrom, kChoices, kRunStart, kFrame, kAct, kEnd };

std::uint64_t ZigZag(std::int64_t v) { return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63); }
std::int64_t UnZigZag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

// Floats go as the difference of their bits from the same field's last value, which is small
// for a pointer that moves a little and a clock that ticks evenly.
struct FloatTrack {
    std::int64_t last = 0;
    std::int64_t step = 0;
};

class Writer {
public:
    Bytes out{std::begin(kMagic), std::end(kMagic)};
    FloatTrack time, x, y, sx, sy;

    void Varint(std::uint64_t v) {
        for (; v >= 0x80; v >>= 7) out.push_back(static_cast<std::uint8_t>(v | 0x80));
        out.push_back(static_cast<std::uint8_t>(v));
    }
    void Signed(std::int64_t v) { Varint(ZigZag(v)); }
    void Float(float f, FloatTrack& track) {
        const std::int64_t bits = std::bit_cast<std::int32_t>(f);
        Signed(bits - track.last);
        track.last = bits;
    }
    // The clock ticks evenly, so its float bits go as the change of their step.
    void Clock(float f, FloatTrack& track) {
        const std::int64_t bits = std::bit_cast<std::int32_t>(f);
        Signed(bits - track.last - track.step);
        track.step = bits - track.last;
        track.last = bits;
    }
    void Plain(float f) { Varint(std::bit_cast<std::uint32_t>(f)); }
    void Color(PixelColor c) { out.insert(out.end(), {c.r, c.g, c.b, c.a}); }

    void operator()(const PaintVisit& v) {
        out.push_back(kVisit);
        Signed(v.maskTexIndex);
        Varint(static_cast<std::uint64_t>(v.width));
        Varint(static_cast<std::uint64_t>(v.height));
    }
    void operator()(const PaintStartFrom& s) {
        out.push_back(kStartFrom);
        Varint(s.pixels.size());
        out.insert(out.end(), s.pixels.begin(), s.pixels.end());
    }
    void operator()(const PaintChoices& c) {
        out.push_back(kChoices);
        Varint(static_cast<std::uint64_t>(c.drawMode));
        Color(c.color);
        Varint(static_cast<std::uint64_t>(c.brushSize));
        out.push_back(static_cast<std::uint8_t>(c.useLockArea | (c.paintBucketMode << 1)));
        Varint(static_cast<std::uint64_t>(c.stickerSet));
        Varint(static_cast<std::uint64_t>(c.sticker));
        Varint(static_cast<std::uint64_t>(c.pattern));
    }
    void operator()(const PaintRunStart& r) {
        out.push_back(kRunStart);
        out.push_back(r.random ? 1 : 0);
        if (r.random)
            for (std::uint64_t word : *r.random) Varint(word);
        Plain(r.magicTime);
        Color(r.magicColor);
        Plain(r.pixelUV.x);
        Plain(r.pixelUV.y);
        out.push_back(r.wentOutside ? 1 : 0);
        Plain(r.sprayPosition.x);
        Plain(r.sprayPosition.y);
    }
    void operator()(const PaintFrame& f) {
        const CanvasPointer& p = f.pointer;
        out.push_back(kFrame);
        const bool screen = p.screen != Vector2{};
        out.push_back(static_cast<std::uint8_t>(p.pressed | (p.down << 1) | (p.released << 2) |
                                                (p.sample.has_value() << 3) | (screen << 4)));
        Clock(f.time, time);
        if (p.sample) {
            Float(p.sample->x, x);
            Float(p.sample->y, y);
        }
        if (!screen) return;
        Float(p.screen.x, sx);
        Float(p.screen.y, sy);
    }
    void operator()(PaintAct a) {
        out.push_back(kAct);
        out.push_back(static_cast<std::uint8_t>(a));
    }
};

// Every read checks what is left, so a cut or altered log ends in nothing rather than garbage.
class Reader {
public:
    explicit Reader(const Bytes& bytes) : in(bytes) {}
    const Bytes& in;
    std::size_t at = sizeof kMagic;
    bool bad = false;
    FloatTrack time, x, y, sx, sy;

    bool More() const { return !bad && at < in.size(); }
    std::uint8_t Byte() {
        if (at >= in.size()) return Fail();
        return in[at++];
    }
    std::uint8_t Fail() {
        bad = true;
        return 0;
    }
    std::uint64_t Varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64 && !bad; shift += 7) {
            const std::uint8_t b = Byte();
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        return Fail();
    }
    std::int32_t Int() { return static_cast<std::int32_t>(Varint()); }
    float Float(FloatTrack& track) {
        track.last += UnZigZag(Varint());
        return std::bit_cast<float>(static_cast<std::int32_t>(track.last));
    }
    float Clock(FloatTrack& track) {
        track.step += UnZigZag(Varint());
        track.last += track.step;
        return std::bit_cast<float>(static_cast<std::int32_t>(track.last));
    }
    float Plain() { return std::bit_cast<float>(static_cast<std::uint32_t>(Varint())); }
    PixelColor Color() { return {Byte(), Byte(), Byte(), Byte()}; }

    PaintVisit Visit() { return {static_cast<std::int32_t>(UnZigZag(Varint())), Int(), Int()}; }
    PaintStartFrom StartFrom() {
        const std::uint64_t size = Varint();
        if (size > in.size() - at) {
            Fail();
            return {};
        }
        PaintStartFrom start{Bytes(in.begin() + static_cast<std::ptrdiff_t>(at), in.begin() + static_cast<std::ptrdiff_t>(at + size))};
        at += size;
        return start;
    }
    PaintChoices Choices() {
        PaintChoices c;
        c.drawMode = static_cast<DrawMode>(Varint());
        if (static_cast<int>(c.drawMode) >= kDrawModeCount) Fail();
        c.color = Color();
        c.brushSize = Int();
        const std::uint8_t flags = Byte();
        c.useLockArea = flags & 1;
        c.paintBucketMode = flags & 2;
        c.stickerSet = Int();
        c.sticker = Int();
        c.pattern = Int();
        return c;
    }
    PaintRunStart RunStart() {
        PaintRunStart r;
        if (Byte() == 1) {
            RandomSource::State state{};
            for (std::uint64_t& word : state) word = Varint();
            r.random = state;
        }
        r.magicTime = Plain();
        r.magicColor = Color();
        r.pixelUV = {Plain(), Plain()};
        r.wentOutside = Byte() == 1;
        r.sprayPosition = {Plain(), Plain()};
        return r;
    }
    PaintFrame Frame() {
        PaintFrame f;
        const std::uint8_t flags = Byte();
        f.pointer.pressed = flags & 1;
        f.pointer.down = flags & 2;
        f.pointer.released = flags & 4;
        f.time = Clock(time);
        if (flags & 8) {
            const float sampleX = Float(x);
            f.pointer.sample = Vector2{sampleX, Float(y)};
        }
        if (!(flags & 16)) return f;
        const float screenX = Float(sx);
        f.pointer.screen = {screenX, Float(sy)};
        return f;
    }
    PaintAct Act() {
        const std::uint8_t a = Byte();
        if (a > static_cast<std::uint8_t>(PaintAct::Clear)) Fail();
        return static_cast<PaintAct>(a);
    }
    std::optional<PaintEvent> Event(std::uint8_t tag) {
        switch (tag) {
            case kVisit: return Visit();
            case kStartFrom: return StartFrom();
            case kChoices: return Choices();
            case kRunStart: return RunStart();
            case kFrame: return Frame();
            case kAct: return Act();
            default: Fail(); return std::nullopt;
        }
    }
};

Bytes Compress(const Bytes& raw) {
    Writer header;
    header.out.clear();
    header.Varint(raw.size());
    Bytes packed = std::move(header.out);
    const std::size_t start = packed.size();
    packed.resize(start + static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(raw.size()))));
    const int size = LZ4_compress_default(reinterpret_cast<const char*>(raw.data()), reinterpret_cast<char*>(packed.data() + start),
                                          static_cast<int>(raw.size()), static_cast<int>(packed.size() - start));
    packed.resize(start + static_cast<std::size_t>(size));
    return packed;
}

std::optional<Bytes> Decompress(const Bytes& packed) {
    Reader header(packed);
    header.at = 0;
    const std::uint64_t size = header.Varint();
    if (header.bad || size > kLargestLog) return std::nullopt;
    Bytes raw(size);
    const int got = LZ4_decompress_safe(reinterpret_cast<const char*>(packed.data() + header.at), reinterpret_cast<char*>(raw.data()),
                                        static_cast<int>(packed.size() - header.at), static_cast<int>(size));
    if (got != static_cast<int>(size)) return std::nullopt;
    return raw;
}

bool HasMagic(const Bytes& raw) { return raw.size() >= sizeof kMagic && std::equal(std::begin(kMagic), std::end(kMagic), raw.begin()); }

}  // namespace

Bytes PackPaintLog(const PaintLog& log) {
    Writer writer;
    for (const PaintEvent& event : log.events) std::visit(writer, event);
    writer.out.push_back(kEnd);
    writer.Varint(log.endHash);
    return Compress(writer.out);
}

std::optional<PaintLog> UnpackPaintLog(const Bytes& packed) {
    const std::optional<Bytes> raw = Decompress(packed);
    if (!raw || !HasMagic(*raw)) return std::nullopt;
    Reader reader(*raw);
    PaintLog log;
    while (reader.More()) {
        const std::uint8_t tag = reader.Byte();
        if (tag == kEnd) {
            log.endHash = reader.Varint();
            if (reader.bad || reader.at != raw->size()) return std::nullopt;
            return log;
        }
        if (std::optional<PaintEvent> event = reader.Event(tag); event && !reader.bad) log.events.push_back(std::move(*event));
    }
    return std::nullopt;
}

}  // namespace crayvelle
