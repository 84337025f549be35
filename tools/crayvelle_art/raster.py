"""Coverage masks and the premultiplied picture they are composited into.

Shapes are polygons and thick polylines; edges are anti-aliased by signed distance
(coverage = 0.5 + distance / feather), which is exact enough and far cheaper than
supersampling."""
import math

from .geometry import circle
from .png import write_png


class Mask:
    """Coverage 0..1 per pixel; shapes are added as a union (max)."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.cover = [0.0] * (width * height)
        self.x0, self.y0, self.x1, self.y1 = width, height, -1, -1

    def grow(self, x0, y0, x1, y1):
        self.x0, self.y0 = min(self.x0, x0), min(self.y0, y0)
        self.x1, self.y1 = max(self.x1, x1), max(self.y1, y1)


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    ex, ey = px - ax - t * dx, py - ay - t * dy
    return math.sqrt(ex * ex + ey * ey)


def fill_polygon(mask, contours, feather=1.0):
    """Fills contours with the non-zero winding rule (a reversed inner contour is a hole).

    Each row is scanned once: pixels whose centre is more than the edge band away from
    every edge are simply inside or outside; only pixels near an edge get a distance."""
    edges = []
    for contour in contours:
        for i, (ax, ay) in enumerate(contour):
            bx, by = contour[(i + 1) % len(contour)]
            if (ax, ay) != (bx, by):
                edges.append((ax, ay, bx, by, min(ay, by), max(ay, by), min(ax, bx), max(ax, bx)))
    if not edges:
        return
    band = feather * 0.5 + 0.5
    width, cover = mask.width, mask.cover
    top = max(0, int(math.floor(min(e[4] for e in edges) - band)))
    bottom = min(mask.height - 1, int(math.ceil(max(e[5] for e in edges) + band)))
    left = max(0, int(math.floor(min(e[6] for e in edges) - band)))
    right = min(width - 1, int(math.ceil(max(e[7] for e in edges) + band)))
    if top > bottom or left > right:
        return
    mask.grow(left, top, right, bottom)
    for j in range(top, bottom + 1):
        yc = j + 0.5
        crossings, near = [], []
        for e in edges:
            ax, ay, bx, by, lo, hi = e[:6]
            if lo <= yc < hi:
                crossings.append((ax + (yc - ay) * (bx - ax) / (by - ay), 1 if by > ay else -1))
            if lo - band <= yc <= hi + band:
                near.append(e)
        spans = winding_spans(crossings)
        row = j * width
        exact = {}
        for e in near:
            for i in range(max(left, int(e[6] - band - 0.5)), min(right, int(e[7] + band + 0.5)) + 1):
                exact[i] = None
        for i in exact:
            xc = i + 0.5
            distance = min(segment_distance(xc, yc, e[0], e[1], e[2], e[3]) for e in near)
            inside = any(a <= xc < b for a, b in spans)
            value = 0.5 + (distance if inside else -distance) / feather
            exact[i] = max(cover[row + i], min(1.0, value))
        for a, b in spans:
            i0, i1 = max(left, int(math.ceil(a - 0.5))), min(right + 1, int(math.ceil(b - 0.5)))
            if i1 > i0:
                cover[row + i0:row + i1] = [1.0] * (i1 - i0)
        for i, value in exact.items():
            cover[row + i] = value


def winding_spans(crossings):
    crossings.sort()
    spans, winding, start = [], 0, 0.0
    for x, direction in crossings:
        if winding == 0:
            start = x
        winding += direction
        if winding == 0 and x > start:
            spans.append((start, x))
    return spans


def stroke_segment(mask, ax, ay, bx, by, radius, feather=1.0):
    band = radius + feather * 0.5 + 0.5
    x0, x1 = max(0, int(min(ax, bx) - band)), min(mask.width - 1, int(max(ax, bx) + band) + 1)
    y0, y1 = max(0, int(min(ay, by) - band)), min(mask.height - 1, int(max(ay, by) + band) + 1)
    if x0 > x1 or y0 > y1:
        return
    mask.grow(x0, y0, x1, y1)
    width, cover = mask.width, mask.cover
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    for j in range(y0, y1 + 1):
        yc = j + 0.5
        row = j * width
        for i in range(x0, x1 + 1):
            xc = i + 0.5
            t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((xc - ax) * dx + (yc - ay) * dy) / length2))
            ex, ey = xc - ax - t * dx, yc - ay - t * dy
            value = 0.5 + (radius - math.sqrt(ex * ex + ey * ey)) / feather
            if value > cover[row + i]:
                cover[row + i] = min(1.0, value)


def stroke_polyline(mask, points, width, closed=False, feather=1.0):
    """Round caps and joins: the union of one capsule per segment, long ones split so
    their bounding boxes stay small."""
    radius = width * 0.5
    path = list(points) + ([points[0]] if closed and len(points) > 2 else [])
    if len(path) == 1:
        path = path * 2
    for (ax, ay), (bx, by) in zip(path, path[1:]):
        pieces = max(1, int(math.hypot(bx - ax, by - ay) / 12.0))
        for k in range(pieces):
            t0, t1 = k / pieces, (k + 1) / pieces
            stroke_segment(mask, ax + (bx - ax) * t0, ay + (by - ay) * t0,
                           ax + (bx - ax) * t1, ay + (by - ay) * t1, radius, feather)


def parse_colour(colour):
    """'#rrggbb' or '#rrggbbaa' to (r, g, b) in 0..255 and alpha in 0..1."""
    text = colour.lstrip("#")
    alpha = int(text[6:8], 16) / 255.0 if len(text) == 8 else 1.0
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16)), alpha


class Picture:
    """Premultiplied RGBA in floats, painted by compositing masks over it.

    Fully transparent pixels keep the colour `clear` (by default the outline's), so that
    bilinear scaling blends an edge towards its own outline rather than a pale fringe."""

    def __init__(self, width, height, line_width=8.0, outline="#2b2838", background=None, clear=None, feather=1.0):
        self.width, self.height = width, height
        self.line_width, self.outline = line_width, outline
        self.feather = feather  # the width of every anti-aliased edge, in pixels
        self.zoom = 1.0  # drawings are scaled by this about the middle, to fit a picture that would spill
        self.clear_rgb = bytes(parse_colour(clear or outline)[0])
        count = width * height
        if background:
            (r, g, b), _ = parse_colour(background)
            self.r, self.g, self.b, self.a = [float(r)] * count, [float(g)] * count, [float(b)] * count, [1.0] * count
        else:
            self.r, self.g, self.b, self.a = [0.0] * count, [0.0] * count, [0.0] * count, [0.0] * count

    def mask(self):
        return Mask(self.width, self.height)

    def paint(self, mask, colour):
        (cr, cg, cb), alpha = parse_colour(colour)
        cover, width = mask.cover, self.width
        r, g, b, a = self.r, self.g, self.b, self.a
        for j in range(mask.y0, mask.y1 + 1):
            for k in range(j * width + mask.x0, j * width + mask.x1 + 1):
                m = cover[k]
                if m > 0.0:
                    s = m * alpha
                    keep = 1.0 - s
                    r[k] = cr * s + r[k] * keep
                    g[k] = cg * s + g[k] * keep
                    b[k] = cb * s + b[k] * keep
                    a[k] = s + a[k] * keep

    # Drawing verbs. Polygons are lists of (x, y); `contours` lists of polygons.

    def place(self, points):
        cx, cy, z = self.width / 2, self.height / 2, self.zoom
        return [(cx + (x - cx) * z, cy + (y - cy) * z) for x, y in points]

    def fill(self, contours, colour, feather=None):
        mask = self.mask()
        fill_polygon(mask, [self.place(c) for c in contours], feather or self.feather)
        self.paint(mask, colour)

    def line(self, points, width, colour, closed=False, feather=None):
        mask = self.mask()
        stroke_polyline(mask, self.place(points), width * self.zoom, closed, feather or self.feather)
        self.paint(mask, colour)

    def lines(self, polylines, width, colour):
        mask = self.mask()
        for points in polylines:
            stroke_polyline(mask, self.place(points), width * self.zoom, feather=self.feather)
        self.paint(mask, colour)

    def blob(self, points, colour, line_width=None):
        """A filled polygon with the dark outline centred on its edge."""
        self.fill([points], colour)
        self.line(points, line_width or self.line_width, self.outline, closed=True)

    def group(self, parts, colour, line_width=None):
        """Polygons ('poly', points) and thick lines ('line', points, width) drawn as one
        outlined silhouette: all outlines first, then all fills, so inner seams vanish."""
        lw, z = (line_width or self.line_width) * self.zoom, self.zoom
        dark, light = self.mask(), self.mask()
        for part in parts:
            points = self.place(part[1])
            if part[0] == "poly":
                fill_polygon(dark, [points], self.feather)
                stroke_polyline(dark, points, lw, closed=True, feather=self.feather)
                fill_polygon(light, [points], self.feather)
            else:
                stroke_polyline(dark, points, part[2] * z + lw, feather=self.feather)
                stroke_polyline(light, points, part[2] * z, feather=self.feather)
        self.paint(dark, self.outline)
        self.paint(light, colour)

    def dot(self, x, y, radius, colour):
        self.fill([circle(x, y, radius)], colour)

    def inked_box(self):
        """x0, y0, x1, y1 (x1, y1 excluded) of the pixels with any paint."""
        rows = [k // self.width for k, a in enumerate(self.a) if a > 0.0]
        columns = [k % self.width for k, a in enumerate(self.a) if a > 0.0]
        return min(columns), min(rows), max(columns) + 1, max(rows) + 1

    def rgba(self):
        out = bytearray(self.width * self.height * 4)
        for k, alpha in enumerate(self.a):
            o = 4 * k
            if alpha <= 0.0:
                out[o:o + 3] = self.clear_rgb
                continue
            out[o] = min(255, int(self.r[k] / alpha + 0.5))
            out[o + 1] = min(255, int(self.g[k] / alpha + 0.5))
            out[o + 2] = min(255, int(self.b[k] / alpha + 0.5))
            out[o + 3] = min(255, int(alpha * 255.0 + 0.5))
        return out

    def save(self, relative_path):
        write_png(relative_path, self.width, self.height, self.rgba())
