#!/usr/bin/env python3
"""Draws Crayvelle's pictures into assets/: colouring pages, button icons, stickers,
pattern tiles, the spray stamp and the main screen's backdrop.

Pure Python (zlib + struct) so it runs anywhere the project builds. Shapes are
polygons and thick polylines; edges are anti-aliased by signed distance (coverage
= 0.5 + distance / feather), which is exact enough and far cheaper than
supersampling. Every run writes the same bytes.

    python3 tools/make_art.py
"""
import math
import multiprocessing
import os
import random
import struct
import zlib
from collections import deque

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))

# ---------------------------------------------------------------- PNG writer


def png_bytes(width, height, rgba):
    """8-bit RGBA PNG; every row uses the Up filter, which suits gradients and line art."""
    stride = width * 4
    raw = bytearray()
    previous = bytes(stride)
    for y in range(height):
        row = rgba[y * stride:(y + 1) * stride]
        raw.append(2)
        raw += bytes((a - b) & 255 for a, b in zip(row, previous))
        previous = row

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def write_png(relative_path, width, height, rgba):
    path = os.path.join(ASSETS, relative_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(png_bytes(width, height, rgba))


# ---------------------------------------------------------------- coverage masks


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


# ---------------------------------------------------------------- images


def parse_colour(colour):
    """'#rrggbb' or '#rrggbbaa' to (r, g, b) in 0..255 and alpha in 0..1."""
    text = colour.lstrip("#")
    alpha = int(text[6:8], 16) / 255.0 if len(text) == 8 else 1.0
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16)), alpha


class Picture:
    """Premultiplied RGBA in floats, painted by compositing masks over it.

    Fully transparent pixels keep the colour `clear` (by default the outline's), so that
    bilinear scaling blends an edge towards its own outline rather than a pale fringe."""

    def __init__(self, width, height, line_width=8.0, outline="#2b2838", background=None, clear=None):
        self.width, self.height = width, height
        self.line_width, self.outline = line_width, outline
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

    def fill(self, contours, colour, feather=1.0):
        mask = self.mask()
        fill_polygon(mask, contours, feather)
        self.paint(mask, colour)

    def line(self, points, width, colour, closed=False, feather=1.0):
        mask = self.mask()
        stroke_polyline(mask, points, width, closed, feather)
        self.paint(mask, colour)

    def lines(self, polylines, width, colour):
        mask = self.mask()
        for points in polylines:
            stroke_polyline(mask, points, width)
        self.paint(mask, colour)

    def blob(self, points, colour, line_width=None):
        """A filled polygon with the dark outline centred on its edge."""
        self.fill([points], colour)
        self.line(points, line_width or self.line_width, self.outline, closed=True)

    def group(self, parts, colour, line_width=None):
        """Polygons ('poly', points) and thick lines ('line', points, width) drawn as one
        outlined silhouette: all outlines first, then all fills, so inner seams vanish."""
        lw = line_width or self.line_width
        dark, light = self.mask(), self.mask()
        for part in parts:
            if part[0] == "poly":
                fill_polygon(dark, [part[1]])
                stroke_polyline(dark, part[1], lw, closed=True)
                fill_polygon(light, [part[1]])
            else:
                stroke_polyline(dark, part[1], part[2] + lw)
                stroke_polyline(light, part[1], part[2])
        self.paint(dark, self.outline)
        self.paint(light, colour)

    def dot(self, x, y, radius, colour):
        self.fill([circle(x, y, radius)], colour)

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


# ---------------------------------------------------------------- geometry


def steps_for(length, spacing=3.0, least=12):
    return max(least, int(length / spacing))


def arc(cx, cy, r, a0, a1, n=None, ry=None):
    """Points from angle a0 to a1 (degrees, y down so positive turns clockwise)."""
    ry = r if ry is None else ry
    n = n or steps_for(abs(a1 - a0) / 360.0 * 2 * math.pi * max(r, ry), least=6)
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * k / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * k / n))) for k in range(n + 1)]


def circle(cx, cy, r):
    return arc(cx, cy, r, 0, 360, n=steps_for(2 * math.pi * r, least=16))[:-1]


def ellipse(cx, cy, rx, ry, angle=0.0):
    points = arc(0, 0, rx, 0, 360, n=steps_for(2 * math.pi * max(rx, ry), least=16), ry=ry)[:-1]
    return move(rotate(points, angle), cx, cy)


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def rounded_rect(x0, y0, x1, y1, r):
    return (arc(x1 - r, y0 + r, r, -90, 0) + arc(x1 - r, y1 - r, r, 0, 90)
            + arc(x0 + r, y1 - r, r, 90, 180) + arc(x0 + r, y0 + r, r, 180, 270))


def rounded_polygon(points, r):
    """Replaces each corner by an arc of radius r tangent to both edges."""
    out = []
    n = len(points)
    for i, (px, py) in enumerate(points):
        ax, ay = points[i - 1]
        bx, by = points[(i + 1) % n]
        ux, uy, la = ax - px, ay - py, math.hypot(ax - px, ay - py)
        vx, vy, lb = bx - px, by - py, math.hypot(bx - px, by - py)
        ux, uy, vx, vy = ux / la, uy / la, vx / lb, vy / lb
        half = math.acos(max(-1.0, min(1.0, ux * vx + uy * vy))) / 2
        if half < 1e-6 or half > math.pi / 2 - 1e-6:
            out.append((px, py))
            continue
        tangent = min(r / math.tan(half), la * 0.45, lb * 0.45)
        radius = tangent * math.tan(half)
        bis_x, bis_y = ux + vx, uy + vy
        bis_len = math.hypot(bis_x, bis_y)
        cx = px + bis_x / bis_len * radius / math.sin(half)
        cy = py + bis_y / bis_len * radius / math.sin(half)
        start = math.degrees(math.atan2(py + uy * tangent - cy, px + ux * tangent - cx))
        end = math.degrees(math.atan2(py + vy * tangent - cy, px + vx * tangent - cx))
        sweep = (end - start + 540.0) % 360.0 - 180.0
        out += arc(cx, cy, radius, start, start + sweep)
    return out


def star(cx, cy, outer, inner, points=5, angle=-90.0, roundness=0.0):
    corners = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = math.radians(angle + 180.0 * k / points)
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return rounded_polygon(corners, roundness) if roundness else corners


def heart(cx, cy, size):
    """A heart about 2 * size wide, its middle at (cx, cy)."""
    points = []
    for k in range(120):
        t = 2 * math.pi * k / 120
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        points.append((cx + x * size / 16.0, cy - (y + 2.5) * size / 16.0))
    return points


def rotate(points, degrees, cx=0.0, cy=0.0):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def move(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]


def spline(control, closed=False, per_segment=16):
    """Catmull-Rom curve through the control points."""
    pts = list(control)
    count = len(pts)
    out = []
    segments = count if closed else count - 1
    for i in range(segments):
        p0 = pts[(i - 1) % count] if closed or i > 0 else pts[0]
        p1, p2 = pts[i % count], pts[(i + 1) % count]
        p3 = pts[(i + 2) % count] if closed or i + 2 < count else pts[-1]
        for k in range(per_segment):
            t = k / per_segment
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[d] + (-p0[d] + p2[d]) * t + (2 * p0[d] - 5 * p1[d] + 4 * p2[d] - p3[d]) * t2
                                    + (-p0[d] + 3 * p1[d] - 3 * p2[d] + p3[d]) * t3) for d in (0, 1)))
    if not closed:
        out.append(pts[-1])
    return out


def band(centre, half_widths):
    """Outline of a thick curve: left side, round tip, right side back, round base.
    half_widths gives the half width at each centre point."""
    left, right = [], []
    for i, (x, y) in enumerate(centre):
        ax, ay = centre[max(0, i - 1)]
        bx, by = centre[min(len(centre) - 1, i + 1)]
        length = math.hypot(bx - ax, by - ay)
        nx, ny = -(by - ay) / length, (bx - ax) / length
        w = half_widths[i]
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))

    def cap(point, towards, w):
        direction = math.degrees(math.atan2(point[1] - towards[1], point[0] - towards[0]))
        return arc(point[0], point[1], w, direction + 90, direction - 90)[1:-1]

    return (left + cap(centre[-1], centre[-2], half_widths[-1]) + right[::-1]
            + cap(centre[0], centre[1], half_widths[0]))


def tapered(centre, start_width, end_width):
    n = len(centre) - 1
    return band(centre, [start_width + (end_width - start_width) * i / n for i in range(n + 1)])



def clip_to_box(points, x0, y0, x1, y1):
    """Sutherland-Hodgman: the part of a polygon inside an axis-aligned box."""
    def clip(poly, inside, cross):
        out = []
        for i, p in enumerate(poly):
            q = poly[i - 1]
            if inside(p):
                if not inside(q):
                    out.append(cross(q, p))
                out.append(p)
            elif inside(q):
                out.append(cross(q, p))
        return out

    def at_x(x):
        return lambda a, b: (x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]))

    def at_y(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)

    poly = clip(list(points), lambda p: p[0] >= x0, at_x(x0))
    poly = clip(poly, lambda p: p[0] <= x1, at_x(x1)) if poly else poly
    poly = clip(poly, lambda p: p[1] >= y0, at_y(y0)) if poly else poly
    return clip(poly, lambda p: p[1] <= y1, at_y(y1)) if poly else poly

