#pragma once
#include "app/lib/BackendServices.h"
#include "app/lib/EngineReplayVideo.h"

namespace crayvelle {

// The run's maker of replays' videos: each on an engine of its own (EngineReplayVideo), with a
// new encoder from the backend.
class EngineReplayVideos final : public ReplayVideos {
public:
    EngineReplayVideos(ReplayStage stage, AnimationEncoders encoders);

    std::unique_ptr<ReplayVideo> Start(const std::string& key) override;

private:
    ReplayStage stage;
    AnimationEncoders encoders;
};

}  // namespace crayvelle
