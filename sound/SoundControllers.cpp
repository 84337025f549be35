#include "sound/SoundControllers.h"

#include "engine/ConfigReader.h"
#include "engine/ControllerRegistry.h"
#include "sound/MusicController.h"

namespace crayvelle {

void RegisterSoundControllers(ControllerRegistry& registry) {
    registry.Add("MusicController", [](ConfigReader& config) -> std::unique_ptr<Controller> {
        auto controller = std::make_unique<MusicController>();
        controller->configPlace = config.Where();
        controller->clickSound = config.Clip("clickSound");
        controller->cameraSound = config.Clip("cameraSound");
        return controller;
    });
}

}  // namespace crayvelle
