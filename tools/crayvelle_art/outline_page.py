"""A colouring page: ink outlines on a fully transparent inside, drawn inside a frame that
keeps every line in the free area no toolbar covers, every region closed and big enough."""
from collections import deque

from .distance import squared_distances
from .geometry import inside_polygon, keep_where, rounded_rect
from .png import write_png
from .raster import Mask, fill_polygon, parse_colour, stroke_polyline

PAGE_SIZE = (1024, 576)
PAGE_INK = "#202020"
PAGE_LINE = 6.0
FEATHER = 2.0
MIN_REGION = 900  # pixels: a region smaller than a small finger is inked over, part of the line

# Sizes under a finger are measured on a 10-inch 1280 x 800 screen, which the page stretches over
# (1.25 screen pixels a page pixel across, 1.39 down; 5.94 screen pixels a millimetre).
SCREEN = (1280, 800)
SCREEN_MM = 254.0 / (1280 ** 2 + 800 ** 2) ** 0.5  # millimetres a screen pixel
MIN_ACROSS_MM = 7.0  # each region holds a disc this wide: 41.6 screen px, 33.3 page px across, 29.9 down
MAX_SOLID_MM = 3.5  # no ink is wider: solid ink is only a small detail (an eye, a nose), never a place to colour

# The part of the screen (and so of the page, which the canvas stretches over the whole screen)
# that no toolbar covers, as fractions of width and height: x0, y0, x1, y1.
FREE_AREA = (0.15, 0.18, 0.85, 0.82)

# Pages are drawn in design units on a 1024 x 576 sheet and shrunk by DESIGN_SCALE about the
# page's middle, so a drawing keeps the proportions of a full page.
DESIGN_SCALE = 0.6
FRAME_INSET = 6  # the frame's centre line from the free area's edge: its soft edge stays inside
FRAME_RADIUS = 24


def free_box(width, height):
    """The free area in pixels of a width x height page: x0, y0, x1, y1 (x1, y1 excluded)."""
    x0, y0, x1, y1 = FREE_AREA
    return round(x0 * width), round(y0 * height), round(x1 * width), round(y1 * height)


def frame():
    x0, y0, x1, y1 = free_box(*PAGE_SIZE)
    return rounded_rect(x0 + FRAME_INSET, y0 + FRAME_INSET, x1 - FRAME_INSET, y1 - FRAME_INSET, FRAME_RADIUS)


def to_page(points):
    cx, cy = PAGE_SIZE[0] / 2, PAGE_SIZE[1] / 2
    return [(cx + (x - cx) * DESIGN_SCALE, cy + (y - cy) * DESIGN_SCALE) for x, y in points]


class LinePage:
    """Outline art in design units; lines running past the frame stop on it."""

    def __init__(self):
        self.mask = Mask(*PAGE_SIZE)
        border = frame()
        stroke_polyline(self.mask, border, PAGE_LINE, closed=True, feather=FEATHER)
        self.in_frame = inside_polygon(border)

    def shape(self, points, behind=()):
        """A closed outline, cut away where it passes behind the given shapes."""
        self.line(points, closed=True, behind=behind)

    def line(self, points, closed=False, behind=()):
        fronts = [inside_polygon(to_page(p)) for p in behind]
        self.ink(to_page(points), closed, lambda x, y: self.in_frame(x, y) and not any(f(x, y) for f in fronts))

    def inside(self, points, within):
        """The part of a line inside a shape, such as a stripe across a body."""
        test = inside_polygon(to_page(within))
        self.ink(to_page(points), False, lambda x, y: self.in_frame(x, y) and test(x, y))

    def ink(self, points, closed, keep):
        for run in keep_where(points, closed, keep):
            stroke_polyline(self.mask, run, PAGE_LINE, feather=FEATHER)

    def solid(self, points):
        fill_polygon(self.mask, [to_page(points)], feather=FEATHER)

    def alpha(self):
        """Coverage to alpha with a hard core: at least half covered is opaque, the rest
        stays below 127, so the area lock's threshold of 128 never bridges a line."""
        return bytes(255 if c >= 0.5 else min(126, int(c * 255.0 + 0.5)) for c in self.mask.cover)

    def save(self, name, expected_regions):
        alpha = bytearray(self.alpha())
        sizes = ink_small_regions(alpha)
        if len(sizes) != expected_regions:
            raise ValueError(f"{name}: expected {expected_regions} regions of at least {MIN_REGION} px and "
                             f"{MIN_ACROSS_MM} mm across, found {len(sizes)}: {sorted(sizes)}")
        solid, where = widest_ink(alpha, *PAGE_SIZE)
        if solid > MAX_SOLID_MM:
            raise ValueError(f"{name}: solid ink {solid:.1f} mm wide at page pixel {where}, "
                             f"wider than {MAX_SOLID_MM} mm: a place to colour is inked over")
        outside = ink_outside_free_area(alpha, *PAGE_SIZE)
        if outside:
            raise ValueError(f"{name}: {outside} outline pixels lie outside the free area {free_box(*PAGE_SIZE)}")
        write_png(f"pages/{name}.png", *PAGE_SIZE, ink_rgba(alpha))


