/*
 * Takes a run from ready services to an engine with its first screen asked for and its screens
 * checked. The replay maker is built before the engine because the engine's services carry a plain
 * pointer to it.
 */
#include "app/lib/StartedEngine.h"

#include <stdexcept>
#include <string>

#include "app/lib/CommandLine.h"
#include "chooser/ClassWideState.h"

namespace crayvelle {

namespace {

void OpenFirstScreen(Engine& engine, const RunSettings& settings) {
    std::string first = settings.start.value_or(engine.SceneNames().front());
    try {
        // An unknown name surfaces as invalid_argument and is passed on as CommandLineError, so a
        // wrong start screen counts as a bad option.
        engine.LoadScene(first);
    } catch (const std::invalid_argument& e) {
        throw CommandLineError(std::string("--start: ") + e.what());
    }
}

std::unique_ptr<EngineReplayVideos> MakeReplayVideos(AppServices& services, const RunSettings& settings,
                                                     const ControllerRegistry& controllers) {
    // With no encoder factory the maker stays null, and so does the pointer the engine's services
    // carry.
    if (!services.Animations()) return nullptr;
    return std::make_unique<EngineReplayVideos>(
        ReplayStage{settings.scenesDir, settings.assetsDir, services.Get(), controllers}, services.Animations());
}

// Changes its own copy, so the services held by AppServices keep their value.
Services WithReplayVideos(Services services, ReplayVideos* replayVideos) {
    services.replayVideos = replayVideos;
    return services;
}

}  // namespace

StartedEngine::StartedEngine(AppServices& services, const RunSettings& settings, int width, int height,
                             const ControllerRegistry& controllers)
    : replayVideos(MakeReplayVideos(services, settings, controllers)),
      engine({settings.scenesDir, settings.assetsDir, width, height, settings.fullRedraw},
             WithReplayVideos(services.Get(), replayVideos.get()), controllers) {
    // Done before a screen is asked for, so the first one starts from the reset values.
    ResetClassWideState();
    services.Sounds().AttachClock(engine.Clock());
    // Asked for first, so the check decodes that screen's pictures beside the rest of it.
    OpenFirstScreen(engine, settings);
    engine.CheckAllScenes();
}

}  // namespace crayvelle
