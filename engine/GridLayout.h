#pragma once
#include "engine/Component.h"
#include "platform/Vectors.h"

namespace crayvelle {

// Places the active children of its object in equal cells, row by row from the top-left
// corner, and sizes its object to hold them, pinned at a point of its parent. Reference pixels;
// a negative spacing overlaps the cells.
class GridLayout : public Component {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    // Cells per row; 0 puts every child in one row.
    int constraintCount = 0;
    // With wrap, rows hold as many cells as the parent's width takes, in rows of equal length.
    bool wrap = false;
    // The point of the parent (0 to 1 from its bottom-left corner) that the grid's rectangle is
    // pinned at, by the same point of its own.
    Vector2 align{0.5f, 0.5f};
    // Room between the cells and the edge of the grid's own rectangle.
    float padding = 0;

    // parentWidth: the width of the parent's rectangle in reference pixels.
    void Arrange(float parentWidth);
};

}  // namespace crayvelle
