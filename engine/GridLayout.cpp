#include "engine/GridLayout.h"

#include "engine/UiRect.h"
#include "engine/SceneObject.h"

namespace crayvelle {

void GridLayout::Arrange() {
    int live = 0;
    for (int i = 0; i < owner->ChildCount(); ++i)
        if (owner->GetChild(i)->Shown()) ++live;
    int columns = constraintCount > 0 ? constraintCount : (live > 0 ? live : 1);
    int rows = (live + columns - 1) / columns;
    int slot = 0;
    for (int i = 0; i < owner->ChildCount(); ++i) {
        SceneObject* child = owner->GetChild(i);
        if (!child->Shown()) continue;
        auto* rect = child->Find<UiRect>();
        if (!rect) rect = &child->AddComponent<UiRect>();
        int column = slot % columns;
        int row = slot / columns;
        rect->anchorMin = rect->anchorMax = {0, 1};
        rect->offsetMin = {column * (cellSize.x + spacing.x), -row * (cellSize.y + spacing.y) - cellSize.y};
        rect->offsetMax = {rect->offsetMin.x + cellSize.x, rect->offsetMin.y + cellSize.y};
        child->localPosition = {};
        ++slot;
    }
    if (auto* own = owner->Find<UiRect>()) {
        float width = columns * cellSize.x + (columns - 1) * spacing.x;
        float height = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0;
        own->SetFixedSize({0.5f, 0.5f}, {width, height});
    }
}

}  // namespace crayvelle
