#pragma once

namespace crayvelle {

class ControllerRegistry;

// Makes the main screen's controller types known to screen files: "ScrollListManager" and
// "MainManager".
void RegisterChooserControllers(ControllerRegistry& registry);

}  // namespace crayvelle