def ink_small_regions(alpha):
    """Inks over the regions too small or narrow for a finger; the pixel counts of the rest."""
    regions = open_regions(alpha, *PAGE_SIZE)
    kept = []
    for pixels, across in zip(regions, regions_across_mm(alpha, regions, *PAGE_SIZE)):
        if len(pixels) >= MIN_REGION and across >= MIN_ACROSS_MM:
            kept.append(len(pixels))
            continue
        for k in pixels:
            alpha[k] = 255
    return kept


def ink_rgba(alpha):
    (r, g, b), _ = parse_colour(PAGE_INK)
    rgba = bytearray(len(alpha) * 4)
    rgba[0::4], rgba[1::4], rgba[2::4] = bytes([r]) * len(alpha), bytes([g]) * len(alpha), bytes([b]) * len(alpha)
    rgba[3::4] = alpha
    return rgba


def screen_distances(inside, width, height):
    """Squared distances in screen pixels of the 1280 x 800 screen the page is shown on."""
    return squared_distances(inside, width, height, SCREEN[0] / width, SCREEN[1] / height)


def regions_across_mm(alpha, regions, width, height):
    """Per region, the widest disc it holds, in millimetres on the screen: twice the greatest
    distance from one of its pixels to the nearest line around it. Details drawn wholly inside
    one region (eyes, a smile) do not count as its edge: the finger colours over them."""
    edge = bytearray(1 if a > 128 else 0 for a in alpha)
    owner = [-1] * (width * height)
    for index, pixels in enumerate(regions):
        for k in pixels:
            owner[k] = index
    for pixels in ink_parts(edge, width, height):
        touched = {owner[n] for k in pixels for n in neighbours(k, width, height) if owner[n] >= 0}
        if len(touched) == 1:
            for k in pixels:
                edge[k] = 0
    distances = screen_distances([not e for e in edge], width, height)
    return [2.0 * max(distances[k] for k in pixels) ** 0.5 * SCREEN_MM for pixels in regions]


def neighbours(k, width, height):
    x = k % width
    return [n for n, ok in ((k - width, k >= width), (k + width, k < width * (height - 1)),
                            (k - 1, x > 0), (k + 1, x < width - 1)) if ok]


def ink_parts(ink, width, height):
    """Pixel lists of the 4-connected pieces of ink."""
    seen, parts = bytearray(ink), []
    for start in range(width * height):
        if not seen[start]:
            continue
        seen[start] = 0
        queue, pixels = deque([start]), []
        while queue:
            k = queue.popleft()
            pixels.append(k)
            for n in neighbours(k, width, height):
                if seen[n]:
                    seen[n] = 0
                    queue.append(n)
        parts.append(pixels)
    return parts


def widest_ink(alpha, width, height):
    """The widest solid ink, in millimetres on the screen, and a page pixel (x, y) at its middle."""
    distances = screen_distances([a > 128 for a in alpha], width, height)
    deepest = max(range(len(distances)), key=distances.__getitem__)
    return 2.0 * distances[deepest] ** 0.5 * SCREEN_MM, (deepest % width, deepest // width)


def ink_outside_free_area(alpha, width, height):
    """How many pixels with any ink lie outside the free area."""
    x0, y0, x1, y1 = free_box(width, height)
    return sum(1 for k, a in enumerate(alpha) if a and not (x0 <= k % width < x1 and y0 <= k // width < y1))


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
