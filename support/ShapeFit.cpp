/*
 * Both functions compare r's aspect with the wanted one and resize a single side about the centre:
 * one shrinks the side that is too long, the other grows the side that is too short.
 */
#include "support/ShapeFit.h"

namespace crayvelle {

namespace {
// Cross-multiplied, so no division has to round before the comparison.
bool SameShape(Rect r, float width, float height) { return r.width * height == r.height * width; }

Rect WithWidth(Rect r, float w) { return {r.x + (r.width - w) / 2, r.y, w, r.height}; }

Rect WithHeight(Rect r, float h) { return {r.x, r.y + (r.height - h) / 2, r.width, h}; }
}  // namespace

Rect FitShape(Rect r, float width, float height) {
    if (SameShape(r, width, height)) return r;
    const float aspect = width / height;
    if (r.width / r.height > aspect) return WithWidth(r, r.height * aspect);
    return WithHeight(r, r.width / aspect);
}

Rect CoverShape(Rect r, float width, float height) {
    if (SameShape(r, width, height)) return r;
    const float aspect = width / height;
    // For a 200 x 100 r and shape 1 : 1, this gives 200 x 200 starting 50 below r.y, where
    // FitShape gives 100 x 100.
    if (r.width / r.height > aspect) return WithHeight(r, r.width / aspect);
    return WithWidth(r, r.height * aspect);
}

}  // namespace crayvelle
