#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioRecorder.h"
#include "engine/ControllerRegistry.h"
#include "engine/Engine.h"
#include "platform/AnimationEncoder.h"
#include "platform/ReplayVideos.h"
#include "support/SeededRandom.h"

namespace crayvelle {

class ColoringBookManager;

// What a replay made into a video is played with: the run's screens and services.
struct ReplayStage {
    std::string scenesDir;
    std::string assetsDir;
    Services services;
    ControllerRegistry controllers;
};

// A replay made into an animation at the canvas's size. The painting screen plays it on an
// engine of its own, silent and drawn only into a small frame (the canvas is what is kept), so
// the run's own screen stays as it is; ten frames a second of the replay's 15 s, each the page
// as the painting screen shows it, the last one the stored picture, held 2 s.
class EngineReplayVideo final : public ReplayVideo {
public:
    EngineReplayVideo(const ReplayStage& stage, std::unique_ptr<AnimationEncoder> encoder);
    // Opens the replay of the picture under key; false when the picture has none. The picture
    // chosen to paint stays the one it was.
    bool Open(const std::string& key);

    void Step() override;
    bool Done() const override;
    float Progress() const override;
    std::vector<std::uint8_t> Finish() override;
    std::string FileExtension() const override { return encoder->FileExtension(); }

private:
    void AddShownFrame();

    AudioRecorder silence;
    SeededRandom random{0};
    Engine engine;
    std::unique_ptr<AnimationEncoder> encoder;
    const ColoringBookManager* painting = nullptr;
    std::string key;
    bool frameDue = true;
};

}  // namespace crayvelle
