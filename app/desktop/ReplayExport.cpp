#include "app/desktop/ReplayExport.h"

#include <stdexcept>

#include "app/desktop/ReplayOpening.h"
#include "app/lib/FrameTiming.h"
#include "engine/Engine.h"
#include "paint_screen/ColoringBookManager.h"
#include "platform/AnimationEncoder.h"
#include "support/FileBytes.h"
#include "support/OutlinedPicture.h"

namespace crayvelle {

namespace {

// Ten frames a second of the replay's sixty keep the file moderate and the strokes smooth.
constexpr long kFrameStep = 6;
constexpr int kHoldMs = 2000;

int TimeMs(long frames) { return static_cast<int>(frames * 1000 / 60); }

// The canvas on its paper under the page's outline, rows turned top to bottom.
std::vector<std::uint8_t> Shown(const ColoringBookCanvas& canvas) {
    const Texture picture = OutlinedPicture(canvas.pixels, canvas.texWidth, canvas.texHeight, canvas.maskTex.get());
    const std::size_t row = static_cast<std::size_t>(canvas.texWidth) * 4;
    std::vector<std::uint8_t> upright;
    upright.reserve(row * static_cast<std::size_t>(canvas.texHeight));
    for (int y = canvas.texHeight - 1; y >= 0; --y) upright.insert(upright.end(), picture.Row(y), picture.Row(y) + row);
    return upright;
}

}  // namespace

void ExportReplay(Engine& engine, AnimationEncoder& encoder, const std::string& key, const std::string& file) {
    const ColoringBookManager* painting = OpenReplay(engine, key);
    if (!painting) throw std::runtime_error("picture " + key + " has no paint log that replays to it, so there is no replay to export");
    const PaintReplay& replay = *painting->replay;
    const ColoringBookCanvas& canvas = painting->canvas;
    encoder.Begin(canvas.texWidth, canvas.texHeight);
    encoder.AddFrame(Shown(canvas), 0);
    while (!replay.Done()) {
        engine.RunFrame({}, kFixedFrameTime);
        if (replay.Frames() % kFrameStep == 0 || replay.Done()) encoder.AddFrame(Shown(canvas), TimeMs(replay.Frames()));
    }
    if (!replay.Exact(canvas)) throw std::runtime_error("the replay of picture " + key + " did not end at the stored picture");
    WriteFileBytes(file, encoder.Finish(TimeMs(replay.Frames()) + kHoldMs));
}

}  // namespace crayvelle
