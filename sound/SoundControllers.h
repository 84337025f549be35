#pragma once

namespace crayvelle {

class ControllerRegistry;

// Adds "MusicController" with its configuration: clickSound and cameraSound, sound paths
// below the assets folder.
void RegisterSoundControllers(ControllerRegistry& registry);

}  // namespace crayvelle
