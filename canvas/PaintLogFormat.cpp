/*
 * Turns a paint log into a compact byte stream and back. Writer puts out a tag or header byte and
 * then the fields of a record, and Reader takes them in the same order. Both predict floats from
 * the values before them, so their tracks must see the same sequence, and a change on one side
 * needs its match on the other. PackPaintLog adds an end tag and the hash, then compresses the
 * whole; UnpackPaintLog reverses this and gives nothing if a check fails.
 */
#include <algorithm>
#include <cstring>
#include <lz4.h>

#include "canvas/PaintLog.h"

namespace crayvelle {

namespace {

// Writer begins with these four bytes and UnpackPaintLog refuses a log that begins otherwise, so
// changing one makes stored logs unreadable.
constexpr std::uint8_t kMagic[] = {'C', 'V', 'L', 4};
// The largest unpacked size accepted, 268435456 bytes. It fits the int that LZ4 takes, and is
// checked before the memory is allocated.
constexpr std::uint64_t kLargestLog = 256u << 20;
// Writer ends a run at this length and starts another, and Reader refuses a longer one, so
// lowering it would reject logs already stored.
constexpr std::size_t kLongestRun = 4096;
// Tags must stay below 0x80, the bit that marks a frame.
enum Tag : std::uint8_t { kVisit = 1, kStartFrom, kChoices, kRunStart, kAct, kEnd };
// A frame, the commonest record, is one byte of this bit and its flags, then only what changed.
constexpr std::uint8_t kFrame = 0x80;
enum FrameFlag : std::uint8_t { kPressed = 1, kDown = 2, kReleased = 4, kSample = 8, kScreen = 16 };
// The two bits between the flags and kFrame. Reader fails on a header with either set, so a new
// flag must also be taken out of this mask.
constexpr std::uint8_t kUnusedFlags = 0x60;
// A point's byte: how many bytes each surprise takes (0 to 5) and the clock's surprise when it is
// -1, 0 or 1 (else it follows as a varint), so the clock of a headless run, which wavers by a bit
// from frame to frame, costs nothing.
constexpr int kLongestSurprise = 5;
// Lengths 0 to 5 make six values. With four clock codes a point's byte goes up to 5 + 6 * (5 + 6 *
// 3) = 143, so it still fits.
constexpr int kLengths = kLongestSurprise + 1;
enum ClockCode : int { kClockSteady, kClockUp, kClockDown, kClockWritten, kClockCodes };

// std::bit_cast is missing from the page's standard library.
template <class To, class From>
To BitCast(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// Moves the sign to the lowest bit, so that small numbers of either sign stay short: 0, -1, 1, -2
// become 0, 1, 2, 3.
std::uint64_t ZigZag(std::int64_t v) { return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63); }
std::int64_t UnZigZag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

// Floats go as the change of the step of their bits from the same field's last value, which is
// small for a pointer that moves smoothly and none for a clock that ticks evenly.
struct FloatTrack {
    // For bits 100, 110, 120, 131 the surprises are 100, -90, 0 and 1. The fields have 64 bits
    // because differences of 32-bit patterns can overflow 32.
    std::int64_t last = 0;
    std::int64_t step = 0;
};

class Writer {
public:
    Bytes out{std::begin(kMagic), std::end(kMagic)};
    FloatTrack time, x, y, sx, sy;

