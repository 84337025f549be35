#pragma once
#include "engine/Component.h"
#include "platform/Vectors.h"

namespace crayvelle {

// Places the active children of its object in equal cells, row by row from the top-left
// corner, and sizes its object around its own centre to hold them. Reference pixels;
// a negative spacing overlaps the cells.
class GridLayout : public Component {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    // Cells per row; 0 puts every child in one row.
    int constraintCount = 0;

    void Arrange();
};

}  // namespace crayvelle
