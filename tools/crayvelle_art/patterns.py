"""Pattern tiles (64 x 64, seamless) and the spray stamp."""
import math
import random

from .geometry import circle, circle_union, ellipse, heart, star
from .png import write_png
from .raster import Picture, parse_colour
from .style import WHITE


TILE = 64


def banded(path, colour_at, samples=4):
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


PINK_DOTS = [(circle(16, 16, 10), "#ff4f9a"), (circle(48, 48, 10), "#ff4f9a"),
             (circle(48, 16, 5), "#8f6bff"), (circle(16, 48, 5), "#8f6bff")]
HEARTS = [(heart(16, 17, 11), "#ff4858"), (heart(48, 49, 11), "#ff4858"),
          (heart(48, 17, 6), "#ff9bc4"), (heart(16, 49, 6), "#ff9bc4")]
STARS = [(star(16, 17, 13, 5.5), "#ffe14a"), (star(48, 49, 13, 5.5), "#ffe14a"),
         (star(48, 17, 6, 2.6), WHITE), (star(16, 49, 6, 2.6), WHITE)]
FLOWERS = [(circle_union([(cx + 7 * math.cos(a * math.pi / 3), cy + 7 * math.sin(a * math.pi / 3), 6) for a in range(6)]),
            colour) for cx, cy, colour in ((16, 16, "#ff7eb6"), (48, 48, "#ffb347"))] + [
    (circle(16, 16, 4.5), "#ffe14a"), (circle(48, 48, 4.5), "#ffe14a")]
FISH = [(ellipse(cx, cy, 11, 7), "#ff8a2b") for cx, cy in ((20, 16), (52, 48))] + [
    ([(cx - 9, cy), (cx - 19, cy - 7), (cx - 19, cy + 7)], "#ff8a2b") for cx, cy in ((20, 16), (52, 48))] + [
    (circle(cx + 5, cy - 1, 2), "#203040") for cx, cy in ((20, 16), (52, 48))]


def make_pattern(index):
    kind, args = PATTERNS[index]
    kind(f"patterns/pattern{index}.png", *args)


# Each tile: how it is drawn and what it is drawn from.
PATTERNS = [
    (tile_of_shapes, ("#ffd6ec", PINK_DOTS)),
    (banded, (lambda x, y: "#3d9bff" if (x + y) % 32 < 16 else "#c9e8ff",)),
    (banded, (lambda x, y: "#ffd23f" if (int(x) // 16 + int(y) // 16) % 2 else "#ff8a2b", 1)),
    (tile_of_shapes, ("#fff0f5", HEARTS)),
    (tile_of_shapes, ("#4f5dff", STARS)),
    (banded, (lambda x, y: "#22c3d6" if (y - 5 * math.sin(2 * math.pi * x / 32)) % 32 < 16 else "#b8f3fa",)),
    (tile_of_shapes, ("#e9ffe0", FLOWERS)),
    (tile_of_shapes, ("#bfe9ff", FISH)),
    (banded, (lambda x, y: "#8e5cff" if (x - 32) ** 2 + (y - 32) ** 2 < 100 or min(x, y) < 4 else "#e4d8ff",)),
    (banded, (lambda x, y: "#ff5a5f" if (x - y) % 32 < 8 or (x + y) % 32 < 8 else "#fff3e0",)),
    (banded, (lambda x, y: "#2fa84f" if int(y) % 16 < 8 else "#c6f5b5", 1)),
]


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
