/*
 * Hashes canvas bytes, finds a log's first visit, and copies the state a run of frames depends on
 * out of a canvas and back. RunStartOf and ApplyRunStart must cover the same fields, apart from
 * the random state.
 */
#include "canvas/PaintLog.h"

namespace crayvelle {

std::uint64_t HashPixels(const Bytes& pixels) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::uint8_t byte : pixels) hash = (hash ^ byte) * 0x100000001b3ull;
    return hash;
}

const PaintVisit* FirstVisit(const PaintLog& log) {
    // An event of another kind makes get_if return null and is passed over.
    for (const PaintEvent& event : log.events)
        if (const auto* visit = std::get_if<PaintVisit>(&event)) return visit;
    return nullptr;
}

std::string PaintLogKey(const std::string& pictureKey) { return pictureKey + ".log"; }

PaintRunStart RunStartOf(const ColoringBookCanvas& canvas) {
    // A canvas without a random source records no state.
    return {canvas.random ? canvas.random->Snapshot() : std::nullopt,
            canvas.changeMagicColorTime,
            canvas.magicColor,
            canvas.pixelUV,
            canvas.wentOutside,
            canvas.lastPaintedSprayModePos};
}

// The random state is restored by the replay's own source; the rest goes straight in.
void ApplyRunStart(const PaintRunStart& start, ColoringBookCanvas& canvas) {
    canvas.changeMagicColorTime = start.magicTime;
    canvas.magicColor = start.magicColor;
    canvas.pixelUV = start.pixelUV;
    canvas.wentOutside = start.wentOutside;
    canvas.lastPaintedSprayModePos = start.sprayPosition;
}

}  // namespace crayvelle
