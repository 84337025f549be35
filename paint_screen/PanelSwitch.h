#pragma once
#include <memory>
#include <vector>

#include "engine/Controller.h"

namespace crayvelle {

class ConfigReader;
class SceneObject;

// Opens and closes the painting screen's pop-up panels from its buttons: a picker opens over
// the canvas when its tool is tapped and closes again once an item is chosen.
class PanelSwitch : public Controller {
public:
    // Configuration.
    std::vector<SceneObject*> panels;

    static std::unique_ptr<Controller> FromConfig(ConfigReader& config);

    // "OpenPanel": shows panels[index]; an index outside the list opens nothing.
    void OpenPanel(int index);
    // "ClosePanels": hides every panel.
    void ClosePanels();
    void RegisterHandlers(HandlerRegistry& registry) override;
};

}  // namespace crayvelle
