"""The main screen's backdrop: sky, sun, clouds and hills."""
import math
import random

from .geometry import circle, circle_union
from .raster import Picture, parse_colour
from .style import WHITE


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
