#pragma once

namespace crayvelle {

class ControllerRegistry;

// Makes the painting screen's controller types known to screen files.
void RegisterPaintScreenControllers(ControllerRegistry& registry);

}  // namespace crayvelle
