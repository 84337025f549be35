#pragma once
#include "engine/Controller.h"

namespace crayvelle {

class UiRect;
class SceneObject;

// The main screen's menu switch: one menu holds the colouring pages' list, the other the
// blank canvases'; two tabs choose, and the choice is remembered across runs.
class MainManager : public Controller {
public:
    // Preference key of the menu shown: 1 the painting menu, anything else the colouring menu.
    static constexpr const char* kIsPaintingKey = "isPainting";

    // Configuration.
    SceneObject* coloringMenu = nullptr;
    SceneObject* paintingMenu = nullptr;
    UiRect* coloringMenuButton = nullptr;
    UiRect* paintingMenuButton = nullptr;
    // Shown while the preferences store cannot save, so a parent sees that pictures are not kept.
    SceneObject* saveProblem = nullptr;

    // Set-up at creation: starts the advertising service, on every build of the screen.
    void OnCreate() override;
    // Before the first frame: shows the menu stored last.
    void OnStart() override;
    void OnFrame() override;
    void RegisterHandlers(HandlerRegistry& registry) override;
    void WriteState(nlohmann::json& state) const override;

    // Shows one menu, stores the choice and shrinks the other menu's tab.
    void OnMenuButtonClicked(bool isPainting);
    // Opens the child's gallery.
    void OnGalleryButtonClicked();
    void showinters();
    void PlaySoundClick();
};

}  // namespace crayvelle
