/*
 * Builds the main screen's controllers from the fields of a screen file. Each function makes a
 * controller, fills it from the reader and passes the controller's own defaults as fallbacks for
 * optional values. Values that cannot work are reported through config.Fail under the field's
 * name. RegisterChooserControllers ties each function to the type name that screen files use.
 */
#include "chooser/ChooserControllers.h"

#include "chooser/MainManager.h"
#include "chooser/ParentsGate.h"
#include "chooser/ScrollListManager.h"
#include "engine/Button.h"
#include "engine/UiRect.h"
#include "engine/ConfigReader.h"
#include "engine/ControllerRegistry.h"
#include "engine/UiImage.h"

namespace crayvelle {

namespace {

// An arrow button shows an image and is tapped through a button; its look changes both.
SceneObject* ArrowButton(ConfigReader& config, const std::string& field) {
    // Null tells the caller that the screen file names no such arrow.
    if (!config.Has(field)) return nullptr;
    // Asked for although the result is unused, because SetLook dereferences the arrow's image as
    // well as its button.
    config.ComponentOf<UiImage>(field);
    return config.ComponentOf<Button>(field)->owner;
}

std::unique_ptr<Controller> ScrollListFromConfig(ConfigReader& config) {
    auto list = std::make_unique<ScrollListManager>();
    // ScrollListManager::Fail puts this place in front of its message when a problem shows only
    // once the list looks at its screen objects.
    list->configPlace = config.Where();
    list->saveIndexString = config.String("saveIndexString", list->saveIndexString);
    // The list reads its start item from the preferences under this key.
    if (list->saveIndexString.empty()) config.Fail("saveIndexString", "must not be empty");
    list->horizontalList = config.Bool("horizontalList", list->horizontalList);
    list->cellSizeX = config.Float("cellSizeX", list->cellSizeX);
    list->cellSizeY = config.Float("cellSizeY", list->cellSizeY);
    list->spacing = config.Float("spacing", list->spacing);
    list->useButtons = config.Bool("useButtons", list->useButtons);
    list->storedThumbnails = config.Bool("storedThumbnails", list->storedThumbnails);
    list->backwardButton = ArrowButton(config, "backwardButton");
    list->forwardButton = ArrowButton(config, "forwardButton");
    if (config.Has("replayButton")) list->replayButton = config.ComponentOf<Button>("replayButton")->owner;
    // SetButtonActive and SetButtonInactive dereference their arrow whenever useButtons is set, so
    // both must exist then; without it either may be left out.
    if (list->useButtons && !list->backwardButton) config.Fail("backwardButton", "needed when useButtons is set");
    if (list->useButtons && !list->forwardButton) config.Fail("forwardButton", "needed when useButtons is set");
    return list;
}

std::unique_ptr<Controller> MainManagerFromConfig(ConfigReader& config) {
    auto manager = std::make_unique<MainManager>();
    manager->coloringMenu = config.Object("coloringMenu");
    manager->paintingMenu = config.Object("paintingMenu");
    manager->coloringMenuButton = config.ComponentOf<UiRect>("coloringMenuButton");
    manager->paintingMenuButton = config.ComponentOf<UiRect>("paintingMenuButton");
    // Optional, as MainManager tests this pointer before each use; the menus and tabs above are
    // used there without a test.
    if (config.Has("saveProblem")) manager->saveProblem = config.Object("saveProblem");
    return manager;
}

std::unique_ptr<Controller> GateFromConfig(ConfigReader& config) {
    auto gate = std::make_unique<ParentsGate>();
    gate->button = config.Object("button");
    gate->holdSeconds = config.Float("holdSeconds", gate->holdSeconds);
    // At 0 the gate would open on the very frame of the press, since the time held is then 0 and
    // no longer below the limit.
    if (gate->holdSeconds <= 0) config.Fail("holdSeconds", "must be above 0");
    return gate;
}

}  // namespace

void RegisterChooserControllers(ControllerRegistry& registry) {
    registry.Add("ScrollListManager", ScrollListFromConfig);
    registry.Add("MainManager", MainManagerFromConfig);
    registry.Add("ParentsGate", GateFromConfig);
}

}  // namespace crayvelle
