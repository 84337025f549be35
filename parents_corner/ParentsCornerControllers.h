#pragma once

namespace crayvelle {

class ControllerRegistry;

// The parents' corner's controller.
void RegisterParentsCornerControllers(ControllerRegistry& registry);

}  // namespace crayvelle