    void Varint(std::uint64_t v) {
        // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes
        // 0xAC, 0x02.
        for (; v >= 0x80; v >>= 7) out.push_back(static_cast<std::uint8_t>(v | 0x80));
        out.push_back(static_cast<std::uint8_t>(v));
    }
    void Signed(std::int64_t v) { Varint(ZigZag(v)); }
    static std::int64_t Surprise(float f, FloatTrack& track) {
        const std::int64_t bits = BitCast<std::int32_t>(f);
        // At most 2^33 in size, as it combines four 32-bit patterns at the most; after ZigZag that
        // fits in the five bytes Point allows for.
        const std::int64_t surprise = bits - track.last - track.step;
        track.step = bits - track.last;
        track.last = bits;
        return surprise;
    }
    void Point(Vector2 point, FloatTrack& tx, FloatTrack& ty, std::int64_t clock) {
        const std::uint64_t zx = ZigZag(Surprise(point.x, tx)), zy = ZigZag(Surprise(point.y, ty));
        const int lx = Length(zx), ly = Length(zy);
        const int code = clock == 0 ? kClockSteady : clock == 1 ? kClockUp : clock == -1 ? kClockDown : kClockWritten;
        // Lengths 2 and 1 with a steady clock give 2 + 6 * 1 = 8, which Reader splits again by 8 %
        // 6 = 2 and 8 / 6 % 6 = 1.
        out.push_back(static_cast<std::uint8_t>(lx + kLengths * (ly + kLengths * code)));
        for (int i = 0; i < lx; ++i) out.push_back(static_cast<std::uint8_t>(zx >> (8 * i)));
        for (int i = 0; i < ly; ++i) out.push_back(static_cast<std::uint8_t>(zy >> (8 * i)));
        // A written clock comes after both coordinates, where Reader looks for it.
        if (code == kClockWritten) Signed(clock);
    }
    static int Length(std::uint64_t v) {
        int bytes = 0;
        for (; v; v >>= 8) ++bytes;
        return bytes;
    }
    // The bits as they are, without a track, so a run start leaves the frames' predictions alone.
    // Zero takes one byte and 1.0 takes five.
    void Plain(float f) { Varint(BitCast<std::uint32_t>(f)); }
    void Color(PixelColor c) { out.insert(out.end(), {c.r, c.g, c.b, c.a}); }

    void operator()(const PaintVisit& v) {
        out.push_back(kVisit);
        // The index is -1 by default, which ZigZag keeps to one byte; as a plain varint it would
        // take ten.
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
    static std::uint8_t Header(const PaintFrame& f) {
        const CanvasPointer& p = f.pointer;
        // A screen position equal to Vector2{} gets no flag and no bytes, and Reader leaves the
        // field at its default.
        return static_cast<std::uint8_t>(kFrame | (p.pressed ? kPressed : 0) | (p.down ? kDown : 0) |
                                         (p.released ? kReleased : 0) | (p.sample ? kSample : 0) |
                                         (p.screen != Vector2{} ? kScreen : 0));
    }
    // Frames with a sample and the same byte go as one run: the byte, how many follow, their values.
    std::size_t Frames(const std::vector<PaintEvent>& events, std::size_t first) {
        const std::uint8_t header = Header(std::get<PaintFrame>(events[first]));
        std::size_t end = first + 1;
        if (header & kSample)
            while (end < events.size() && end - first < kLongestRun && std::holds_alternative<PaintFrame>(events[end]) &&
                   Header(std::get<PaintFrame>(events[end])) == header)
                ++end;
        out.push_back(header);
        // The count leaves out the first frame: a lone frame writes 0, a run of 1000 writes 999.
        // Frames without a sample go singly and carry no count.
        if (header & kSample) Varint(end - first - 1);
        for (std::size_t i = first; i < end; ++i) Values(std::get<PaintFrame>(events[i]));
        return end;
    }
    void Values(const PaintFrame& f) {
        const CanvasPointer& p = f.pointer;
        // Taken once for each frame, with or without a sample, so that the time track keeps in
        // step with Reader's.
        const std::int64_t clock = Surprise(f.time, time);
        if (p.sample)
            Point(*p.sample, x, y, clock);
        else
            Signed(clock);
        // The frame's clock is already written by now, so this point passes 0, which costs no
        // extra byte.
        if (p.screen != Vector2{}) Point(p.screen, sx, sy, 0);
    }
    // Frames go through Frames(), which writes them in runs.
    void operator()(const PaintFrame&) {}
    void operator()(PaintAct a) {
        out.push_back(kAct);
        out.push_back(static_cast<std::uint8_t>(a));
    }
};

// Every read checks what is left, so a cut or altered log ends in nothing rather than garbage.
class Reader {
public:
    explicit Reader(const Bytes& bytes) : in(bytes) {}
    // A reference, so the bytes must outlive the reader.
    const Bytes& in;
    std::size_t at = sizeof kMagic;
    // Once set it stays set, so a record can read several fields and leave the check to its
    // caller.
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
        // Ten bytes at most; a tenth that still asks for more fails the log.
        for (int shift = 0; shift < 64 && !bad; shift += 7) {
            const std::uint8_t b = Byte();
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        return Fail();
    }
    // Keeps the low 32 bits, which brings back a negative number that Writer widened to 64.
    std::int32_t Int() { return static_cast<std::int32_t>(Varint()); }
    float Float(FloatTrack& track, std::int64_t surprise) {
        // Undoes Surprise: the old step plus the surprise is the new step, and that added to the
        // last bits gives the new ones.
        track.step += surprise;
        track.last += track.step;
        return BitCast<float>(static_cast<std::int32_t>(track.last));
    }
    // The point, and the clock's surprise its byte gives.
    Vector2 Point(FloatTrack& tx, FloatTrack& ty, std::int64_t& clock) {
        const int packed = Byte();
        if (packed >= kLengths * kLengths * kClockCodes) Fail();
        const std::uint64_t zx = LittleEndian(packed % kLengths);
        const std::uint64_t zy = LittleEndian(packed / kLengths % kLengths);
        const int code = packed / (kLengths * kLengths);
        clock = code == kClockSteady ? 0 : code == kClockUp ? 1 : code == kClockDown ? -1 : UnZigZag(Varint());
        const float px = Float(tx, UnZigZag(zx));
        return {px, Float(ty, UnZigZag(zy))};
    }
    std::uint64_t LittleEndian(int count) {
        std::uint64_t v = 0;
        for (int i = 0; i < count && !bad; ++i) v |= static_cast<std::uint64_t>(Byte()) << (8 * i);
        return v;
    }
    float Plain() { return BitCast<float>(static_cast<std::uint32_t>(Varint())); }
    // Braces evaluate their items from left to right, which the byte order relies on; the
    // arguments of a plain function call have no such order.
    PixelColor Color() { return {Byte(), Byte(), Byte(), Byte()}; }

