// What a picture list offers the screen: its buttons' handlers and its state report.
#include "chooser/ScrollListManager.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/HandlerRegistry.h"
#include "engine/SceneObject.h"
#include "engine/UiImage.h"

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
    nlohmann::json scales = nlohmann::json::array();
    nlohmann::json thumbnails = nlohmann::json::array();
    for (const SceneObject* item : listOfCharacters) {
        scales.push_back(item->localScale.x);
        const auto* image = item->Find<UiImage>();
        thumbnails.push_back(image && image->sprite != nullptr);
    }
    state["lists"][saveIndexString] = {{"saveIndexString", saveIndexString},
                                       {"currentCharacter", currentCharacter},
                                       {"position", ListPosition()},
                                       {"lerping", lerping},
                                       {"itemScales", scales},
                                       {"hasThumbnail", thumbnails}};
}

}  // namespace crayvelle
