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
        engine.LoadScene(first);
    } catch (const std::invalid_argument& e) {
        throw CommandLineError(std::string("--start: ") + e.what());
    }
}

}  // namespace

StartedEngine::StartedEngine(AppServices& services, const RunSettings& settings, int width, int height,
                             const ControllerRegistry& controllers)
    : engine({settings.scenesDir, settings.assetsDir, width, height, settings.fullRedraw}, services.Get(), controllers) {
    ResetClassWideState();
    services.Sounds().AttachClock(engine.Clock());
    // Asked for first, so the check decodes that screen's pictures beside the rest of it.
    OpenFirstScreen(engine, settings);
    engine.CheckAllScenes();
}

}  // namespace crayvelle
