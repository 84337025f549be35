#include "app/lib/EngineReplayVideo.h"

#include <algorithm>
#include <stdexcept>

#include "app/lib/FrameTiming.h"
#include "app/lib/ReplayOpening.h"
#include "paint_screen/ColoringBookManager.h"
#include "support/OutlinedPicture.h"

namespace crayvelle {

namespace {

// Ten frames a second of the replay's sixty keep the file moderate and the strokes smooth.
constexpr long kFrameStep = 6;
constexpr int kHoldMs = 2000;
// Nothing of the screen is kept but its canvas, so the frame the engine draws is tiny.
constexpr int kScreenWidth = 128;
constexpr int kScreenHeight = 72;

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

// The run's services, but the sounds go nowhere, the random numbers are its own and nothing of
// the run's other work is done in its frames.
Services OwnServices(Services services, AudioService& silence, RandomSource& random) {
    services.audio = &silence;
    services.random = &random;
    services.mainThread = nullptr;
    services.replayVideos = nullptr;
    return services;
}

}  // namespace

EngineReplayVideo::EngineReplayVideo(const ReplayStage& stage, std::unique_ptr<AnimationEncoder> encoder_)
    : engine({stage.scenesDir, stage.assetsDir, kScreenWidth, kScreenHeight, false},
             OwnServices(stage.services, silence, random), stage.controllers),
      encoder(std::move(encoder_)) {}

bool EngineReplayVideo::Open(const std::string& key_) {
    const std::string chosen = ColoringBookCanvas::ID;
    const std::int32_t page = ColoringBookCanvas::maskTexIndex;
    painting = OpenReplay(engine, key_, false);
    ColoringBookCanvas::ID = chosen;
    ColoringBookCanvas::maskTexIndex = page;
    if (!painting) return false;
    key = key_;
    encoder->Begin(painting->canvas.texWidth, painting->canvas.texHeight);
    return true;
}

void EngineReplayVideo::Step() {
    if (Done()) return;
    if (frameDue) return AddShownFrame();
    engine.RunFrame({}, kFixedFrameTime);
    const PaintReplay& replay = *painting->replay;
    frameDue = replay.Frames() % kFrameStep == 0 || replay.Done();
}

void EngineReplayVideo::AddShownFrame() {
    encoder->AddFrame(Shown(painting->canvas), TimeMs(painting->replay->Frames()));
    frameDue = false;
}

bool EngineReplayVideo::Done() const { return painting->replay->Done() && !frameDue; }

float EngineReplayVideo::Progress() const {
    return std::min(1.0f, static_cast<float>(painting->replay->Frames()) / PaintReplay::kFrames);
}

std::vector<std::uint8_t> EngineReplayVideo::Finish() {
    if (!painting->replay->Exact(painting->canvas))
        throw std::runtime_error("the replay of picture " + key + " did not end at the stored picture");
    return encoder->Finish(TimeMs(painting->replay->Frames()) + kHoldMs);
}

}  // namespace crayvelle
