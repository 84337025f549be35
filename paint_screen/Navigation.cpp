#include <stdexcept>

#include "paint_screen/ColoringBookManager.h"
#include "engine/Engine.h"
#include "engine/HandlerRegistry.h"
#include "platform/Log.h"

namespace crayvelle {

void ColoringBookManager::OnHomeButtonClicked() {
    StorePicture();
    engine->LoadScene("MainScene");
}

void ColoringBookManager::StorePicture() { SaveImage(ID); }

void ColoringBookManager::GotoNextLevel() { LoadSceneAt(engine->ActiveSceneIndex() + 1); }

void ColoringBookManager::GotoPreviousLevel() { LoadSceneAt(engine->ActiveSceneIndex() - 1); }

// Past either end of the screen list the child simply stays on this screen.
void ColoringBookManager::LoadSceneAt(int index) {
    try {
        engine->LoadScene(index);
    } catch (const std::invalid_argument& e) {
        if (log) log->Write(e.what());
    }
}

void ColoringBookManager::QuitApplication() { engine->Quit(); }

void ColoringBookManager::RegisterNavigationHandlers(HandlerRegistry& registry) {
    registry.Add("OnHomeButtonClicked", std::function<void()>([this] { OnHomeButtonClicked(); }));
    registry.Add("StorePicture", std::function<void()>([this] { StorePicture(); }));
    registry.Add("GotoNextLevel", std::function<void()>([this] { GotoNextLevel(); }));
    registry.Add("GotoPreviousLevel", std::function<void()>([this] { GotoPreviousLevel(); }));
    registry.Add("QuitApplication", std::function<void()>([this] { QuitApplication(); }));
}

}  // namespace crayvelle
