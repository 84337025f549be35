#pragma once
#include "engine/SceneConfig.h"

namespace crayvelle {

// Every controller type the app's screen files may name.
ControllerRegistry AppControllers();

}  // namespace crayvelle
