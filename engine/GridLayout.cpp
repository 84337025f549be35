/*
 * Arrange counts the shown children first, because the column count depends on that total, then
 * gives each one a slot and last sizes its own rectangle from the resulting columns and rows.
 * Hidden children take no slot, so they leave no gap.
 */
#include "engine/GridLayout.h"

#include <algorithm>

#include "engine/UiRect.h"
#include "engine/SceneObject.h"

namespace crayvelle {

namespace {
// Cells per row when the rows wrap at the width: as many as fit, then spread evenly over the rows.
int WrappedColumns(int live, float width, float cell, float spacing) {
    // A row of n cells has only n - 1 gaps, so one spacing is added to the width before dividing.
    const int fit = std::max(1, static_cast<int>((width + spacing) / (cell + spacing)));
    const int rows = (live + fit - 1) / fit;
    // With 5 children and room for 4 there are 2 rows, so 3 columns give rows of 3 and 2 instead
    // of 4 and 1.
    return (live + rows - 1) / rows;
}
}  // namespace

void GridLayout::Arrange(float parentWidth) {
    int live = 0;
    for (int i = 0; i < owner->ChildCount(); ++i)
        if (owner->GetChild(i)->Shown()) ++live;
    int columns = constraintCount > 0 ? constraintCount : (live > 0 ? live : 1);
    if (wrap && live > 0) columns = WrappedColumns(live, parentWidth - 2 * padding, cellSize.x, spacing.x);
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
        rect->offsetMin = {padding + column * (cellSize.x + spacing.x),
                           -padding - row * (cellSize.y + spacing.y) - cellSize.y};
        rect->offsetMax = {rect->offsetMin.x + cellSize.x, rect->offsetMin.y + cellSize.y};
        child->localPosition = {};
        ++slot;
    }
    if (auto* own = owner->Find<UiRect>()) {
        float width = columns * cellSize.x + (columns - 1) * spacing.x + 2 * padding;
        // Without rows the gap term would be minus one spacing, so only the padding counts.
        float height = (rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0) + 2 * padding;
        own->SetFixedSize(align, {width, height}, align);
    }
}

}  // namespace crayvelle