def inside_polygon(polygon):
    """Non-zero winding test for a closed polygon."""
    xs, ys = [p[0] for p in polygon], [p[1] for p in polygon]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    edges = list(zip(polygon, polygon[1:] + polygon[:1]))

    def test(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        winding = 0
        for (ax, ay), (bx, by) in edges:
            if (ay <= y < by or by <= y < ay) and ax + (y - ay) * (bx - ax) / (by - ay) > x:
                winding += 1 if by > ay else -1
        return winding != 0

    return test


def circle_union(circles):
    """Outer outline of overlapping circles (x, y, r), for clouds, crowns and flowers;
    the union must be star-shaped around the mean centre."""
    mx = sum(c[0] for c in circles) / len(circles)
    my = sum(c[1] for c in circles) / len(circles)
    points = []
    for x, y, r in circles:
        for px, py in circle(x, y, r):
            if all(math.hypot(px - ox, py - oy) >= orr - 1e-6 for ox, oy, orr in circles if (ox, oy, orr) != (x, y, r)):
                points.append((px, py))
    return sorted(points, key=lambda p: math.atan2(p[1] - my, p[0] - mx))


def densify(points, closed, spacing=1.5):
    path = list(points) + ([points[0]] if closed else [])
    out = []
    for (ax, ay), (bx, by) in zip(path, path[1:]):
        n = max(1, int(math.ceil(math.hypot(bx - ax, by - ay) / spacing)))
        out += [(ax + (bx - ax) * k / n, ay + (by - ay) * k / n) for k in range(n)]
    if not closed:
        out.append(path[-1])
    return out


def edge_point(kept, dropped, keep):
    """Bisects a segment for the point where `keep` changes."""
    for _ in range(32):
        mid = ((kept[0] + dropped[0]) / 2, (kept[1] + dropped[1]) / 2)
        if keep(*mid):
            kept = mid
        else:
            dropped = mid
    return kept


def keep_where(points, closed, keep):
    """The runs of a line where keep(x, y) holds. Each cut ends on the edge of the
    shape that decided it, where that shape's own line closes the region."""
    pts = densify(points, closed)
    flags = [keep(x, y) for x, y in pts]
    if not any(flags):
        return []
    if closed:
        if all(flags):
            return [pts + [pts[0]]]
        start = flags.index(False)
        pts, flags = pts[start:] + pts[:start + 1], flags[start:] + flags[:start + 1]
    runs, run = [], None
    for i, point in enumerate(pts):
        if flags[i]:
            if run is None:
                run = [edge_point(point, pts[i - 1], keep)] if i > 0 else []
            run.append(point)
        elif run is not None:
            run.append(edge_point(pts[i - 1], point, keep))
            runs.append(run)
            run = None
    if run:
        runs.append(run)
    return runs


# ---------------------------------------------------------------- colouring pages

PAGE_SIZE = (1024, 576)
PAGE_INK = "#202020"
PAGE_LINE = 6.0
MIN_REGION = 900  # pixels: every region must be big enough for a small finger
PINHOLE = 40  # specks this small, left where lines meet at a shallow angle, are inked over


class LinePage:
    """Outline art: one coverage mask of ink, saved as ink on a fully transparent inside."""

    def __init__(self):
        self.mask = Mask(*PAGE_SIZE)

    def shape(self, points, behind=()):
        """A closed outline, cut away where it passes behind the given shapes."""
        self.line(points, closed=True, behind=behind)

    def line(self, points, closed=False, behind=()):
        fronts = [inside_polygon(p) for p in behind]
        for run in keep_where(points, closed, lambda x, y: not any(f(x, y) for f in fronts)):
            stroke_polyline(self.mask, run, PAGE_LINE, feather=2.0)

    def inside(self, points, within):
        """The part of a line inside a shape, such as a stripe across a body."""
        test = inside_polygon(within)
        for run in keep_where(points, False, test):
            stroke_polyline(self.mask, run, PAGE_LINE, feather=2.0)

    def solid(self, points):
        fill_polygon(self.mask, [points], feather=2.0)

    def alpha(self):
        """Coverage to alpha with a hard core: at least half covered is opaque, the rest
        stays below 127, so the area lock's threshold of 128 never bridges a line."""
        return bytes(255 if c >= 0.5 else min(126, int(c * 255.0 + 0.5)) for c in self.mask.cover)

    def save(self, name, expected_regions):
        alpha = bytearray(self.alpha())
        regions = open_regions(alpha, *PAGE_SIZE)
        for pixels in regions:
            if len(pixels) <= PINHOLE:
                for k in pixels:
                    alpha[k] = 255
        sizes = [len(pixels) for pixels in regions if len(pixels) > PINHOLE]
        print(f"{name}: {len(sizes)} regions, smallest {min(sizes)} px, "
              f"{len(regions) - len(sizes)} pinholes closed")
        if len(sizes) != expected_regions or min(sizes) < MIN_REGION:
            raise ValueError(f"{name}: expected {expected_regions} regions of at least {MIN_REGION} px, "
                             f"found sizes {sorted(sizes)}")
        (r, g, b), _ = parse_colour(PAGE_INK)
        rgba = bytearray(len(alpha) * 4)
        rgba[0::4], rgba[1::4], rgba[2::4] = bytes([r]) * len(alpha), bytes([g]) * len(alpha), bytes([b]) * len(alpha)
        rgba[3::4] = alpha
        write_png(f"pages/{name}.png", *PAGE_SIZE, rgba)


def open_regions(alpha, width, height):
    """Pixel lists of the 4-connected regions a flood fill from a transparent pixel
    reaches (alpha within 128 of 0, the app's threshold)."""
    open_px = bytearray(1 if a <= 128 else 0 for a in alpha)
    regions = []
    for start in range(width * height):
        if not open_px[start]:
            continue
        open_px[start] = 0
        queue, pixels = deque([start]), []
        while queue:
            k = queue.popleft()
            pixels.append(k)
            x = k % width
            for n in (k - width if k >= width else -1, k + width if k < width * (height - 1) else -1,
                      k - 1 if x > 0 else -1, k + 1 if x < width - 1 else -1):
                if n >= 0 and open_px[n]:
                    open_px[n] = 0
                    queue.append(n)
        regions.append(pixels)
    return regions


def page_house():
    page = LinePage()
    roof = [(262, 262), (512, 96), (762, 262)]
    body = rect(300, 250, 724, 478)
    page.shape(roof)
    page.shape(body, behind=[roof])
    page.shape(rect(612, 100, 672, 240), behind=[roof])  # chimney
    door = [(472, 478)] + arc(512, 386, 40, 180, 360) + [(552, 478)]
    page.shape(door)
    page.solid(circle(536, 436, 7))
    for x0 in (330, 584):
        page.shape(rect(x0, 300, x0 + 110, 400))
        page.line([(x0 + 55, 300), (x0 + 55, 400)])
        page.line([(x0, 350), (x0 + 110, 350)])
    page.line([(472, 478), (430, 590)])  # path to the door
    page.line([(552, 478), (594, 590)])
    crown = circle_union([(900, 205, 56), (950, 250, 52), (860, 255, 50), (910, 290, 50), (960, 300, 36)])
    page.shape(crown)
    ground = spline([(-20, 446), (120, 432), (300, 452), (512, 462), (724, 452), (900, 436), (1044, 446)])
    page.line(ground, behind=[body])
    below_ground = ground + [(1044, 600), (-20, 600)]
    page.shape(rect(888, 260, 932, 520), behind=[crown, below_ground])  # trunk
    # A smiling sun with rays.
    page.shape(circle(140, 122, 72))
    for k in range(10):
        a = math.radians(18 + 36 * k)
        page.line([(140 + 92 * math.cos(a), 122 + 92 * math.sin(a)), (140 + 122 * math.cos(a), 122 + 122 * math.sin(a))])
    page.solid(ellipse(114, 106, 8, 12))
    page.solid(ellipse(166, 106, 8, 12))
    page.line(arc(140, 124, 38, 30, 150))
    page.shape(circle_union([(770, 74, 34), (815, 56, 42), (865, 72, 36), (900, 88, 24), (735, 90, 22)]))
    page.shape(circle_union([(320, 62, 26), (352, 48, 32), (388, 62, 26)]))
    page.save("page0", 21)


def page_cat():
    page = LinePage()
    head = circle(512, 190, 112)
    page.shape(head)
    for side in (-1, 1):
        tip = (512 + side * 104, 46)
        ear = rounded_polygon([(512 + side * 20, 150), tip, (512 + side * 112, 150)], 14)
        page.shape(ear, behind=[head])
        page.solid(ellipse(512 + side * 42, 176, 13, 19))
        for k in range(3):
            page.line([(512 + side * 58, 204 + 18 * k), (512 + side * 150, 186 + 34 * k)])
    page.solid(rounded_polygon([(494, 210), (530, 210), (512, 230)], 5))
    page.line([(512, 228), (512, 240)])
    page.line(arc(497, 240, 15, 0, 160))
    page.line(arc(527, 240, 15, 20, 180))
    paws = [ellipse(452, 536, 44, 26), ellipse(572, 536, 44, 26)]
    for paw in paws:
        page.shape(paw)
    for x in (440, 464, 560, 584):
        page.line([(x, 562), (x, 548)])
    body = ellipse(512, 400, 148, 150)
    page.shape(body, behind=[head] + paws)
    page.shape(ellipse(512, 408, 76, 82))  # tummy
    tail = tapered(spline([(600, 470), (700, 480), (770, 430), (790, 350), (760, 290)], per_segment=20), 22, 18)
    page.shape(tail, behind=[body])
    ball = circle(880, 488, 64)
    page.shape(ball)
    for r in (100, 142):
        page.inside(arc(760, 488, r, -60, 60), ball)
    page.line(spline([(840, 537), (800, 556), (760, 548), (720, 566)]), behind=[ball])
    bowl_rim = ellipse(200, 468, 96, 24)
    page.shape(bowl_rim)
    page.shape(arc(200, 466, 96, 0, 180, ry=74), behind=[bowl_rim])
    for x, y, s in ((150, 120, 34), (270, 210, 30), (860, 130, 36), (760, 220, 30)):
        page.shape(heart(x, y, s))
    page.save("page1", 18)


def page_fish():
    page = LinePage()
    surface = [(x, 70 + 12 * math.sin(2 * math.pi * x / 170)) for x in range(-20, 1045, 4)]
    page.line(surface)
    sand = [(x, 500 - 0.04 * x + 12 * math.sin(x / 90)) for x in range(-20, 1045, 4)]
    page.line(sand)
    below_sand = sand + [(1044, 600), (-20, 600)]
    body = ellipse(500, 280, 190, 118)
    page.shape(body)
    page.shape(rounded_polygon([(350, 280), (196, 164), (250, 280), (196, 396)], 12), behind=[body])
    page.shape(spline([(410, 200), (440, 140), (520, 108), (594, 136), (590, 200)], closed=True), behind=[body])
    page.shape(rounded_polygon([(450, 360), (420, 452), (560, 396)], 14), behind=[body])
    page.inside(arc(250, 280, 190, -50, 50), body)
    page.inside(arc(350, 280, 190, -50, 50), body)
    page.shape(circle(618, 250, 28))
    page.solid(circle(626, 252, 12))
    page.line(arc(650, 290, 18, 40, 110))
    page.shape(spline([(450, 300), (500, 290), (530, 320), (490, 340)], closed=True))  # side fin
    for x, y, r in ((770, 232, 34), (820, 166, 26), (862, 236, 24), (380, 118, 24), (320, 150, 22)):
        page.shape(circle(x, y, r))
        page.line(arc(x, y, r - 10, 200, 250))
    for base, lean, top in ((110, 1, 300), (760, -1, 350)):
        stem = spline([(base, 560), (base - 20 * lean, 470), (base + 24 * lean, (470 + top) / 2), (base - 10 * lean, top)])
        page.shape(tapered(stem, 22, 12), behind=[below_sand])
    page.shape(star(876, 526, 50, 24, roundness=8))
    page.save("page2", 19)


def page_flower():
    page = LinePage()
    cx, cy = 512, 150
    petals = [(cx + 88 * math.cos(math.radians(22.5 + 45 * k)), cy + 88 * math.sin(math.radians(22.5 + 45 * k)), 42)
              for k in range(8)]
    flower = circle_union(petals + [(cx, cy, 64)])  # the middle disc hides the petals' inner scallops
    page.shape(flower)
    page.shape(circle(cx, cy, 46))
    for k in range(8):  # one line between each pair of petals
        a = math.radians(45 * k)
        page.line([(cx + 46 * math.cos(a), cy + 46 * math.sin(a)), (cx + 108 * math.cos(a), cy + 108 * math.sin(a))])
    rim = rounded_rect(400, 380, 624, 428, 10)
    pot = [(420, 420), (604, 420), (578, 560), (446, 560)]
    page.shape(rim)
    page.shape(pot, behind=[rim])
    page.shape(heart(512, 488, 34))
    stem = tapered(spline([(512, 230), (500, 290), (520, 340), (512, 400)]), 13, 13)
    page.shape(stem, behind=[flower, rim])
    for leaf in (spline([(506, 336), (455, 312), (384, 314), (440, 350)], closed=True),
                 spline([(520, 352), (575, 322), (644, 324), (590, 364)], closed=True)):
        page.shape(leaf, behind=[stem])
    page.line(spline([(500, 336), (450, 326), (404, 318)]), behind=[stem])
    page.line(spline([(524, 352), (580, 338), (626, 328)]), behind=[stem])
    ground = [(x, 530 + 8 * math.sin(x / 60)) for x in range(-20, 1045, 4)]
    page.line(ground, behind=[pot])
    # A butterfly and a bee to colour too.
    body = tapered([(200, 150), (200, 200), (200, 250)], 11, 11)
    upper = [ellipse(200 + s * 52, 178, 58, 44, s * -25) for s in (-1, 1)]
    lower = [ellipse(200 + s * 42, 238, 40, 30, s * 20) for s in (-1, 1)]
    page.shape(body)
    for wing in upper:
        page.shape(wing, behind=[body])
    for wing in lower:
        page.shape(wing, behind=[body] + upper)
    for s in (-1, 1):
        page.line(spline([(200, 150), (200 + s * 12, 122), (200 + s * 30, 104)]), behind=[body])
        page.solid(circle(200 + s * 30, 104, 7))
    bee = ellipse(830, 230, 66, 46)
    page.shape(bee)
    for x in (806, 848):
        page.inside(spline([(x, 170), (x + 10, 230), (x, 290)]), bee)
    for dx, angle in ((-32, -20), (32, 20)):
        page.shape(ellipse(830 + dx, 158, 26, 40, angle), behind=[bee])
    page.solid(circle(878, 220, 7))
    page.line(arc(872, 238, 14, 20, 120))
    page.solid(rounded_polygon([(766, 220), (728, 232), (766, 244)], 4))  # sting
    page.save("page3", 27)


PAGES = [page_house, page_cat, page_fish, page_flower]


# ---------------------------------------------------------------- shared sticker and icon parts

RED, ORANGE, YELLOW, GREEN, BLUE = "#ff5a5f", "#ffa62b", "#ffd93d", "#5fd068", "#4da8ff"
PURPLE, PINK, BROWN, CREAM, WHITE = "#a77bff", "#ff8fc7", "#b5753e", "#ffe8c2", "#ffffff"
DARK_GREEN, SKY, GREY, DARK = "#2fa84f", "#aee3ff", "#b8c2cc", "#2b2838"
SHINE = "#ffffffaa"


def ring(pic, cx, cy, outer, inner, colour):
    pic.fill([circle(cx, cy, outer), circle(cx, cy, inner)[::-1]], colour)
    pic.line(circle(cx, cy, outer), pic.line_width, pic.outline, closed=True)
    pic.line(circle(cx, cy, inner), pic.line_width, pic.outline, closed=True)


def eye(pic, x, y, r):
    pic.dot(x, y, r, DARK)
    pic.dot(x - r * 0.3, y - r * 0.35, r * 0.38, WHITE)


def face(pic, cx, cy, size, cheeks=True):
    """Two glinting eyes and a smile, `size` about the face's half width."""
    eye(pic, cx - size * 0.38, cy - size * 0.12, size * 0.14)
    eye(pic, cx + size * 0.38, cy - size * 0.12, size * 0.14)
    pic.line(arc(cx, cy + size * 0.08, size * 0.3, 25, 155), pic.line_width * 0.9, DARK)
    if cheeks:
        pic.dot(cx - size * 0.62, cy + size * 0.2, size * 0.13, "#ff7b9c88")
        pic.dot(cx + size * 0.62, cy + size * 0.2, size * 0.13, "#ff7b9c88")


def shine(pic, cx, cy, r, a0=200, a1=250, width=None):
    pic.line(arc(cx, cy, r, a0, a1), width or pic.line_width, SHINE)


def sticker_picture():
    return Picture(256, 256, line_width=9.0)


# ---------------------------------------------------------------- stickers, 256 x 256


def st_star(p):
    p.blob(star(128, 138, 118, 54, roundness=14), YELLOW)
    shine(p, 128, 138, 70, 215, 245)
    face(p, 128, 146, 50)


def st_heart(p):
    p.blob(heart(128, 132, 112), RED)
    shine(p, 88, 100, 34, 180, 260, 12)


def st_smiley(p):
    p.blob(circle(128, 128, 110), YELLOW)
    shine(p, 128, 128, 88, 200, 240, 12)
    eye(p, 92, 104, 15)
    eye(p, 164, 104, 15)
    p.line(arc(128, 136, 56, 20, 160), 12, DARK)
    p.dot(68, 150, 15, "#ff7b9c88")
    p.dot(188, 150, 15, "#ff7b9c88")


def st_rainbow(p):
    colours = [RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE]
    for k, colour in enumerate(colours):
        outer, inner = 118 - 14 * k, 104 - 14 * k
        p.fill([arc(128, 176, outer, 180, 360) + arc(128, 176, inner, 360, 180)], colour)
    p.line(arc(128, 176, 118, 180, 360) + arc(128, 176, 34, 360, 180), 9, p.outline, closed=True)
    for x in (46, 210):
        p.blob(circle_union([(x - 26, 188, 22), (x, 176, 30), (x + 26, 190, 20)]), WHITE)


def st_crown(p):
    outline = rounded_polygon([(30, 200), (22, 74), (80, 126), (128, 46), (176, 126), (234, 74), (226, 200)], 8)
    p.blob(outline, YELLOW)
    p.blob(rounded_rect(24, 186, 232, 222, 10), ORANGE)
    for x, colour in ((78, RED), (128, BLUE), (178, GREEN)):
        p.blob(circle(x, 160, 15), colour, 7)
    for x, y in ((22, 74), (128, 46), (234, 74)):
        p.blob(circle(x, y, 13), PINK, 7)


def st_balloon(p):
    p.line(spline([(128, 196), (112, 216), (140, 234), (122, 252)]), 6, DARK)
    p.blob(rounded_polygon([(128, 186), (112, 206), (144, 206)], 4), RED, 7)
    p.blob(spline([(128, 8), (210, 60), (196, 150), (128, 194), (60, 150), (46, 60)], closed=True), RED)
    shine(p, 128, 90, 56, 195, 245, 14)


def st_cat(p):
    for s in (-1, 1):
        p.blob(rounded_polygon([(128 + s * 30, 84), (128 + s * 100, 18), (128 + s * 108, 120)], 12), ORANGE)
        p.fill([rounded_polygon([(128 + s * 58, 82), (128 + s * 94, 44), (128 + s * 96, 104)], 8)], PINK)
    p.blob(ellipse(128, 144, 108, 96), ORANGE)
    for x in (108, 128, 148):
        p.line([(x, 56), (x, 76)], 8, "#e07b1a")  # tabby stripes
    face(p, 128, 148, 80, cheeks=True)
    p.blob(rounded_polygon([(114, 150), (142, 150), (128, 166)], 5), PINK, 6)
    for s in (-1, 1):
        for dy in (-8, 10):
            p.line([(128 + s * 74, 170 + dy * 0.4), (128 + s * 122, 164 + dy * 1.6)], 5, DARK)


def st_dog(p):
    p.blob(ellipse(128, 136, 96, 100), "#e2a66b")
    for s in (-1, 1):
        p.blob(ellipse(128 + s * 96, 128, 34, 70, s * -18), BROWN)
    p.blob(ellipse(128, 176, 58, 44), CREAM)
    eye(p, 92, 116, 14)
    eye(p, 164, 116, 14)
    p.blob(rounded_polygon([(106, 150), (150, 150), (128, 172)], 10), DARK, 6)
    p.blob(rounded_rect(116, 190, 140, 226, 11), PINK, 6)
    p.line(arc(108, 176, 20, 20, 160) + arc(148, 176, 20, 20, 160), 7, DARK)


def st_bear(p):
    for s in (-1, 1):
        p.blob(circle(128 + s * 78, 58, 36), BROWN)
        p.dot(128 + s * 78, 60, 18, "#e2a66b")
    p.blob(circle(128, 140, 104), BROWN)
    p.blob(ellipse(128, 178, 52, 40), CREAM)
    eye(p, 88, 120, 14)
    eye(p, 168, 120, 14)
    p.blob(ellipse(128, 160, 20, 14), DARK, 6)
    p.line(arc(114, 178, 14, 20, 160) + arc(142, 178, 14, 20, 160), 7, DARK)


def st_rabbit(p):
    for s in (-1, 1):
        p.blob(ellipse(128 + s * 42, 64, 28, 62, s * 10), WHITE)
        p.fill([ellipse(128 + s * 42, 66, 13, 44, s * 10)], PINK)
    p.blob(ellipse(128, 170, 96, 80), WHITE)
    face(p, 128, 168, 76)
    p.blob(ellipse(128, 180, 13, 9), PINK, 6)
    p.blob(rect(118, 198, 138, 218), WHITE, 6)
    for s in (-1, 1):
        for dy in (-6, 10):
            p.line([(128 + s * 30, 186 + dy * 0.3), (128 + s * 90, 180 + dy * 1.5)], 5, "#7a7a8a")


def st_pig(p):
    for s in (-1, 1):
        p.blob(rounded_polygon([(128 + s * 40, 70), (128 + s * 104, 24), (128 + s * 100, 100)], 12), PINK)
    p.blob(ellipse(128, 140, 110, 96), "#ffb3d1")
    eye(p, 88, 116, 13)
    eye(p, 168, 116, 13)
    p.blob(ellipse(128, 170, 46, 32), PINK)
    p.fill([ellipse(112, 170, 8, 12)], "#c2417f")
    p.fill([ellipse(144, 170, 8, 12)], "#c2417f")
    p.line(arc(128, 206, 18, 30, 150), 7, DARK)


def st_frog(p):
    for s in (-1, 1):
        p.blob(circle(128 + s * 58, 70, 42), GREEN)
    p.blob(ellipse(128, 150, 116, 84), GREEN)
    for s in (-1, 1):
        p.blob(circle(128 + s * 58, 70, 28), WHITE, 7)
        eye(p, 128 + s * 58, 74, 14)
    p.line(arc(128, 130, 80, 30, 150), 10, DARK)
    p.dot(52, 158, 16, "#ff7b9c99")
    p.dot(204, 158, 16, "#ff7b9c99")


def st_apple(p):
    p.line([(124, 60), (138, 12)], 12, BROWN)
    p.blob(spline([(140, 34), (196, 12), (222, 30), (176, 54)], closed=True), GREEN)
    body = spline([(128, 64), (190, 40), (240, 100), (214, 200), (160, 246), (128, 232), (96, 246),
                   (42, 200), (16, 100), (66, 40)], closed=True)
    p.blob(body, RED)
    shine(p, 100, 130, 60, 190, 240, 14)


def st_banana(p):
    crescent = arc(128, 130, 100, -11.5, 191.5) + arc(128, 76.4, 103.6, 161, 19)
    turn = lambda points: rotate(points, -18, 128, 128)
    p.blob(turn(rounded_polygon(crescent[::2], 8)), YELLOW)
    p.line(turn(arc(128, 112, 98, 30, 150)), 7, "#e8b820")
    p.blob(turn(rounded_rect(214, 86, 240, 112, 6)), BROWN, 7)
    p.dot(*turn([(34, 110)])[0], 8, BROWN)


def st_strawberry(p):
    body = spline([(128, 60), (210, 62), (226, 120), (176, 206), (128, 244), (80, 206), (30, 120), (46, 62)],
                  closed=True)
    p.blob(body, RED)
    rnd = random.Random(7)
    on_berry = inside_polygon(body)
    for k in range(14):
        x, y = 70 + (k % 4) * 38 + (k // 4 % 2) * 18, 96 + (k // 4) * 36
        if on_berry(x, y):
            p.fill([ellipse(x, y, 5, 8, rnd.uniform(-20, 20))], YELLOW)
    p.blob(star(128, 60, 64, 22, points=6, angle=-90, roundness=6), GREEN)
    p.line([(128, 40), (134, 8)], 12, DARK_GREEN)


def st_orange(p):
    p.blob(circle(128, 138, 106), ORANGE)
    for x, y in ((90, 120), (150, 110), (120, 170), (176, 160), (84, 186), (168, 208)):
        p.dot(x, y, 4, "#e08010")
    shine(p, 128, 138, 80, 195, 245, 14)
    p.blob(spline([(128, 34), (166, 6), (214, 16), (170, 44)], closed=True), GREEN)
    p.blob(rounded_rect(118, 20, 138, 44, 6), BROWN, 6)


def st_cherries(p):
    p.line(spline([(74, 178), (100, 96), (150, 30)]), 10, DARK_GREEN)
    p.line(spline([(186, 186), (170, 100), (150, 30)]), 10, DARK_GREEN)
    p.blob(spline([(150, 30), (190, 10), (234, 30), (190, 50)], closed=True), GREEN)
    for x, y in ((74, 192), (184, 196)):
        p.blob(circle(x, y, 52), RED)
        shine(p, x, y, 34, 200, 250, 10)


def st_watermelon(p):
    p.fill([arc(128, 80, 124, 0, 180)], GREEN)
    p.fill([arc(128, 80, 110, 0, 180)], "#f2ffe0")
    p.fill([arc(128, 80, 100, 0, 180)], "#ff6b7a")
    p.line(arc(128, 80, 124, 0, 180), 9, p.outline, closed=True)
    for x, y in ((84, 110), (128, 128), (172, 110), (106, 148), (150, 148), (128, 96)):
        p.fill([ellipse(x, y, 6, 10, (x - 128) * 0.4)], DARK)


def st_car(p):
    p.blob(rounded_polygon([(60, 120), (88, 62), (172, 62), (204, 120)], 16), RED)
    p.blob(rounded_rect(14, 112, 242, 190, 26), RED)
    p.blob(rounded_polygon([(80, 112), (98, 76), (126, 76), (126, 112)], 6), SKY, 7)
    p.blob(rounded_polygon([(140, 112), (140, 76), (164, 76), (186, 112)], 6), SKY, 7)
    p.blob(rounded_rect(222, 130, 246, 150, 6), YELLOW, 6)
    for x in (66, 190):
        p.blob(circle(x, 190, 34), DARK)
        p.blob(circle(x, 190, 14), GREY, 6)
    shine(p, 128, 270, 150, 250, 280, 8)


def st_bus(p):
    p.blob(rounded_rect(10, 56, 246, 196, 24), YELLOW)
    for x in (30, 84, 138):
        p.blob(rounded_rect(x, 76, x + 44, 124, 8), SKY, 7)
    p.blob(rounded_rect(192, 76, 230, 170, 8), SKY, 7)
    p.line([(14, 146), (186, 146)], 10, ORANGE)
    for x in (62, 194):
        p.blob(circle(x, 196, 30), DARK)
        p.blob(circle(x, 196, 12), GREY, 6)


def st_truck(p):
    p.blob(rounded_rect(10, 40, 156, 180, 14), ORANGE)
    p.blob(rounded_polygon([(150, 84), (214, 84), (246, 132), (246, 180), (150, 180)], 14), BLUE)
    p.blob(rounded_polygon([(176, 100), (206, 100), (228, 134), (176, 134)], 6), SKY, 7)
    for x in (54, 200):
        p.blob(circle(x, 188, 32), DARK)
        p.blob(circle(x, 188, 13), GREY, 6)
    p.line([(30, 70), (136, 70)], 8, "#ffc46b")


def st_sailboat(p):
    p.line([(128, 24), (128, 176)], 10, BROWN)
    p.blob(rounded_polygon([(138, 24), (226, 160), (138, 160)], 8), WHITE)
    p.blob(rounded_polygon([(118, 52), (118, 160), (40, 160)], 8), YELLOW)
    p.blob(rounded_polygon([(14, 172), (242, 172), (202, 224), (54, 224)], 12), RED)
    wave = [(x, 232 + 8 * math.sin(x / 14.0)) for x in range(0, 257, 4)]
    p.line(wave, 10, BLUE)


def st_plane(p):
    p.blob(rounded_polygon([(40, 80), (74, 80), (100, 120), (40, 120)], 10), RED)  # tail fin
    p.blob(rounded_polygon([(110, 140), (170, 140), (120, 220), (90, 220)], 10), BLUE)  # near wing
    body = [(26, 118)] + arc(196, 140, 44, -90, 90) + [(26, 162)]
    p.blob(rounded_polygon(body[:1] + body[1:-1:3] + body[-1:], 10), WHITE)
    for x in (90, 122, 154):
        p.blob(circle(x, 138, 10), SKY, 6)
    p.blob(rounded_polygon([(200, 114), (226, 122), (236, 140), (200, 140)], 6), SKY, 6)
    p.blob(rounded_polygon([(110, 140), (160, 140), (130, 86), (104, 86)], 10), BLUE)  # far wing, seen over the body


def st_hot_air_balloon(p):
    p.line([(92, 176), (106, 206)], 6, DARK)
    p.line([(164, 176), (150, 206)], 6, DARK)
    envelope = spline([(128, 10), (214, 56), (200, 140), (160, 182), (96, 182), (56, 140), (42, 56)], closed=True)
    p.fill([envelope], RED)
    for side, colour in ((-1, YELLOW), (1, BLUE)):
        inner = spline([(128, 12), (128 + side * 22, 96), (128 + side * 10, 180)])
        outer = spline([(128 + side * 30, 180), (128 + side * 62, 96), (128, 12)])
        p.fill([inner + outer], colour)
    p.line(envelope, 9, p.outline, closed=True)
    p.blob(rounded_rect(96, 204, 160, 246, 8), BROWN)
    p.line([(100, 222), (156, 222)], 5, "#8a5526")


def st_daisy(p):
    for k in range(10):
        p.blob(ellipse(128 + 72 * math.cos(math.radians(36 * k)), 128 + 72 * math.sin(math.radians(36 * k)),
                       50, 24, 36 * k), WHITE)
    p.blob(circle(128, 128, 44), YELLOW)
    face(p, 128, 130, 36, cheeks=False)


def st_tulip(p):
    p.line(spline([(128, 250), (122, 190), (128, 130)]), 14, DARK_GREEN)
    p.blob(spline([(124, 244), (60, 200), (40, 150), (96, 190)], closed=True), GREEN)
    p.blob(spline([(130, 244), (196, 196), (216, 140), (160, 190)], closed=True), GREEN)
    cup = rounded_polygon([(56, 40), (92, 74), (128, 24), (164, 74), (200, 40), (196, 110), (128, 156), (60, 110)], 14)
    p.blob(cup, RED)
    p.line([(128, 70), (128, 130)], 7, "#d83a42")


def st_sunflower(p):
    p.blob(star(128, 128, 124, 74, points=14, angle=-90, roundness=10), YELLOW)
    p.blob(circle(128, 128, 62), BROWN)
    rnd = random.Random(11)
    for _ in range(18):
        a, r = rnd.uniform(0, 2 * math.pi), 48 * math.sqrt(rnd.random())
        p.dot(128 + r * math.cos(a), 128 + r * math.sin(a), 5, "#7a4a22")


def st_blossom(p):
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        p.blob(circle(128 + 66 * math.cos(a), 128 + 66 * math.sin(a), 52), PINK)
    p.blob(circle(128, 128, 40), YELLOW)
    for k in range(5):
        a = math.radians(-54 + 72 * k)
        p.line([(128 + 48 * math.cos(a), 128 + 48 * math.sin(a)), (128 + 70 * math.cos(a), 128 + 70 * math.sin(a))], 6, "#e0609f")
    shine(p, 128, 128, 24, 200, 260, 8)


def st_rose(p):
    p.blob(spline([(128, 200), (70, 226), (30, 190), (80, 180)], closed=True), GREEN)
    p.blob(spline([(128, 200), (186, 226), (226, 190), (176, 180)], closed=True), GREEN)
    p.blob(circle(128, 110, 92), RED)
    spiral = [(128 + 4 * t * math.cos(t * 0.9), 110 + 4 * t * math.sin(t * 0.9)) for t in [k * 0.12 for k in range(170)]]
    p.line(spiral, 8, "#b8283a")


def st_flower_face(p):
    p.blob(star(128, 120, 112, 84, points=8, angle=-90, roundness=26), ORANGE)
    p.blob(circle(128, 120, 66), YELLOW)
    face(p, 128, 124, 56)
    p.blob(rounded_rect(118, 186, 138, 252, 8), GREEN, 7)


def st_fish(p):
    p.blob(rounded_polygon([(70, 128), (10, 70), (30, 128), (10, 186)], 12), ORANGE)
    p.blob(rounded_polygon([(100, 70), (150, 30), (176, 76)], 10), ORANGE)
    p.blob(ellipse(138, 128, 104, 72), ORANGE)
    for x in (104, 146):
        p.fill([arc(x - 60, 128, 76, -50, 50)[::-1] + arc(x - 40, 128, 76, -50, 50)], WHITE)
    p.line(ellipse(138, 128, 104, 72), 9, p.outline, closed=True)
    eye(p, 196, 112, 14)
    p.line(arc(214, 140, 12, 60, 150), 6, DARK)


def st_octopus(p):
    for k in range(5):
        x = 44 + 42 * k
        p.group([("line", spline([(x, 130), (x + (k - 2) * 8, 180), (x + (k - 2) * 14 - 10, 212), (x + (k - 2) * 14 + 12, 226)]), 24)],
                PURPLE)
    p.blob(spline([(128, 20), (214, 60), (222, 150), (128, 170), (34, 150), (42, 60)], closed=True), PURPLE)
    face(p, 128, 110, 70)
    shine(p, 128, 100, 70, 215, 250, 12)


def st_crab(p):
    for s in (-1, 1):
        for k in range(3):
            p.group([("line", [(128 + s * 60, 170 + 10 * k), (128 + s * 108, 184 + 18 * k), (128 + s * 112, 212 + 10 * k)], 12)], RED)
        p.group([("line", [(128 + s * 60, 140), (128 + s * 88, 100)], 14)], RED)
        claw = [(128 + s * 88, 78)] + arc(128 + s * 88, 78, 40, -90 + 30, 270 - 30)
        p.blob(rounded_polygon(claw[::2], 6), RED)
    p.blob(ellipse(128, 168, 90, 58), RED)
    for s in (-1, 1):
        p.line([(128 + s * 24, 120), (128 + s * 30, 94)], 8, p.outline)
        p.blob(circle(128 + s * 30, 88, 16), WHITE, 7)
        p.dot(128 + s * 30, 90, 7, DARK)
    p.line(arc(128, 174, 22, 30, 150), 8, DARK)


def st_starfish(p):
    p.blob(star(128, 136, 122, 56, roundness=24), ORANGE)
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        for r in (60, 84):
            p.dot(128 + r * math.cos(a), 136 + r * math.sin(a), 6, "#ffd08a")
    face(p, 128, 140, 40)


def st_whale(p):
    for s in (-1, 1):
        p.line(spline([(128, 70), (128 + s * 14, 40), (128 + s * 36, 30)]), 8, BLUE)
    p.blob(rounded_polygon([(30, 130), (4, 86), (40, 110), (60, 90), (52, 140)], 10), BLUE)
    body = spline([(40, 150), (90, 86), (170, 76), (238, 130), (222, 200), (120, 214), (56, 190)], closed=True)
    p.blob(body, BLUE)
    p.fill([spline([(228, 170), (120, 206), (60, 180), (140, 176)], closed=True)], "#bfe3ff")
    eye(p, 186, 130, 12)
    p.line(arc(196, 150, 26, 40, 130), 7, DARK)


def st_shell(p):
    fan = [(128, 236)] + arc(128, 150, 110, 180, 360)
    p.blob(rounded_polygon(fan[:1] + fan[1::4] + fan[-1:], 14), PINK)
    for k in range(1, 6):
        a = math.radians(180 + 30 * k)
        p.line([(128, 226), (128 + 100 * math.cos(a), 150 + 100 * math.sin(a))], 7, "#e0609f")
    p.blob(rounded_rect(96, 220, 160, 250, 10), "#ffb3d1", 7)


def st_rocket(p):
    p.blob(rounded_polygon([(112, 208), (144, 208), (128, 254)], 10), ORANGE)
    p.fill([rounded_polygon([(120, 208), (136, 208), (128, 234)], 6)], YELLOW)
    for s in (-1, 1):
        p.blob(rounded_polygon([(128 + s * 36, 132), (128 + s * 78, 196), (128 + s * 78, 220), (128 + s * 30, 196)], 10), RED)
    body = spline([(128, 8), (170, 70), (168, 170), (152, 212), (104, 212), (88, 170), (86, 70)], closed=True)
    p.blob(body, WHITE)
    p.fill([keep_where(body, True, lambda x, y: y < 62)[0]], RED)
    p.line(body, 9, p.outline, closed=True)
    p.line([(104, 62), (152, 62)], 8, p.outline)
    p.blob(circle(128, 112, 26), SKY)
    shine(p, 128, 112, 14, 200, 260, 6)


def st_planet(p):
    orbit = ellipse(128, 138, 124, 36, -14)

    def behind(x, y):
        return y < 138 - (x - 128) * 0.25

    far = keep_where(orbit, True, behind)
    near = keep_where(orbit, True, lambda x, y: not behind(x, y))
    p.lines(far, 20, p.outline)
    p.lines(far, 10, YELLOW)
    p.blob(circle(128, 128, 86), ORANGE)
    p.line(arc(128, 128, 70, 150, 200), 12, "#ffc46b")
    p.line(arc(128, 128, 60, 20, 60), 10, "#e08a10")
    p.lines(near, 20, p.outline)
    p.lines(near, 10, YELLOW)


def st_moon(p):
    moon = arc(128, 128, 112, 60, 300) + arc(176, 100, 90, 258, 102)
    p.blob(rounded_polygon(moon[::3], 10), YELLOW)
    p.line(arc(70, 118, 14, 20, 160), 7, DARK)
    p.line(arc(76, 170, 18, 20, 140), 7, DARK)
    p.blob(star(206, 176, 34, 15, roundness=4), WHITE, 7)
    p.blob(star(196, 50, 22, 10, roundness=3), WHITE, 6)


def st_ufo(p):
    p.blob(arc(128, 112, 56, 180, 360), SKY)
    shine(p, 128, 112, 38, 210, 250, 8)
    p.blob(ellipse(128, 128, 118, 38), GREEN)
    for x in (64, 128, 192):
        p.blob(circle(x, 130, 11), YELLOW, 6)
    for x in (84, 172):
        p.blob(rounded_polygon([(x - 14, 160), (x + 14, 160), (x + 24, 206), (x - 24, 206)], 8), "#fff4a0", 7)


def st_comet(p):
    for k, colour in enumerate((ORANGE, YELLOW, PINK)):
        y = 94 + 30 * k
        p.group([("line", [(150, y + 10), (10 + 26 * k, y - 60 + 18 * k)], 22 - 4 * k)], colour)
    p.blob(star(168, 140, 80, 36, roundness=10), YELLOW)
    face(p, 168, 146, 36, cheeks=False)


def st_alien(p):
    for s in (-1, 1):
        p.line([(128 + s * 30, 70), (128 + s * 62, 20)], 8, p.outline)
        p.blob(circle(128 + s * 62, 20, 15), PINK, 7)
    p.blob(spline([(128, 44), (216, 86), (196, 196), (128, 244), (60, 196), (40, 86)], closed=True), GREEN)
    for s in (-1, 1):
        p.blob(ellipse(128 + s * 42, 140, 28, 38, s * 20), DARK, 7)
        p.dot(128 + s * 42 - 8, 126, 9, WHITE)
    p.line(arc(128, 188, 22, 30, 150), 7, DARK)


def st_lollipop(p):
    p.blob(rounded_rect(118, 150, 138, 252, 8), WHITE)
    p.blob(circle(128, 100, 94), PINK)
    spiral = [(128 + 5.6 * t * math.cos(t), 100 + 5.6 * t * math.sin(t)) for t in [k * 0.1 for k in range(150)]]
    p.line(spiral, 14, WHITE)
    p.line(circle(128, 100, 94), 9, p.outline, closed=True)


def st_ice_cream(p):
    cone = rounded_polygon([(60, 124), (196, 124), (128, 252)], 10)
    p.blob(cone, "#e8b070")
    for k in range(-2, 3):
        p.lines(keep_where([(60 + 36 * k, 110), (180 + 36 * k, 260)], False, inside_polygon(cone)), 6, "#b9823c")
        p.lines(keep_where([(196 + 36 * k, 110), (76 + 36 * k, 260)], False, inside_polygon(cone)), 6, "#b9823c")
    p.line(cone, 9, p.outline, closed=True)
    p.blob(circle_union([(84, 118, 34), (128, 110, 40), (172, 118, 34)]), "#9ef0c9")
    p.blob(circle_union([(100, 64, 38), (156, 64, 38), (128, 48, 34)]), PINK)
    p.blob(circle(128, 18, 16), RED, 7)


def st_cupcake(p):
    wrapper = rounded_polygon([(44, 140), (212, 140), (186, 246), (70, 246)], 10)
    p.blob(wrapper, BLUE)
    for x in (84, 112, 144, 172):
        p.lines(keep_where([(x, 130), (x + (128 - x) * 0.25, 250)], False, inside_polygon(wrapper)), 7, "#8ccaff")
    p.line(wrapper, 9, p.outline, closed=True)
    p.blob(circle_union([(60, 130, 30), (100, 104, 40), (156, 104, 40), (196, 130, 30), (128, 70, 40)]), CREAM)
    p.blob(circle(128, 30, 20), RED, 7)
    rnd = random.Random(5)
    for x, y in ((80, 118), (110, 90), (150, 96), (176, 124), (128, 122), (100, 134), (160, 140), (128, 66)):
        a = rnd.uniform(0, 180)
        colour = (PINK, BLUE, GREEN, YELLOW)[rnd.randrange(4)]
        p.line([(x - 7 * math.cos(math.radians(a)), y - 7 * math.sin(math.radians(a))),
                (x + 7 * math.cos(math.radians(a)), y + 7 * math.sin(math.radians(a)))], 7, colour)


def st_donut(p):
    ring(p, 128, 128, 114, 40, "#e8b070")
    icing = [(128 + (100 + 8 * math.sin(k * 0.7)) * math.cos(k * 2 * math.pi / 64),
              128 + (100 + 8 * math.sin(k * 0.7)) * math.sin(k * 2 * math.pi / 64)) for k in range(64)]
    p.fill([spline(icing, closed=True, per_segment=4), circle(128, 128, 52)[::-1]], PINK)
    p.line(spline(icing, closed=True, per_segment=4), 7, "#d4558f", closed=True)
    p.line(circle(128, 128, 52), 7, "#d4558f", closed=True)
    rnd = random.Random(3)
    for k in range(16):
        a = 2 * math.pi * k / 16 + rnd.uniform(-0.1, 0.1)
        r = rnd.uniform(66, 88)
        x, y = 128 + r * math.cos(a), 128 + r * math.sin(a)
        t = rnd.uniform(0, math.pi)
        p.line([(x - 7 * math.cos(t), y - 7 * math.sin(t)), (x + 7 * math.cos(t), y + 7 * math.sin(t))], 7,
               (YELLOW, BLUE, GREEN, WHITE)[k % 4])
    p.line(circle(128, 128, 114), 9, p.outline, closed=True)
    p.line(circle(128, 128, 40), 9, p.outline, closed=True)


def st_candy(p):
    for s in (-1, 1):
        p.blob(rounded_polygon([(128 + s * 50, 128), (128 + s * 122, 70), (128 + s * 112, 128), (128 + s * 122, 186)], 12), ORANGE)
    wrapper = ellipse(128, 128, 72, 56)
    p.blob(wrapper, RED)
    for x in (92, 128, 164):
        p.lines(keep_where([(x - 20, 60), (x + 20, 196)], False, inside_polygon(wrapper)), 12, WHITE)
    p.line(wrapper, 9, p.outline, closed=True)


def st_cake(p):
    p.blob(rounded_polygon([(20, 120), (236, 90), (236, 228), (20, 240)], 10), CREAM)
    p.fill([[(24, 170), (232, 154), (232, 176), (24, 192)]], PINK)
    p.blob(spline([(20, 118), (128, 90), (236, 86), (236, 110), (200, 124), (170, 112), (130, 132), (90, 118), (40, 138)],
                  closed=True), PINK)
    p.blob(spline([(176, 40), (206, 70), (190, 100), (162, 100), (146, 70)], closed=True), RED)
    p.blob(star(176, 44, 20, 8, points=5, roundness=3), GREEN, 6)
    p.line(rounded_polygon([(20, 120), (236, 90), (236, 228), (20, 240)], 10), 9, p.outline, closed=True)


STICKER_SETS = [
    [st_star, st_heart, st_smiley, st_rainbow, st_crown, st_balloon],
    [st_cat, st_dog, st_bear, st_rabbit, st_pig, st_frog],
    [st_apple, st_banana, st_strawberry, st_orange, st_cherries, st_watermelon],
    [st_car, st_bus, st_truck, st_sailboat, st_plane, st_hot_air_balloon],
    [st_daisy, st_tulip, st_sunflower, st_blossom, st_rose, st_flower_face],
    [st_fish, st_octopus, st_crab, st_starfish, st_whale, st_shell],
    [st_rocket, st_planet, st_moon, st_ufo, st_comet, st_alien],
    [st_lollipop, st_ice_cream, st_cupcake, st_donut, st_candy, st_cake],
]


def make_sticker(set_index, item):
    pic = sticker_picture()
    STICKER_SETS[set_index][item](pic)
    pic.save(f"stickers/set{set_index}_{item}.png")



# ---------------------------------------------------------------- button icons, 128 x 128


WHITE_ICONS = ("color_dot", "dot", "selected")  # tinted by the screen, so no dark outline anywhere


def icon_picture(name):
    return Picture(128, 128, line_width=5.0, clear=WHITE if name in WHITE_ICONS else None)


def turned(degrees):
    return lambda points: rotate(points, degrees, 64, 64)


def ic_pencil(p):
    t = turned(-45)
    p.blob(t(rect(38, 48, 102, 80)), YELLOW)
    p.line(t([(40, 64), (100, 64)]), 4, "#f0b400")
    p.blob(t([(8, 64), (38, 48), (38, 80)]), "#f5c78e")
    p.blob(t([(8, 64), (20, 58), (20, 70)]), DARK, 3)
    p.blob(t(rect(100, 48, 110, 80)), GREY)
    p.blob(t(rounded_rect(108, 48, 124, 80, 6)), PINK)


def ic_marker(p):
    t = turned(-45)
    p.blob(t([(10, 56), (30, 50), (30, 78), (10, 70)]), BLUE)
    p.blob(t(rect(28, 48, 40, 80)), "#5c6b7a")
    p.blob(t(rounded_rect(38, 44, 110, 84, 8)), BLUE)
    p.blob(t(rect(56, 52, 92, 76)), WHITE, 4)
    p.blob(t(rounded_rect(104, 46, 122, 82, 7)), "#2f7fd8")


def ic_spray(p):
    for x, y, r, colour in ((40, 30, 6, BLUE), (26, 20, 5, YELLOW), (24, 40, 5, GREEN), (12, 30, 4, PINK),
                            (38, 50, 4, PINK), (14, 50, 3, BLUE), (36, 12, 4, GREEN)):
        p.blob(circle(x, y, r), colour, 3)
    p.blob(rect(62, 20, 76, 34), "#5c6b7a")
    p.blob(rounded_rect(54, 30, 94, 48, 6), GREY)
    p.blob(rounded_rect(48, 44, 100, 120, 12), RED)
    p.blob(rect(48, 66, 100, 92), WHITE, 4)
    p.line([(58, 79), (90, 79)], 5, RED)


def ic_magic(p):
    p.group([("line", [(22, 108), (70, 60)], 12)], PURPLE)
    p.line([(22, 108), (32, 98)], 7, WHITE)
    p.blob(star(82, 46, 38, 17, roundness=5), YELLOW)
    for x, y, r, colour in ((24, 28, 12, PINK), (110, 96, 11, BLUE), (112, 12, 8, GREEN)):
        p.blob(star(x, y, r, r * 0.38, points=4, roundness=1.5), colour, 4)


def ic_eraser(p):
    t = turned(-35)
    p.fill([t(clip_to_box(rounded_rect(14, 40, 114, 88, 12), 0, 0, 64, 128))], PINK)
    p.fill([t(clip_to_box(rounded_rect(14, 40, 114, 88, 12), 64, 0, 128, 128))], BLUE)
    p.line(t([(64, 40), (64, 88)]), 5, p.outline)
    p.line(t(rounded_rect(14, 40, 114, 88, 12)), 5, p.outline, closed=True)
    p.line(t([(24, 52), (54, 52)]), 5, "#ffffffaa")


def ic_bucket(p):
    p.line(arc(62, 54, 40, 190, 350), 7, "#5c6b7a")
    p.blob(rounded_polygon([(22, 52), (102, 52), (92, 118), (32, 118)], 6), BLUE)
    paint = rounded_polygon([(20, 50), (104, 50), (104, 58), (88, 60), (88, 82), (76, 82), (74, 60), (52, 60),
                             (50, 92), (38, 92), (36, 60), (20, 58)], 5)
    p.blob(paint, RED, 4)
    p.blob(ellipse(62, 50, 42, 10), "#ff8a8e", 4)
    p.blob(spline([(112, 84), (120, 100), (112, 110), (104, 100)], closed=True), RED, 4)


def ic_stickers(p):
    p.blob(star(64, 68, 60, 27, roundness=8), YELLOW)
    face(p, 64, 74, 28)


def ic_patterns(p):
    tile = rounded_rect(14, 14, 114, 114, 16)
    for (x0, y0), colour in (((0, 0), PINK), ((64, 0), YELLOW), ((0, 64), BLUE), ((64, 64), GREEN)):
        p.fill([clip_to_box(tile, x0, y0, x0 + 64, y0 + 64)], colour)
    for x in (38, 90):
        for y in (38, 90):
            p.dot(x, y, 10, WHITE)
    p.line(tile, 5, p.outline, closed=True)


def undo_arrow(p, colour):
    path = [(40, 42)] + arc(76, 70, 28, -90, 90) + [(50, 98)]
    p.group([("poly", rounded_polygon([(10, 42), (44, 14), (44, 70)], 4)), ("line", path, 18)], colour)


def ic_undo(p):
    undo_arrow(p, BLUE)


def ic_redo(p):
    undo_arrow(p, GREEN)
    p.r, p.g, p.b, p.a = (mirror_rows(channel, p.width) for channel in (p.r, p.g, p.b, p.a))


def mirror_rows(channel, width):
    out = []
    for y in range(len(channel) // width):
        out += channel[y * width:(y + 1) * width][::-1]
    return out


def ic_clear(p):
    p.blob(rounded_rect(48, 12, 80, 28, 6), "#7d93ab")
    p.blob(rounded_polygon([(28, 36), (100, 36), (92, 118), (36, 118)], 8), "#9fb3c8")
    for x in (50, 64, 78):
        p.line([(x, 50), (x + (x - 64) * 0.15, 104)], 6, "#dbe5ef")
    p.blob(rounded_rect(16, 26, 112, 42, 6), "#7d93ab")


def ic_theme(p):
    outline = spline([(16, 66), (30, 26), (78, 14), (116, 40), (112, 74), (86, 78), (80, 100), (52, 114), (22, 100)],
                     closed=True)
    hole = circle(88, 60, 9)
    p.fill([outline, hole[::-1]], "#f3c98b")
    p.line(outline, 5, p.outline, closed=True)
    p.line(hole, 5, p.outline, closed=True)
    for x, y, colour in ((36, 54, RED), (56, 34, YELLOW), (86, 32, GREEN), (40, 84, BLUE), (64, 92, PURPLE)):
        p.blob(circle(x, y, 10), colour, 4)


def note(p, colour):
    beam = [(52, 26), (110, 12), (110, 30), (52, 44)]
    p.group([("poly", ellipse(38, 98, 17, 12, -20)), ("poly", ellipse(96, 86, 17, 12, -20)),
             ("line", [(52, 96), (52, 34)], 8), ("line", [(110, 84), (110, 20)], 8), ("poly", beam)], colour)


def ic_music_on(p):
    note(p, PURPLE)


def ic_music_off(p):
    note(p, "#c4bdd8")
    p.group([("line", [(66, 66), (114, 114)], 14), ("line", [(114, 66), (66, 114)], 14)], RED)


def ic_camera(p):
    p.group([("poly", rounded_rect(12, 36, 116, 108, 14)), ("poly", rounded_rect(40, 22, 80, 44, 6))], BLUE)
    p.blob(circle(64, 72, 27), "#3b4656")
    p.blob(circle(64, 72, 16), SKY, 4)
    p.dot(58, 66, 5, WHITE)
    p.blob(rounded_rect(92, 46, 108, 58, 3), YELLOW, 4)


def ic_home(p):
    p.blob(rect(84, 22, 100, 54), RED)
    p.blob(rect(28, 54, 100, 114), YELLOW)
    p.blob(rounded_polygon([(12, 62), (64, 16), (116, 62)], 6), RED)
    p.blob([(54, 114)] + arc(64, 86, 10, 180, 360) + [(74, 114)], BROWN)
    p.blob(rect(80, 72, 94, 86), SKY, 4)


def nav_arrow(p, colour):
    p.group([("poly", rounded_polygon([(66, 16), (116, 64), (66, 112)], 6)), ("line", [(24, 64), (80, 64)], 30)], colour)


def ic_next(p):
    nav_arrow(p, GREEN)


def ic_previous(p):
    nav_arrow(p, GREEN)
    p.r, p.g, p.b, p.a = (mirror_rows(channel, p.width) for channel in (p.r, p.g, p.b, p.a))


def ic_close(p):
    p.blob(circle(64, 64, 56), RED)
    p.lines([[(42, 42), (86, 86)], [(86, 42), (42, 86)]], 14, WHITE)


def ic_color_dot(p):
    p.dot(64, 64, 56, WHITE)
    p.line(circle(64, 64, 54), 8, "#00000050", closed=True, feather=4.0)


def ic_dot(p):
    p.dot(64, 64, 60, WHITE)


def ic_selected(p):
    p.line(circle(64, 64, 56), 14, "#ffd93d66", closed=True, feather=6.0)
    p.line(circle(64, 64, 56), 8, "#ffc400", closed=True)
    p.line(circle(64, 64, 51), 3, WHITE, closed=True)


def ic_lock(p):
    p.group([("line", [(38, 66), (38, 50)] + arc(64, 50, 26, 180, 360) + [(90, 66)], 14)], GREY)
    p.blob(rounded_rect(22, 58, 106, 118, 14), YELLOW)
    p.fill([circle(64, 82, 9), rounded_polygon([(59, 84), (69, 84), (68, 102), (60, 102)], 2)], DARK)


def ic_video(p):
    p.blob(rounded_rect(8, 22, 120, 106, 24), RED)
    p.fill([rounded_polygon([(50, 42), (90, 64), (50, 86)], 6)], WHITE)


def ic_tab_coloring(p):
    p.blob(rounded_polygon([(18, 8), (92, 8), (110, 26), (110, 120), (18, 120)], 6), WHITE)
    p.line([(92, 8), (92, 26), (110, 26)], 4, p.outline)
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        petal = circle(62 + 20 * math.cos(a), 50 + 20 * math.sin(a), 13)
        if k == 0:
            p.fill([petal], PINK)
        p.line(petal, 4, p.outline, closed=True)
    p.blob(circle(62, 50, 10), WHITE, 4)
    p.line([(62, 78), (62, 108)], 4, p.outline)
    p.line(spline([(62, 100), (44, 88), (38, 100), (62, 100)]), 4, p.outline)
    t = turned(-45)
    p.blob(move(t(rect(40, 56, 96, 72)), 20, 20), RED)
    p.blob(move(t([(26, 64), (40, 56), (40, 72)]), 20, 20), "#f5c78e", 4)


def ic_tab_painting(p):
    p.group([("line", [(44, 86), (28, 122)], 7), ("line", [(84, 86), (100, 122)], 7), ("line", [(64, 12), (64, 20)], 7)],
            BROWN)
    p.blob(rect(16, 18, 112, 88), WHITE)
    p.line(spline([(28, 70), (44, 40), (60, 62), (76, 34)]), 9, RED)
    p.dot(92, 40, 10, YELLOW)
    p.line(spline([(56, 78), (80, 66), (100, 76)]), 8, BLUE)
    p.group([("line", [(84, 122), (112, 94)], 8)], "#e8b070")
    p.blob(rounded_polygon([(110, 90), (124, 78), (126, 84), (116, 98)], 3), PURPLE, 4)


def list_arrow(p, colour):
    p.group([("line", [(44, 20), (88, 64), (44, 108)], 26)], colour)


def ic_arrow_right(p):
    list_arrow(p, ORANGE)


def ic_arrow_left(p):
    list_arrow(p, ORANGE)
    p.r, p.g, p.b, p.a = (mirror_rows(channel, p.width) for channel in (p.r, p.g, p.b, p.a))


ICONS = {
    "pencil": ic_pencil, "marker": ic_marker, "spray": ic_spray, "magic": ic_magic, "eraser": ic_eraser,
    "bucket": ic_bucket, "stickers": ic_stickers, "patterns": ic_patterns, "undo": ic_undo, "redo": ic_redo,
    "clear": ic_clear, "theme": ic_theme, "music_on": ic_music_on, "music_off": ic_music_off, "camera": ic_camera,
    "home": ic_home, "next": ic_next, "previous": ic_previous, "close": ic_close, "color_dot": ic_color_dot,
    "dot": ic_dot, "selected": ic_selected, "lock": ic_lock, "video": ic_video, "tab_coloring": ic_tab_coloring,
    "tab_painting": ic_tab_painting, "arrow_left": ic_arrow_left, "arrow_right": ic_arrow_right,
}


def make_icon(name):
    pic = icon_picture(name)
    ICONS[name](pic)
    pic.save(f"ui/{name}.png")


def make_panel():
    pic = Picture(256, 256, clear=WHITE)
    pic.fill([rounded_rect(14, 22, 242, 246, 30)], "#00000044", feather=16.0)
    pic.fill([rounded_rect(10, 10, 246, 238, 28)], WHITE)
    pic.line(rounded_rect(10, 10, 246, 238, 28), 3, "#dcd6ea", closed=True)
    pic.save("ui/panel.png")



# ---------------------------------------------------------------- pattern tiles, spray stamp, backdrop

TILE = 64


def banded(colour_at, path, samples=4):
    """A tile from a per-point colour rule, averaged over samples x samples points per pixel."""
    rgba = bytearray()
    for y in range(TILE):
        for x in range(TILE):
            total = [0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    (r, g, b), _ = parse_colour(colour_at(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples))
                    total = [total[0] + r, total[1] + g, total[2] + b]
            rgba += bytes(int(c / samples ** 2 + 0.5) for c in total) + b"\xff"
    write_png(path, TILE, TILE, rgba)


def tile_of_shapes(path, background, shapes):
    """Shapes lie wholly inside the tile, so its edges meet the background on every side."""
    pic = Picture(TILE, TILE, background=background)
    for points, colour in shapes:
        pic.fill([points], colour)
    pic.save(path)


def make_patterns():
    tile_of_shapes("patterns/pattern0.png", "#ffd6ec", [(circle(16, 16, 10), "#ff4f9a"), (circle(48, 48, 10), "#ff4f9a"),
                                                       (circle(48, 16, 5), "#8f6bff"), (circle(16, 48, 5), "#8f6bff")])
    banded(lambda x, y: "#3d9bff" if (x + y) % 32 < 16 else "#c9e8ff", "patterns/pattern1.png")
    banded(lambda x, y: "#ffd23f" if (int(x) // 16 + int(y) // 16) % 2 else "#ff8a2b", "patterns/pattern2.png", samples=1)
    tile_of_shapes("patterns/pattern3.png", "#fff0f5", [(heart(16, 17, 11), "#ff4858"), (heart(48, 49, 11), "#ff4858"),
                                                       (heart(48, 17, 6), "#ff9bc4"), (heart(16, 49, 6), "#ff9bc4")])
    tile_of_shapes("patterns/pattern4.png", "#4f5dff", [(star(16, 17, 13, 5.5), "#ffe14a"), (star(48, 49, 13, 5.5), "#ffe14a"),
                                                       (star(48, 17, 6, 2.6), WHITE), (star(16, 49, 6, 2.6), WHITE)])
    banded(lambda x, y: "#22c3d6" if (y - 5 * math.sin(2 * math.pi * x / 32)) % 32 < 16 else "#b8f3fa",
           "patterns/pattern5.png")


def make_spray():
    """White speckles, opaque, thinning out towards the rim; only their alpha matters."""
    rnd = random.Random(2024)
    alpha = bytearray(TILE * TILE)
    for _ in range(260):
        r, a = 29 * rnd.random() ** 0.9, rnd.uniform(0, 2 * math.pi)
        x, y = int(32 + r * math.cos(a)), int(32 + r * math.sin(a))
        size = 2 if rnd.random() < 0.3 else 1
        for dy in range(size):
            for dx in range(size):
                alpha[(y + dy) * TILE + x + dx] = 255
    rgba = bytearray(b"\xff" * (TILE * TILE * 4))
    rgba[3::4] = alpha
    write_png("brushes/spray.png", TILE, TILE, rgba)


def make_background():
    width, height = 1280, 720
    pic = Picture(width, height, background="#000000")
    (tr, tg, tb), _ = parse_colour("#7ccaff")
    (br, bg, bb), _ = parse_colour("#e2f5ff")
    for y in range(height):
        t = min(1.0, y / 520.0)
        row = slice(y * width, (y + 1) * width)
        pic.r[row] = [tr + (br - tr) * t] * width
        pic.g[row] = [tg + (bg - tg) * t] * width
        pic.b[row] = [tb + (bb - tb) * t] * width
    pic.fill([circle(1140, 110, 120)], "#fffbe677", feather=80.0)
    pic.fill([circle(1140, 110, 70)], "#ffe45c", feather=2.0)
    for cx, cy, s in ((230, 150, 1.0), (660, 90, 0.8), (1000, 250, 0.7), (420, 300, 0.55)):
        puffs = [(cx + dx * s, cy + dy * s, r * s) for dx, dy, r in ((-70, 10, 44), (-20, -20, 60), (45, -5, 52), (95, 15, 36))]
        pic.fill([circle_union([(x, y + 10 * s, r) for x, y, r in puffs])], "#d6ecfa", feather=3.0)
        pic.fill([circle_union(puffs)], WHITE, feather=2.0)
    for colour, base, swell, phase in (("#a8e68f", 500, 50, 0.0), ("#7bd66f", 575, 40, 2.0), ("#5cc160", 650, 30, 4.0)):
        hill = [(x, base - swell * math.sin(x / 210.0 + phase) - 14 * math.sin(x / 67.0 + phase))
                for x in range(-10, width + 11, 8)]
        pic.fill([hill + [(width + 10, height + 10), (-10, height + 10)]], colour, feather=2.0)
    rnd = random.Random(9)
    for k in range(26):
        x, y = 30 + 47 * k + rnd.uniform(-12, 12), rnd.uniform(640, 700)
        petal = (WHITE, "#ffc2e0", "#fff27a")[rnd.randrange(3)]
        for k in range(5):
            a = 2 * math.pi * k / 5
            pic.dot(x + 7 * math.cos(a), y + 7 * math.sin(a), 5.5, petal)
        pic.dot(x, y, 4.5, "#ffb020")
    pic.save("ui/background_main.png")


def main():
    jobs = [(page, ()) for page in PAGES]
    jobs += [(make_sticker, (k, n)) for k in range(len(STICKER_SETS)) for n in range(len(STICKER_SETS[k]))]
    jobs += [(make_icon, (name,)) for name in ICONS]
    jobs += [(make_panel, ()), (make_patterns, ()), (make_spray, ()), (make_background, ())]
    with multiprocessing.Pool() as pool:
        for result in [pool.apply_async(job, args) for job, args in jobs]:
            result.get()


if __name__ == "__main__":
    main()
