/*
 * Ties the two controller type names to the FromConfig functions that build them, so that the
 * registry can create either.
 */
#include "paint_screen/PaintScreenControllers.h"

#include "paint_screen/ColoringBookManager.h"
#include "paint_screen/PanelSwitch.h"
#include "engine/ControllerRegistry.h"

namespace crayvelle {

void RegisterPaintScreenControllers(ControllerRegistry& registry) {
    registry.Add("ColoringBookManager", ColoringBookManager::FromConfig);
    registry.Add("PanelSwitch", PanelSwitch::FromConfig);
}

}  // namespace crayvelle
