/*
 * Shows one configured panel or hides the whole list, through handlers registered by name. Opening
 * a panel leaves the others as they are.
 */
#include "paint_screen/PanelSwitch.h"

#include <functional>

#include "engine/HandlerRegistry.h"
#include "engine/ConfigReader.h"
#include "engine/SceneObject.h"

namespace crayvelle {

std::unique_ptr<Controller> PanelSwitch::FromConfig(ConfigReader& config) {
    auto controller = std::make_unique<PanelSwitch>();
    controller->panels = config.Objects("panels");
    return controller;
}

void PanelSwitch::OpenPanel(int index) {
    // Both bounds are compared as signed ints, so a negative index fails; with three panels, 0 to
    // 2 show one.
    if (index >= 0 && index < static_cast<int>(panels.size())) panels[index]->SetShown(true);
}

void PanelSwitch::ClosePanels() {
    for (SceneObject* panel : panels) panel->SetShown(false);
}

void PanelSwitch::RegisterHandlers(HandlerRegistry& registry) {
    registry.Add("OpenPanel", this, &PanelSwitch::OpenPanel, panels, "panel");
    registry.Add("ClosePanels", this, &PanelSwitch::ClosePanels);
}

}  // namespace crayvelle
