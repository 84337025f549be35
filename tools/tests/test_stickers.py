"""The committed stickers: whole inside their images, smooth at the largest stamp, each unlike the others."""
import functools
import itertools
import json
import multiprocessing
import os
import unittest

from crayvelle_art import png
from crayvelle_art.stickers import STICKER_SETS

NAMES = [f"set{k}_{n}" for k, stickers in enumerate(STICKER_SETS) for n in range(len(stickers))]
GLANCE = 16  # a sticker seen at a glance: its colours on a 16 x 16 grid, over white
GLANCE_MIN = 46  # mean channel difference over the cells either covers; the old sun and lion scored 45.7


@functools.cache
def sticker(name):
    return png.read_png(os.path.join(png.root, "stickers", f"{name}.png"))


def largest_stamp():
    """The picker's stamp side at the largest brush size: 5 x brush size."""
    with open(os.path.join(png.root, "scenes", "PaintScene.json"), encoding="utf-8") as source:
        text = json.load(source)
    board = next(o for o in text["objects"] if o["name"] == "PaintingBoard")
    manager = next(c for c in board["controllers"] if c["type"] == "ColoringBookManager")
    return 5 * max(manager["brushesSize"])


def stamp_alpha(name, side):
    """The alpha of the sticker scaled to side x side as the picker does: bilinear taps at pixel centres."""
    width, height, rgba = sticker(name)

    def taps(t, size):
        at = t * size - 0.5
        low = int(at // 1)
        return max(0, min(size - 1, low)), max(0, min(size - 1, low + 1)), at - low

    alpha = []
    for y in range(side):
        y0, y1, fy = taps((y + 0.5) / side, height)
        for x in range(side):
            x0, x1, fx = taps((x + 0.5) / side, width)
            a = [rgba[(yy * width + xx) * 4 + 3] for yy, xx in ((y0, x0), (y0, x1), (y1, x0), (y1, x1))]
            alpha.append(round((a[0] * (1 - fx) + a[1] * fx) * (1 - fy) + (a[2] * (1 - fx) + a[3] * fx) * fy))
    return alpha


def glance(name):
    """Per cell of the glance grid: the colour over white and how much of it the sticker covers."""
    width, _, rgba = sticker(name)
    step = width // GLANCE
    colours, cover = [], []
    for cy, cx in itertools.product(range(GLANCE), repeat=2):
        pixels = [((cy * step + j) * width + cx * step + i) * 4 for j in range(step) for i in range(step)]
        alpha = [rgba[o + 3] / 255 for o in pixels]
        colours.append([sum(rgba[o + c] * a + 255 * (1 - a) for o, a in zip(pixels, alpha)) / len(pixels)
                        for c in range(3)])
        cover.append(sum(alpha) / len(pixels))
    return colours, cover


@functools.cache
def glances():
    with multiprocessing.Pool(min(8, os.cpu_count() or 1)) as pool:
        return dict(zip(NAMES, pool.map(glance, NAMES)))


def glance_difference(a, b):
    (colours_a, cover_a), (colours_b, cover_b) = a, b
    cells = [k for k in range(len(cover_a)) if max(cover_a[k], cover_b[k]) > 0.3]
    return sum(abs(p - q) for k in cells for p, q in zip(colours_a[k], colours_b[k])) / (3 * len(cells))


class StickersTest(unittest.TestCase):
    def test_no_sticker_is_cut_off_at_its_image_edge(self):
        for name in NAMES:
            width, height, rgba = sticker(name)
            border = [(x, y) for y in range(height) for x in range(width)
                      if (x in (0, width - 1) or y in (0, height - 1)) and rgba[(y * width + x) * 4 + 3]]
            self.assertEqual(border[:3], [], name)

    def test_edges_stay_soft_at_the_largest_stamp(self):
        side = largest_stamp()
        for name in NAMES:
            alpha = stamp_alpha(name, side)
            pairs = [(k, k + 1) for k in range(len(alpha)) if (k + 1) % side] + \
                    [(k, k + side) for k in range(len(alpha) - side)]
            steps = [(k % side, k // side) for k, n in pairs if {alpha[k], alpha[n]} == {0, 255}]
            self.assertEqual(steps[:3], [], f"{name}: opaque next to clear at {side} px")

    def test_no_two_stickers_look_alike_at_a_glance(self):
        seen = glances()
        close = [(round(glance_difference(seen[a], seen[b]), 1), a, b) for a, b in itertools.combinations(NAMES, 2)]
        self.assertEqual(sorted(c for c in close if c[0] < GLANCE_MIN), [])


if __name__ == "__main__":
    unittest.main()
