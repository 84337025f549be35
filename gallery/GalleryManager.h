#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Controller.h"
#include "gallery/ChildPictures.h"
#include "gallery/GalleryPicture.h"
#include "platform/Texture.h"

namespace crayvelle {

class SceneObject;
class ScrollListManager;
class UiImage;

// The child's gallery ("the fridge"): every picture in progress and every camera picture,
// newest first, in a snapping list. A tap shows one full screen; from there a picture in
// progress opens to paint. The play button runs a slideshow by frame time. Nothing here
// changes or deletes a picture.
class GalleryManager : public Controller {
public:
    // Configuration.
    ScrollListManager* list = nullptr;
    // The list with its arrows and the play button; hidden while the gallery is empty.
    SceneObject* picturesMenu = nullptr;
    SceneObject* emptyState = nullptr;
    SceneObject* fullView = nullptr;
    UiImage* fullPicture = nullptr;
    // Shown in the full view of a picture in progress only.
    SceneObject* paintButton = nullptr;
    PictureSources sources;
    float slideSeconds = 4;

    void OnCreate() override;
    void OnFrame() override;
    void RegisterHandlers(HandlerRegistry& registry) override;
    void WriteState(nlohmann::json& state) const override;

    void OnPictureClicked(std::int32_t item);
    void OnCloseButtonClicked();
    void OnPaintButtonClicked();
    void OnPlayButtonClicked();
    void OnReplayButtonClicked(std::int32_t item);
    void OnHomeButtonClicked();

private:
    void FillList();
    void AddItem(int item);
    void OfferReplay(int item);
    void Show(int item);
    void PlayClick() const;

    std::vector<GalleryPicture> pictures;
    std::vector<TexturePtr> textures;
    std::optional<int> shown;
    bool slideshow = false;
    float slideStart = 0;
};

}  // namespace crayvelle
