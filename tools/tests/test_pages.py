"""The committed colouring pages: outlines only where no toolbar reaches, regions a finger can fill."""
import functools
import multiprocessing
import os
import unittest

from crayvelle_art import png
from crayvelle_art.outline_page import (FREE_AREA, MAX_SOLID_MM, MIN_ACROSS_MM, MIN_REGION, PAGE_SIZE, open_regions,
                                        regions_across_mm, widest_ink)
from crayvelle_art.pages import PAGES

# The canvas stretches over the whole screen, so a page pixel maps to a screen pixel by scaling.
SCREENS = {"16:9": (1280, 720), "16:10": (1280, 800), "4:3": (1024, 768)}


@functools.cache
def page_alpha(index):
    width, height, rgba = png.read_png(os.path.join(png.root, "pages", f"page{index}.png"))
    return width, height, rgba[3::4]


def measure(index):
    """Per page: each region's pixel count and width in millimetres, and the widest solid ink."""
    width, height, alpha = page_alpha(index)
    regions = open_regions(alpha, width, height)
    return [len(r) for r in regions], regions_across_mm(alpha, regions, width, height), widest_ink(alpha, width, height)


@functools.cache
def measures():
    with multiprocessing.Pool(min(8, os.cpu_count() or 1)) as pool:
        return pool.map(measure, range(len(PAGES)))


class PagesTest(unittest.TestCase):
    def test_there_are_at_least_sixteen_pages_of_the_blank_canvas_size(self):
        self.assertGreaterEqual(len(PAGES), 16)
        for index in range(len(PAGES)):
            self.assertEqual(page_alpha(index)[:2], PAGE_SIZE, index)

    def test_every_outline_pixel_lies_in_the_free_area_at_every_screen_shape(self):
        x0, y0, x1, y1 = FREE_AREA
        for index in range(len(PAGES)):
            width, height, alpha = page_alpha(index)
            rows = [y for y in range(height) if any(alpha[y * width:(y + 1) * width])]
            columns = [x for x in range(width) if any(alpha[x::width])]
            self.assertTrue(rows, index)
            for shape, (sw, sh) in SCREENS.items():
                # The inked bounding box, as screen pixels the page's pixels cover.
                left, right = columns[0] * sw / width, (columns[-1] + 1) * sw / width
                top, bottom = rows[0] * sh / height, (rows[-1] + 1) * sh / height
                outside = [edge for edge, inside in (("left", x0 * sw <= left), ("right", right <= x1 * sw),
                                                     ("top", y0 * sh <= top), ("bottom", bottom <= y1 * sh))
                           if not inside]
                self.assertEqual(outside[:3], [], f"page{index} at {shape}")

    def test_every_region_is_closed_counted_and_big_enough_for_a_finger(self):
        for index, (_, expected) in enumerate(PAGES):
            sizes, across, _ = measures()[index]
            self.assertEqual(len(sizes), expected, f"page{index}")
            self.assertGreaterEqual(min(sizes), MIN_REGION, f"page{index}")
            # 7 mm on a 10-inch 1280 x 800 screen: a disc 33 page pixels across, 30 down.
            self.assertGreaterEqual(min(across), MIN_ACROSS_MM, f"page{index}")

    def test_no_place_to_colour_is_solid_ink(self):
        for index in range(len(PAGES)):
            wide, where = measures()[index][2]
            self.assertLessEqual(wide, MAX_SOLID_MM, f"page{index}: solid ink at {where}")

    def test_lines_have_a_hard_core_so_the_area_lock_never_bridges_them(self):
        for index in range(len(PAGES)):
            alpha = page_alpha(index)[2]
            self.assertFalse(set(alpha) & set(range(127, 255)), f"page{index}")


if __name__ == "__main__":
    unittest.main()
