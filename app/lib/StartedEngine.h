#pragma once
#include <memory>

#include "app/lib/AppServices.h"
#include "app/lib/EngineReplayVideos.h"
#include "app/lib/RunSettings.h"
#include "engine/ControllerRegistry.h"
#include "engine/Engine.h"

namespace crayvelle {

// The start of a run on every backend, once its services exist: the class-wide values of a
// new process, the maker of replays' videos where the backend has an encoder, the engine on the
// services with screens of width x height, the sound recorder on the engine's clock, the first
// screen, then every screen checked.
class StartedEngine {
public:
    // Throws CommandLineError for a first screen that does not exist, SceneError for a broken one.
    StartedEngine(AppServices& services, const RunSettings& settings, int width, int height,
                  const ControllerRegistry& controllers);

    Engine& Get() { return engine; }

private:
    struct FlushAtEnd {
        Engine& engine;
        ~FlushAtEnd() { engine.FlushPreferences(); }
    };

    // Made before the engine and dropped after it: the screens' videos in progress use it.
    std::unique_ptr<EngineReplayVideos> replayVideos;
    Engine engine;
    // Whatever ends the run, a failed start included, nothing written stays pending.
    FlushAtEnd flush{engine};
};

}  // namespace crayvelle
