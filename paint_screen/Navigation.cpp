#include <stdexcept>

#include "paint_screen/ColoringBookManager.h"
#include "engine/ControllerHost.h"
#include "engine/HandlerRegistry.h"
#include "platform/Log.h"

namespace crayvelle {

void ColoringBookManager::OnHomeButtonClicked() {
    KeepPicture();
    host->LoadScene("MainScene");
}

void ColoringBookManager::OnPlatformClosing() { KeepPicture(); }

// The entry, its paint log and the end of its recovery copy in one save. A replay only shows a
// picture; what is stored stays as the child left it.
void ColoringBookManager::KeepPicture() {
    if (replay) return;
    recovery.Discard();
    recorder.Store(*canvas.preferences, ColoringBookCanvas::ID, canvas.pixels);
    canvas.SaveImage(ColoringBookCanvas::ID);
}

void ColoringBookManager::GotoNextLevel() { LoadSceneAt(host->ActiveSceneIndex() + 1); }

void ColoringBookManager::GotoPreviousLevel() { LoadSceneAt(host->ActiveSceneIndex() - 1); }

// Past either end of the screen list the child simply stays on this screen.
void ColoringBookManager::LoadSceneAt(int index) {
    try {
        host->LoadScene(index);
        recovery.Drop();
    } catch (const std::invalid_argument& e) {
        if (canvas.log) canvas.log->Write(e.what());
    }
}

void ColoringBookManager::QuitApplication() {
    recovery.Drop();
    host->Quit();
}

void ColoringBookManager::RegisterNavigationHandlers(HandlerRegistry& registry) {
    registry.Add("OnHomeButtonClicked", this, &ColoringBookManager::OnHomeButtonClicked);
    registry.Add("GotoNextLevel", this, &ColoringBookManager::GotoNextLevel);
    registry.Add("GotoPreviousLevel", this, &ColoringBookManager::GotoPreviousLevel);
    registry.Add("QuitApplication", this, &ColoringBookManager::QuitApplication);
}

}  // namespace crayvelle
