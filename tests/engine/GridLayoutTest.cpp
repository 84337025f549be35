// The grid's own arithmetic: rows that wrap at the parent's width in rows of equal length, the
// point of the parent it is pinned at, and the padding that lets a grid be its own plate.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GridLayout.h"
#include "engine/SceneObject.h"
#include "engine/UiRect.h"

namespace crayvelle::test {
namespace {

struct Laid {
    int columns;
    int rows;
    Vector2 size;
};

// A grid of n cells of 10 × 10, 2 apart, arranged for a parent of the width; the columns are
// counted from the cells' left offsets, the rows from their top offsets.
Laid Arrange(GridLayout& grid, SceneObject& object, int cells, float parentWidth) {
    for (int i = 0; i < cells; ++i) object.AddChild(std::make_unique<SceneObject>("Cell" + std::to_string(i)));
    grid.Arrange(parentWidth);
    int columns = 0, rows = 0;
    for (int i = 0; i < object.ChildCount(); ++i) {
        const UiRect& r = *object.GetChild(i)->Find<UiRect>();
        if (r.offsetMax.y == object.GetChild(0)->Find<UiRect>()->offsetMax.y) ++columns;
        if (r.offsetMin.x == object.GetChild(0)->Find<UiRect>()->offsetMin.x) ++rows;
    }
    return {columns, rows, object.Find<UiRect>()->SizeDelta()};
}

TEST(GridLayoutTest, WrappedRowsTakeWhatFitsAndShareTheCellsEvenly) {
    struct Case {
        int cells;
        float width;
        int columns;
        int rows;
    };
    // 10-wide cells 2 apart: 9 fit in 106, 12 in 142.
    for (const Case& c : {Case{12, 142, 12, 1}, Case{12, 141.9f, 6, 2}, Case{12, 106, 6, 2}, Case{12, 60, 4, 3},
                          Case{5, 5, 1, 5}, Case{7, 106, 7, 1}}) {
        SCOPED_TRACE(std::to_string(c.cells) + " cells in " + std::to_string(c.width));
        SceneObject object("Grid");
        object.AddComponent<UiRect>();
        auto& grid = object.AddComponent<GridLayout>();
        grid.cellSize = {10, 10};
        grid.spacing = {2, 2};
        grid.wrap = true;
        const Laid laid = Arrange(grid, object, c.cells, c.width);
        EXPECT_EQ(laid.columns, c.columns);
        EXPECT_EQ(laid.rows, c.rows);
        EXPECT_EQ(laid.size.x, c.columns * 12.0f - 2);
    }
}

TEST(GridLayoutTest, TheGridIsPinnedAtItsAlignPointAndPaddedAroundItsCells) {
    SceneObject object("Grid");
    object.AddComponent<UiRect>();
    auto& grid = object.AddComponent<GridLayout>();
    grid.cellSize = {10, 10};
    grid.spacing = {2, 2};
    grid.align = {0.5f, 1};
    grid.padding = 3;
    const Laid laid = Arrange(grid, object, 3, 1000);
    const UiRect& own = *object.Find<UiRect>();
    EXPECT_EQ(own.anchorMin, (Vector2{0.5f, 1}));
    EXPECT_EQ(own.anchorMax, (Vector2{0.5f, 1}));
    EXPECT_EQ(laid.size, (Vector2{3 * 10 + 2 * 2 + 6, 10 + 6}));
    EXPECT_EQ(own.offsetMax.y, 0) << "its top edge on the parent's top edge";
    const UiRect& first = *object.GetChild(0)->Find<UiRect>();
    EXPECT_EQ(first.offsetMin, (Vector2{3, -13}));
    EXPECT_EQ(first.offsetMax, (Vector2{13, -3}));
}

}  // namespace
}  // namespace crayvelle::test
