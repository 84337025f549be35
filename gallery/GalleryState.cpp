// What the gallery offers the screen: its buttons' handlers and its state report.
#include <nlohmann/json.hpp>

#include "chooser/ScrollListManager.h"
#include "engine/HandlerRegistry.h"
#include "engine/SceneObject.h"
#include "gallery/GalleryManager.h"

namespace crayvelle {

void GalleryManager::RegisterHandlers(HandlerRegistry& registry) {
    // The list's items, known before the pictures are: the screen file's first item at build.
    auto items = [this] { return static_cast<std::size_t>(list->owner->ChildCount()); };
    // items is a function, not a count, so it can also cover the items FillList adds after
    // registration. It reads list through this, so the gallery must outlive its use.
    registry.Add("OnPictureClicked", this, &GalleryManager::OnPictureClicked, items, "gallery picture");
    registry.Add("OnCloseButtonClicked", this, &GalleryManager::OnCloseButtonClicked);
    registry.Add("OnPaintButtonClicked", this, &GalleryManager::OnPaintButtonClicked);
    registry.Add("OnPlayButtonClicked", this, &GalleryManager::OnPlayButtonClicked);
    registry.Add("OnReplayButtonClicked", this, &GalleryManager::OnReplayButtonClicked, items, "gallery picture");
    registry.Add("OnHomeButtonClicked", this, &GalleryManager::OnHomeButtonClicked);
}

void GalleryManager::WriteState(nlohmann::json& state) const {
    // Starts as an array so that an empty gallery reports an empty list and not null. It holds
    // only pictures whose texture could be read, since OnCreate keeps no others.
    nlohmann::json items = nlohmann::json::array();
    for (const GalleryPicture& picture : pictures)
        items.push_back({{"kind", picture.kind == GalleryPicture::Kind::Camera ? "camera" : "inProgress"},
                         {"key", picture.key},
                         {"stamp", picture.stamp}});
    // A default json value is null, so "shown" is present but null while no index is set.
    state["gallery"] = {{"items", items},
                        {"emptyShown", emptyState->Shown()},
                        {"shown", shown ? nlohmann::json(*shown) : nlohmann::json()},
                        {"slideshow", slideshow}};
}

}  // namespace crayvelle