    PaintVisit Visit() { return {static_cast<std::int32_t>(UnZigZag(Varint())), Int(), Int()}; }
    PaintStartFrom StartFrom() {
        const std::uint64_t size = Varint();
        // Compared with what is left before anything is added or allocated, so a huge size cannot
        // wrap around or ask for memory.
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
    PaintFrame Frame(std::uint8_t flags) {
        PaintFrame f;
        f.pointer.pressed = flags & kPressed;
        f.pointer.down = flags & kDown;
        f.pointer.released = flags & kReleased;
        std::int64_t clock = 0;
        if (flags & kSample)
            f.pointer.sample = Point(x, y, clock);
        else
            clock = UnZigZag(Varint());
        f.time = Float(time, clock);
        if (!(flags & kScreen)) return f;
        std::int64_t unused = 0;
        f.pointer.screen = Point(sx, sy, unused);
        return f;
    }
    // A run of frames with a sample takes a byte a frame at least, which bounds its count.
    void Frames(std::uint8_t header, std::vector<PaintEvent>& events) {
        const std::uint64_t count = (header & kSample) ? Varint() + 1 : 1;
        // The extra 1 lets a single frame through when no bytes are left after its header; reading
        // its values then fails.
        if ((header & kUnusedFlags) || count > kLongestRun || count > in.size() - at + 1) {
            Fail();
            return;
        }
        for (std::uint64_t i = 0; i < count && !bad; ++i) events.emplace_back(Frame(header));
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
            case kAct: return Act();
            // Records carry no length, so an unknown one cannot be skipped and ends the reading.
            default: Fail(); return std::nullopt;
        }
    }
};

Bytes Compress(const Bytes& raw) {
    Writer header;
    // Writer serves here for its Varint alone, and its opening bytes must go, as Decompress
    // expects the size first.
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
    // LZ4 gives a negative number for damaged input, which this comparison also catches.
    if (got != static_cast<int>(size)) return std::nullopt;
    return raw;
}

bool HasMagic(const Bytes& raw) { return raw.size() >= sizeof kMagic && std::equal(std::begin(kMagic), std::end(kMagic), raw.begin()); }

}  // namespace

Bytes PackPaintLog(const PaintLog& log) {
    Writer writer;
    // Frames returns the index after its run, which may cover many events; other events advance by
    // one.
    for (std::size_t i = 0; i < log.events.size();)
        if (std::holds_alternative<PaintFrame>(log.events[i]))
            i = writer.Frames(log.events, i);
        else
            std::visit(writer, log.events[i++]);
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
            // The hash must be the very last thing, so extra bytes after it reject the log.
            if (reader.bad || reader.at != raw->size()) return std::nullopt;
            return log;
        }
        if (tag & kFrame)
            reader.Frames(tag, log.events);
        else if (std::optional<PaintEvent> event = reader.Event(tag); event && !reader.bad)
            log.events.push_back(std::move(*event));
    }
    // Reached when a read failed or the bytes ran out before an end tag; the events read so far
    // are dropped.
    return std::nullopt;
}

}  // namespace crayvelle
