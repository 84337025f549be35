#pragma once
// The main screen and small list screens through the headless harness.
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "canvas/ColoringBookCanvas.h"
#include "chooser/ChooserControllers.h"
#include "chooser/ClassWideState.h"
#include "chooser/MainManager.h"
#include "chooser/ScrollListManager.h"
#include "sound/SoundControllers.h"
#include "tests/chooser/ListScreens.h"
#include "tests/support/HeadlessScreen.h"
#include "tests/support/RecordingAdvertising.h"

namespace crayvelle::test {

inline ControllerRegistry ChooserRegistry() {
    ControllerRegistry registry;
    RegisterChooserControllers(registry);
    RegisterSoundControllers(registry);
    return registry;
}

// The real main screen, a stand-in painting screen (the painting screen's controller belongs to
// another library) and whatever screens a test adds, in a folder of their own.
class ChooserRun : public HeadlessScreen {
public:
    explicit ChooserRun(int width = 1280, int height = 720) : HeadlessScreen(ChooserRegistry(), "", width, height) {
        scenesDir = screens.Path();
        std::ifstream main(CRAYVELLE_SOURCE_DIR "/assets/scenes/MainScene.json");
        AddScreen("MainScene", std::string(std::istreambuf_iterator<char>(main), {}));
        AddScreen("PaintScene", R"({"objects": [{"name": "PaintingBoard"}]})");
        ResetClassWideState();
    }

    // Adds a screen to the folder and the screen list; before Open.
    void AddScreen(const std::string& name, const std::string& text) { screens.Add(name, text); }

    // Opens a screen holding one list built from its description, after storing its index if given.
    ScrollListManager& OpenList(const ListDescription& list, std::optional<int> stored = std::nullopt) {
        if (stored) preferences.SetInt(list.prefix, *stored);
        AddScreen("ListScreen", ListScreen(list));
        Open("ListScreen");
        return List(list.prefix);
    }

    ScrollListManager& List(const std::string& prefix) {
        for (crayvelle::Controller* c : engine->Controllers())
            if (auto* list = dynamic_cast<ScrollListManager*>(c); list && list->saveIndexString == prefix) return *list;
        throw std::runtime_error("no list " + prefix);
    }
    MainManager& Main() { return Controller<MainManager>(); }

private:
    ScreenFolder screens;
};

}  // namespace crayvelle::test
