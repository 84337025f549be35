// What a picture list offers the screen: its buttons' handlers and its state report.
#include "chooser/ScrollListManager.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "chooser/ReplayButton.h"
#include "engine/HandlerRegistry.h"
#include "engine/Button.h"
#include "engine/SceneObject.h"
#include "engine/UiImage.h"

namespace crayvelle {

// The prefix keeps one list's handlers apart from another's in the shared registry. LoadGame and
// PlayReplay take an item index and so come with an item count; the arrow handlers take none.
void ScrollListManager::RegisterHandlers(HandlerRegistry& registry) {
    std::string prefix = saveIndexString + ".";
    // The items are the list object's children, known before set-up gathers them.
    auto items = [this] { return static_cast<std::size_t>(owner->ChildCount()); };
    registry.Add(prefix + "LoadGame", this, &ScrollListManager::LoadGame, items, "list item");
    registry.Add(prefix + "PlayReplay", this, &ScrollListManager::PlayReplay, items, "list item");
    registry.Add(prefix + "BackwardButtonPressed", this, &ScrollListManager::BackwardButtonPressed);
    registry.Add(prefix + "ForwardButtonPressed", this, &ScrollListManager::ForwardButtonPressed);
}

namespace {
// An arrow that the list has not got reports null.
nlohmann::json Interactable(const SceneObject* arrow) {
    // An arrow object without a Button also reports null, which keeps "no button" distinct from
    // false, a button that is locked.
    const Button* button = arrow ? arrow->Find<Button>() : nullptr;
    return button ? nlohmann::json(button->interactable) : nlohmann::json();
}
}  // namespace

// Adds to a state object that several lists can share: each fills its own entry under lists, while
// thumbnailDecodes is one class-wide total that every list writes alike.
void ScrollListManager::WriteState(nlohmann::json& state) const {
    state["thumbnailDecodes"] = thumbnailDecodes;
    nlohmann::json scales = nlohmann::json::array();
    nlohmann::json thumbnails = nlohmann::json::array();
    nlohmann::json replays = nlohmann::json::array();
    for (int i = 0; i < ItemCount(); ++i) {
        scales.push_back(listOfCharacters[i]->localScale.x);
        replays.push_back(OffersReplay(*listOfCharacters[i]));
        const auto* image = listOfCharacters[i]->Find<UiImage>();
        // A sprite can outlast the finding that its picture is unusable until the next AfterFrame
        // drops it, so the findings are asked too. A thumbnail not drawn yet counts as present.
        thumbnails.push_back(image && image->sprite != nullptr && !(storedThumbnails && ThumbnailUnusable(PictureKey(i))));
    }
    state["lists"][saveIndexString] = {{"saveIndexString", saveIndexString},
                                       {"currentCharacter", currentCharacter},
                                       {"position", ListPosition()},
                                       {"lerping", lerping},
                                       {"itemScales", scales},
                                       {"hasThumbnail", thumbnails},
                                       {"offersReplay", replays},
                                       {"backwardInteractable", Interactable(backwardButton)},
                                       {"forwardInteractable", Interactable(forwardButton)}};
}

}  // namespace crayvelle
