// Set-up of a picture list: the screen objects around it, cell size, orientation,
// spacing, snap positions and the start item.
#include <algorithm>

#include "chooser/ScrollListManager.h"
#include "chooser/SnapGeometry.h"
#include "engine/ControllerHost.h"
#include "engine/SceneError.h"
#include "engine/GridLayout.h"
#include "platform/PreferencesStore.h"
#include "engine/UiRect.h"
#include "engine/SceneObject.h"
#include "engine/ScrollView.h"
#include "engine/UiImage.h"

namespace crayvelle {

namespace {

// Resizes a rectangle about its centre, wherever its anchors are.
void SetSizeKeepingCentre(UiRect& rect, Vector2 size) {
    Vector2 anchor{(rect.anchorMin.x + rect.anchorMax.x) / 2, (rect.anchorMin.y + rect.anchorMax.y) / 2};
    Vector2 centre{(rect.offsetMin.x + rect.offsetMax.x) / 2, (rect.offsetMin.y + rect.offsetMax.y) / 2};
    rect.anchorMin = rect.anchorMax = anchor;
    rect.offsetMin = {centre.x - size.x / 2, centre.y - size.y / 2};
    rect.offsetMax = {centre.x + size.x / 2, centre.y + size.y / 2};
}

}  // namespace

// Touches only this list's own objects, so it can run again in OnCreate.
void ScrollListManager::CheckObjects() {
    FindScreenObjects();
    MergeCellSize();
    ConfigureAxis();
    currentCharCheckTemp = ((horizontalList ? cellSizeX : cellSizeY) + spacing) * 0.5f;
    if (currentCharCheckTemp <= 0) Fail("cell size plus spacing along the list must be above 0");
}

// The stored item centred; the thumbnails are left to OnCreate.
void ScrollListManager::LayOutAsOpened() {
    firstPos = host->GetServices().preferences->GetInt(saveIndexString, 0);
    SetSizeKeepingCentre(*viewportRect, {cellSizeX, cellSizeY});
    BuildSnapPositions();
    // A stored index outside the list (the items changed, or the store was edited) clamps to the nearest item.
    SetNewPos(std::clamp(firstPos, 0, ItemCount() - 1));
}

void ScrollListManager::OnCreate() {
    CheckObjects();
    if (!allTexturesDic) allTexturesDic.emplace();
    buttonPressed = false;
    LayOutAsOpened();
    if (storedThumbnails) LoadAllTexture();
}

void ScrollListManager::ShowItemsFromFirst() {
    BuildSnapPositions();
    SetNewPos(0);
}

void ScrollListManager::Fail(const std::string& problem) const {
    throw SceneError(configPlace + ": picture list: " + problem);
}

void ScrollListManager::FindScreenObjects() {
    grid = owner->Find<GridLayout>();
    contentRect = owner->Find<UiRect>();
    if (!grid || !contentRect) Fail("the list content needs a rect and a grid");
    SceneObject* viewport = owner->Parent();
    viewportRect = viewport ? viewport->Find<UiRect>() : nullptr;
    scrollView = viewport ? viewport->Find<ScrollView>() : nullptr;
    if (!viewportRect || !scrollView || scrollView->content != owner)
        Fail("the parent must be a viewport with a rect and a scroll view whose content is this list");
    if (owner->ChildCount() == 0) Fail("needs at least one item");
    for (int i = 0; i < owner->ChildCount(); ++i)
        if (!owner->GetChild(i)->Find<UiImage>())
            Fail("item \"" + owner->GetChild(i)->name + "\" needs an image for its thumbnail");
}

void ScrollListManager::MergeCellSize() {
    if (grid->cellSize == Vector2{0, 0}) {
        grid->cellSize = {cellSizeX, cellSizeY};
        return;
    }
    cellSizeX = grid->cellSize.x;
    cellSizeY = grid->cellSize.y;
}

void ScrollListManager::ConfigureAxis() {
    scrollView->horizontal = horizontalList;
    scrollView->vertical = !horizontalList;
    if (horizontalList) {
        if (grid->spacing == Vector2{0, 0})
            grid->spacing = {spacing, 0};
        else if (grid->spacing.x != 0)
            spacing = grid->spacing.x;
        grid->constraintCount = 0;  // one row
    } else {
        if (grid->spacing == Vector2{0, 0})
            grid->spacing = {0, spacing};
        else if (grid->spacing.y != 0)
            spacing = grid->spacing.y;
        grid->constraintCount = 1;  // one column
    }
}

void ScrollListManager::BuildSnapPositions() {
    snapPositions.clear();
    listOfCharacters.clear();
    for (int i = 0; i < owner->ChildCount(); ++i) listOfCharacters.push_back(owner->GetChild(i));
    int n = ItemCount();
    float cell = horizontalList ? cellSizeX : cellSizeY;
    float length = spacing * static_cast<float>(n - 1) + cell * static_cast<float>(n);
    contentRect->SetFixedSize({0.5f, 0.5f}, horizontalList ? Vector2{length, cellSizeY} : Vector2{cellSizeX, length});
    Vector2 size = contentRect->SizeDelta();
    snapPositions = SnapPositions(n, horizontalList ? size.x : size.y, cell, Step());
    for (int i = 0; i < n; ++i) {
        float s = i == 0 ? focusedElementScale : unfocusedElementsScale;
        listOfCharacters[i]->localScale = {s, s, 1};
    }
}

void ScrollListManager::SetNewPos(std::int32_t num) {
    newLerpPosition = SnapTarget(num);
    currentCharacter = num;
    owner->localPosition = newLerpPosition;
    // The next update ends this glide at once: nothing remains to cover.
    lerping = true;
}

// A column centres its top item at the lowest snap position. The mapping is its own inverse.
int ScrollListManager::ItemOfSnapIndex(int k) const { return horizontalList ? k : ItemCount() - 1 - k; }

Vector3 ScrollListManager::SnapTarget(int item) const {
    float position = snapPositions[ItemOfSnapIndex(item)];
    return horizontalList ? Vector3{position, 0, 0} : Vector3{0, position, 0};
}

float ScrollListManager::ListPosition() const {
    return horizontalList ? owner->localPosition.x : owner->localPosition.y;
}

float ScrollListManager::DistanceFromCentre(int item) const {
    return horizontalList ? snapPositions[item] - ListPosition() : snapPositions[item] + ListPosition();
}

}  // namespace crayvelle
