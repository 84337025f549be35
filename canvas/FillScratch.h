#pragma once
#include <memory>

#include "canvas/Bytes.h"

namespace crayvelle {

class ClaimMap;
struct PatternSearch;

// The memory the region searches keep between calls, so that a fill or an area lock allocates
// nothing once it has run at a canvas size, and clears only what the search before it touched.
// Made on first use; a copy of the canvas starts without it.
class FillScratch {
public:
    FillScratch();
    ~FillScratch();
    FillScratch(const FillScratch&);
    FillScratch& operator=(const FillScratch&);

    ClaimMap& Claims();
    PatternSearch& Pattern();
    // A row of the colour fill's paint, copied over long spans.
    Bytes& PaintRow();

private:
    struct Parts;
    Parts& Made();

    std::unique_ptr<Parts> parts;
};

}  // namespace crayvelle
