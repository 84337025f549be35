"""The screens name every generated picture, in order, in the lists that show them."""
import colorsys
import itertools
import json
import os
import unittest

from crayvelle_art import png
from crayvelle_art.pages import PAGES
from crayvelle_art.patterns import PATTERNS
from crayvelle_art.stickers import STICKER_SETS


def screen(name):
    with open(os.path.join(png.root, "scenes", f"{name}.json"), encoding="utf-8") as source:
        return json.load(source)


def find(objects, path):
    head, _, rest = path.partition("/")
    match = next(o for o in objects if o["name"] == head)
    return find(match.get("children", []), rest) if rest else match


def sprites(objects, path):
    return [child["image"].get("sprite") for child in find(objects, path)["children"]]


def lab(colour):
    """CIELAB of an sRGB '#rrggbb' under D65."""
    rgb = [int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5)]
    r, g, b = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in rgb]
    x, y, z = ((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, 0.2126 * r + 0.7152 * g + 0.0722 * b,
               (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883)
    f = [t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116 for t in (x, y, z)]
    return 116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])


def delta_e(a, b):
    return sum((p - q) ** 2 for p, q in zip(lab(a), lab(b))) ** 0.5


def lightness(colour):
    return lab(colour)[0]


def is_skin_tone(colour):
    """Warm, between orange-red and yellow, neither grey nor a pure hue."""
    hue, saturation, value = colorsys.rgb_to_hsv(*[int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5)])
    return 15 <= hue * 360 <= 40 and 0.25 <= saturation <= 0.8 and value >= 0.3


class ScenesTest(unittest.TestCase):
    def test_the_colouring_list_and_the_outline_list_hold_every_page(self):
        pages = [f"pages/page{k}.png" for k in range(len(PAGES))]
        main = screen("MainScene")["objects"]
        items = find(main, "UI/ColoringMenu/ColoringListViewport/ColoringList")["children"]
        self.assertEqual([item["children"][0]["image"]["sprite"] for item in items], pages)
        self.assertEqual([item["button"]["onClick"][0]["arg"] for item in items], list(range(len(PAGES))))
        self.assertEqual(self.manager()["maskTexList"], pages)

    def test_every_sticker_set_and_its_panel_hold_every_sticker(self):
        manager, paint = self.manager(), screen("PaintScene")["objects"]
        for k, stickers in enumerate(STICKER_SETS):
            suffix, panel = ("", "UI/StickerPanel") if k == 0 else (str(k), f"UI/StickerPanel{k}")
            files = [f"stickers/set{k}_{n}.png" for n in range(len(stickers))]
            self.assertEqual(manager[f"stickers{suffix}"], files)
            buttons = [f"{panel}/Sheet/Stickers/Sticker{n}" for n in range(len(stickers))]
            self.assertEqual(manager[f"buttonStickers{suffix}"], buttons)
            grid = find(paint, f"{panel}/Sheet/Stickers")["children"]
            self.assertEqual([b["button"]["onClick"][1] for b in grid],
                             [{"handler": f"OnStickerButtonClicked{suffix}", "arg": n} for n in range(len(stickers))])
            if k:
                self.assertEqual(sprites(paint, f"{panel}/Sheet/Stickers"), files)

    def test_the_pattern_panel_holds_every_pattern(self):
        manager, paint = self.manager(), screen("PaintScene")["objects"]
        files = [f"patterns/pattern{k}.png" for k in range(len(PATTERNS))]
        self.assertEqual(manager["customPatterns"], files)
        self.assertEqual(manager["buttonPatterns"],
                         [f"UI/PatternPanel/Sheet/Patterns/Pattern{k}" for k in range(len(PATTERNS))])
        grid = find(paint, "UI/PatternPanel/Sheet/Patterns")["children"]
        self.assertEqual([b["button"]["onClick"][1]["arg"] for b in grid], list(range(len(PATTERNS))))

    def test_there_are_eight_sets_of_ten_stickers_and_ten_patterns(self):
        self.assertEqual(len(STICKER_SETS), 8)
        self.assertEqual(min(len(s) for s in STICKER_SETS), 10)
        self.assertGreaterEqual(len(PATTERNS), 10)

    def test_the_palette_has_skin_tones_for_every_child_and_hues_apart(self):
        colours = self.manager()["paintColors"]
        skins = [c for c in colours if is_skin_tone(c)]
        self.assertGreaterEqual(len(skins), 3, colours)
        self.assertGreaterEqual(max(map(lightness, skins)) - min(map(lightness, skins)), 30, "from light to deep")
        for a, b in itertools.combinations(colours, 2):
            apart = 20 if is_skin_tone(a) and is_skin_tone(b) else 30
            self.assertGreaterEqual(delta_e(a, b), apart, (a, b))

    def manager(self):
        board = find(screen("PaintScene")["objects"], "PaintingBoard")
        return next(c for c in board["controllers"] if c["type"] == "ColoringBookManager")


if __name__ == "__main__":
    unittest.main()
