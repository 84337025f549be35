"""Point lists for shapes: arcs, splines, stars, bands, clipping and unions."""
import math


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
