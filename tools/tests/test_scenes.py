"""The screens name every generated picture, in order, in the lists that show them."""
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

    def manager(self):
        board = find(screen("PaintScene")["objects"], "PaintingBoard")
        return next(c for c in board["controllers"] if c["type"] == "ColoringBookManager")


if __name__ == "__main__":
    unittest.main()
