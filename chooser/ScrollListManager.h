#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "chooser/StoredThumbnail.h"
#include "engine/Controller.h"
#include "engine/Routine.h"
#include "platform/Texture.h"
#include "platform/Vectors.h"

namespace crayvelle {

class GridLayout;
class UiRect;
class ScrollView;
class SceneObject;

// Width and height of the canvas a thumbnail is made from.
struct PictureSize {
    int width = 0;
    int height = 0;
};

// One picture list of the main screen: a single row (or column) of equal cells behind a
// viewport one cell large. The controller sits on the list content, whose parent is the
// scroll view's viewport; the content's children are the items. Once the scroll motion is
// slow the list glides to the nearest item; the centred item is drawn large, the others small.
// Its buttons' handlers are named after saveIndexString ("ColoringList.LoadGame"), so lists on
// one screen need different prefixes.
class ScrollListManager : public Controller {
public:
    // Configuration.
    std::string saveIndexString = "ColoringList";
    bool horizontalList = false;
    float cellSizeX = 512;
    float cellSizeY = 288;
    float spacing = -50;
    bool useButtons = false;
    SceneObject* backwardButton = nullptr;
    SceneObject* forwardButton = nullptr;
    // Each item shows the store's picture under its key; a screen that fills its list itself
    // (the gallery) turns this off.
    bool storedThumbnails = true;
    // The model of the play button on an item whose picture can replay how it was made (hidden
    // in the screen file); none for a list without replays.
    SceneObject* replayButton = nullptr;
    // File, object and controller the configuration came from, for set-up errors.
    std::string configPlace;

    // Built at set-up.
    std::vector<float> snapPositions;
    // Half the step between neighbouring items.
    float currentCharCheckTemp = 0;
    std::vector<SceneObject*> listOfCharacters;
    std::int32_t firstPos = 0;

    // Glide and focus.
    Vector3 newLerpPosition;
    bool lerping = false;
    float lerpingSpeed = 0.1f;
    float focusedElementScale = 1.2f;
    float unfocusedElementsScale = 0.5f;
    // Arrow lock: set by an arrow step, cleared 0.4 s later.
    bool buttonPressed = false;
    std::int32_t currentCharacter = 0;

    // Size of a blank canvas's thumbnail.
    std::int32_t texWidth = 1024;
    std::int32_t texHeight = 576;

    // Thumbnails by picture key, shared by every list for the whole run; created by the
    // first set-up. Each finds its pixels when first drawn.
    static std::optional<std::map<std::string, TexturePtr>> allTexturesDic;
    // What each cached thumbnail found when drawn, the play button's offer with it.
    static std::map<std::string, std::shared_ptr<ThumbnailFindings>> thumbnailFindings;
    // Saved pictures decoded into thumbnails so far this run (a thumbnail kept beside its entry
    // needs none), for the state report.
    static std::int64_t thumbnailDecodes;

    // Set-up at creation. Throws SceneError when the objects around the list do not fit.
    void CheckObjects() override;
    void LayOutAsOpened() override;
    void OnCreate() override;
    // Once per frame after all other per-frame work: snap, glide, scale, arrow looks.
    void AfterFrame() override;
    void RegisterHandlers(HandlerRegistry& registry) override;
    void WriteState(nlohmann::json& state) const override;

    // Layout.
    void SetNewPos(std::int32_t num);
    // For a screen that adds the items itself: lays out every item there is now, the first centred.
    void ShowItemsFromFirst();
    // The list position p: the content's local position along the list's axis.
    float ListPosition() const;
    float Step() const { return 2 * currentCharCheckTemp; }
    // How far item i is from the centre at the current list position.
    float DistanceFromCentre(int item) const;

    // Snapping.
    void SetLerpPositionToClosestSnapPoint();
    void SetCurrentCharacter();

    // Arrow buttons.
    void BackwardButtonPressed();
    void ForwardButtonPressed();
    Routine ButtonPressed();
    void SetButtonActive(SceneObject* button);
    void SetButtonInactive(SceneObject* button);

    // Thumbnails.
    void LoadAllTexture();
    // The cached thumbnail, or a new one of the stored picture; null when nothing is stored
    // under key.
    TexturePtr LoadImage(const std::string& key, bool update, PictureSize size);
    // A stored picture found unusable when its thumbnail was drawn.
    static bool ThumbnailUnusable(const std::string& key);
    bool ShowsReplayableThumbnail(int item) const;
    // The list prefix followed by the item index: the key of the item's saved picture.
    std::string PictureKey(int index) const;

    // Opening a picture, or its replay.
    void LoadGame(std::int32_t index);
    void PlayReplay(std::int32_t index);

private:
    [[noreturn]] void Fail(const std::string& problem) const;
    void FindScreenObjects();
    void MergeCellSize();
    void ConfigureAxis();
    void BuildSnapPositions();
    int ItemCount() const { return static_cast<int>(listOfCharacters.size()); }
    int ItemOfSnapIndex(int k) const;
    Vector3 SnapTarget(int item) const;
    std::optional<int> SnapIndexAtListPosition() const;
    void FollowPointer();
    void ApplyFocusScale();
    void Glide();
    void UpdateArrowButtons();
    void StepTo(int item);
    PictureSize ThumbnailSize(int item) const;
    // What the thumbnails drawn so far found: items whose picture is unusable drop it, items
    // whose picture replays get their play button.
    void ApplyThumbnailFindings();
    void DropUnusableThumbnail(int item);
    void OfferReplay(int item);
    // Colouring-page items hold their outline as their first child.
    bool IsPageItem(int item) const;
    std::int32_t PageOf(int item) const { return IsPageItem(item) ? item : -1; }

    GridLayout* grid = nullptr;
    UiRect* contentRect = nullptr;
    UiRect* viewportRect = nullptr;
    ScrollView* scrollView = nullptr;
};

}  // namespace crayvelle
