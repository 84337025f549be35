#pragma once
#include "engine/ControllerRegistry.h"

namespace crayvelle {

// Every controller type the app's screen files may name.
ControllerRegistry AppControllers();

}  // namespace crayvelle
