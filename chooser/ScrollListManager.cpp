// What a picture list offers the screen: its buttons' handlers and its state report.
#include "chooser/ScrollListManager.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/HandlerRegistry.h"

namespace crayvelle {

void ScrollListManager::RegisterHandlers(HandlerRegistry& registry) {
    std::string prefix = saveIndexString + ".";
    registry.Add(
        prefix + "LoadGame", std::function<void(int)>([this](int index) {
            if (index < 0 || index >= static_cast<int>(listOfCharacters.size()))
                throw std::invalid_argument("list \"" + saveIndexString + "\" has no item " + std::to_string(index));
            LoadGame(index);
        }));
    registry.Add(prefix + "BackwardButtonPressed", std::function<void()>([this] { BackwardButtonPressed(); }));
    registry.Add(prefix + "ForwardButtonPressed", std::function<void()>([this] { ForwardButtonPressed(); }));
}

void ScrollListManager::WriteState(nlohmann::json& state) const {
    state["lists"][saveIndexString] = {
        {"currentCharacter", currentCharacter}, {"position", ListPosition()}, {"lerping", lerping}};
}

}  // namespace crayvelle
