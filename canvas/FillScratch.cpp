/*
 * Owns the working storage of the region searches, created on first use and then reused. A copy
 * starts without parts and an assignment keeps the target's own, so copying the owner neither
 * duplicates nor shares scratch data.
 */
#include "canvas/FillScratch.h"

#include "canvas/PatternSearch.h"
#include "canvas/RegionSearch.h"

namespace crayvelle {

struct FillScratch::Parts {
    ClaimMap claims;
    PatternSearch pattern;
    Bytes paintRow;
};

FillScratch::FillScratch() = default;
FillScratch::~FillScratch() = default;
FillScratch::FillScratch(const FillScratch&) {}
FillScratch& FillScratch::operator=(const FillScratch&) { return *this; }

FillScratch::Parts& FillScratch::Made() {
    if (!parts) parts = std::make_unique<Parts>();
    return *parts;
}

ClaimMap& FillScratch::Claims() { return Made().claims; }

PatternSearch& FillScratch::Pattern() { return Made().pattern; }

Bytes& FillScratch::PaintRow() { return Made().paintRow; }

}  // namespace crayvelle
