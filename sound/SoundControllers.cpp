/*
 * Registers a factory that builds a MusicController from its configuration. The clips and the
 * place for messages are filled in here, while the sound source is left for OnCreate to find.
 */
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
        // An absent field gives a null clip, which PlayEffect passes over in silence. A field that
        // is present is read with the same Clip call as the two required sounds.
        const auto optional = [&config](const char* field) { return config.Has(field) ? config.Clip(field) : nullptr; };
        controller->strokeSound = optional("strokeSound");
        controller->stampSound = optional("stampSound");
        controller->mirrorSound = optional("mirrorSound");
        controller->fillSound = optional("fillSound");
        controller->clearSound = optional("clearSound");
        controller->listMoveSound = optional("listMoveSound");
        controller->slideSound = optional("slideSound");
        controller->refusedSound = optional("refusedSound");
        controller->failedSound = optional("failedSound");
        controller->sweepSound = optional("sweepSound");
        controller->flashSound = optional("flashSound");
        return controller;
    });
}

}  // namespace crayvelle
