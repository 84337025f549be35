#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "canvas/Bytes.h"
#include "canvas/ColoringBookCanvas.h"
#include "platform/RandomSource.h"

namespace crayvelle {

// A visit of the painting screen: the history starts again from the pixels as they are.
struct PaintVisit {
    std::int32_t maskTexIndex = -1;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The first record of a picture stored before it had a log: its pixels as they were then.
struct PaintStartFrom {
    Bytes pixels;
};

// What the child had chosen, as the tools read it; written whenever it changes.
struct PaintChoices {
    DrawMode drawMode = DrawMode::Pencil;
    PixelColor color;
    std::int32_t brushSize = 0;
    bool useLockArea = false;
    bool paintBucketMode = false;
    std::int32_t stickerSet = 0;
    std::int32_t sticker = 0;
    std::int32_t pattern = 0;
    friend bool operator==(const PaintChoices&, const PaintChoices&) = default;
};

// The canvas's state at the first of a run of painted frames, the random source's included,
// so the run paints the same again.
struct PaintRunStart {
    std::optional<RandomSource::State> random;
    float magicTime = 0;
    PixelColor magicColor;
    Vector2 pixelUV;
    bool wentOutside = false;
    Vector2 sprayPosition;
    friend bool operator==(const PaintRunStart&, const PaintRunStart&) = default;
};

// One frame's pointer on the canvas, at the frame clock's time.
struct PaintFrame {
    float time = 0;
    CanvasPointer pointer;
};

enum class PaintAct : std::uint8_t { Undo, Redo, Clear };

using PaintEvent = std::variant<PaintVisit, PaintStartFrom, PaintChoices, PaintRunStart, PaintFrame, PaintAct>;

// How a picture was made, and the hash of the pixels it ends at.
struct PaintLog {
    std::vector<PaintEvent> events;
    std::uint64_t endHash = 0;
};

// FNV-1a over the canvas bytes.
std::uint64_t HashPixels(const Bytes& pixels);

// The log's packed form: a small binary of varints and deltas, then LZ4.
Bytes PackPaintLog(const PaintLog& log);
// Nothing for bytes that are not a whole log of this build's form.
std::optional<PaintLog> UnpackPaintLog(const Bytes& packed);

// The log's first visit, which gives the page and the canvas's size; none in a log without one.
const PaintVisit* FirstVisit(const PaintLog& log);

// The store key of the log beside the picture's entry.
std::string PaintLogKey(const std::string& pictureKey);

// The canvas's state as a run's first record, and back.
PaintRunStart RunStartOf(const ColoringBookCanvas& canvas);
void ApplyRunStart(const PaintRunStart& start, ColoringBookCanvas& canvas);

}  // namespace crayvelle
