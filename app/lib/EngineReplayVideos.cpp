/*
 * Starts videos on request, each with the kept stage and an encoder fresh from the kept factory.
 */
#include "app/lib/EngineReplayVideos.h"

namespace crayvelle {

EngineReplayVideos::EngineReplayVideos(ReplayStage stage_, AnimationEncoders encoders_)
    : stage(std::move(stage_)), encoders(std::move(encoders_)) {}

std::unique_ptr<ReplayVideo> EngineReplayVideos::Start(const std::string& key) {
    auto video = std::make_unique<EngineReplayVideo>(stage, encoders());
    // Without a replay the engine and encoder just made are dropped here.
    if (!video->Open(key)) return nullptr;
    return video;
}

}  // namespace crayvelle
