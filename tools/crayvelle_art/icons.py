"""Button icons (128 x 128) and the picker panel."""
import math

from .geometry import (arc, circle, clip_to_box, ellipse, move, rect, rotate, rounded_polygon, rounded_rect, spline, star)
from .raster import Picture
from .style import BLUE, BROWN, CREAM, DARK, GREEN, GREY, ORANGE, PINK, PURPLE, RED, SKY, WHITE, YELLOW, face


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


def ic_mirror(p):
    """A butterfly whose wings mirror each other across a dashed line: the mirror brush."""
    for side, colour in ((-1, PINK), (1, SKY)):
        p.blob(ellipse(64 + side * 28, 44, 26, 30, side * 20), colour)
        p.blob(ellipse(64 + side * 22, 88, 18, 20, -side * 25), colour)
        p.blob(circle(64 + side * 30, 42, 8), WHITE, 3)
    for y in range(6, 128, 20):
        p.line([(64, y), (64, y + 10)], 4, GREY)
    p.blob(rounded_rect(58, 30, 70, 106, 6), DARK, 3)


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


def ic_clear_yes(p):
    """The clear question's yes: the bin with a big green tick."""
    ic_clear(p)
    p.blob(circle(92, 92, 32), GREEN)
    p.line([(76, 93), (88, 105), (108, 80)], 11, WHITE)


# Start afresh: a clean page with a round arrow, unlike delete's bin.
def ic_afresh(p):
    p.blob(rounded_polygon([(20, 8), (84, 8), (108, 32), (108, 120), (20, 120)], 6), WHITE)
    p.blob(rounded_polygon([(84, 8), (84, 32), (108, 32)], 3), "#dcd6ea", 4)
    p.line(arc(64, 72, 26, -60, 220), 10, GREEN)
    p.fill([rounded_polygon([(66, 32), (88, 40), (72, 58)], 3)], GREEN)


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


# The ring on the chosen tool and colour: bold and warm, so a child sees it from across a table.
def ic_selected(p):
    p.line(circle(64, 64, 55), 22, "#ffd93d80", closed=True, feather=8.0)
    p.line(circle(64, 64, 55), 14, "#ffb300", closed=True)
    p.line(circle(64, 64, 46), 4, WHITE, closed=True)


def ic_lock(p):
    p.group([("line", [(38, 66), (38, 50)] + arc(64, 50, 26, 180, 360) + [(90, 66)], 14)], GREY)
    p.blob(rounded_rect(22, 58, 106, 118, 14), YELLOW)
    p.fill([circle(64, 82, 9), rounded_polygon([(59, 84), (69, 84), (68, 102), (60, 102)], 2)], DARK)


def ic_video(p):
    p.blob(rounded_rect(8, 22, 120, 106, 24), RED)
    p.fill([rounded_polygon([(50, 42), (90, 64), (50, 86)], 6)], WHITE)


def ic_save_problem(p):
    # A warning sign for the parent: what the child makes is not reaching the disk.
    p.blob(rounded_polygon([(64, 12), (120, 112), (8, 112)], 12), ORANGE)
    p.fill([rounded_rect(57, 40, 71, 82, 6), circle(64, 97, 8)], WHITE)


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


def rainbow_crayon(p, k=1.0):
    """A rainbow over a crayon on a 128-unit square, scaled by k."""
    for radius, colour in ((56, RED), (46, ORANGE), (36, YELLOW), (26, GREEN)):
        p.line(arc(64 * k, 84 * k, radius * k, 180, 360), 11 * k, colour)
    p.blob(rotate([(40 * k, 76 * k), (96 * k, 76 * k), (96 * k, 96 * k), (40 * k, 96 * k)], -30, 64 * k, 86 * k),
           BLUE, 5 * k)
    p.blob(rotate([(96 * k, 76 * k), (114 * k, 86 * k), (96 * k, 96 * k)], -30, 64 * k, 86 * k), CREAM, 4 * k)


def ic_watermark(p):
    """The app's badge on saved pictures, unlike any button."""
    rainbow_crayon(p)


# The gallery's button: the fridge, a child's painting held on its door by a magnet.
def ic_gallery(p):
    p.blob(rounded_rect(22, 6, 106, 122, 14), "#e8f4fb")
    p.line([(24, 46), (104, 46)], 4, p.outline)
    p.line([(34, 20), (34, 36)], 6, GREY)
    p.line([(34, 58), (34, 78)], 6, GREY)
    p.blob(rect(48, 58, 98, 104), WHITE, 4)
    p.line(spline([(54, 94), (64, 74), (74, 88), (90, 68)]), 6, RED)
    p.dot(86, 86, 6, YELLOW)
    p.blob(circle(73, 58, 7), PINK, 3)


def ic_play(p):
    p.blob(circle(64, 64, 56), GREEN)
    p.fill([rounded_polygon([(50, 36), (94, 64), (50, 92)], 6)], WHITE)


# Watch it paint itself: a play triangle whose badge trails a painted stroke, unlike the slideshow's.
def ic_replay(p):
    p.blob(circle(64, 64, 56), PURPLE)
    p.line(spline([(36, 104), (50, 96), (64, 106), (78, 96), (92, 104)]), 7, YELLOW)
    p.fill([rounded_polygon([(52, 30), (90, 56), (52, 82)], 6)], WHITE)


# A picture's replay kept as a film for the parents: a strip of film with a play triangle.
def ic_film(p):
    p.blob(rounded_rect(8, 18, 120, 110, 14), "#3b3a4a")
    for x in range(20, 120, 22):
        p.fill([rounded_rect(x - 6, 25, x + 6, 35, 3), rounded_rect(x - 6, 93, x + 6, 103, 3)], WHITE)
    p.blob(rounded_rect(18, 42, 110, 86, 8), SKY, 3)
    p.fill([rounded_polygon([(54, 48), (82, 64), (54, 80)], 5)], WHITE)


# The gallery with nothing in it yet: an empty frame and a pencil ready to fill it.
def ic_gallery_empty(p):
    p.blob(rounded_rect(10, 18, 110, 104, 8), BROWN)
    p.blob(rect(22, 30, 98, 92), WHITE, 4)
    p.line([(40, 76), (54, 60), (66, 70)], 4, "#c4bdd8")
    t = turned(-45)
    p.blob(move(t(rect(40, 56, 96, 72)), 22, 14), YELLOW)
    p.blob(move(t([(26, 64), (40, 56), (40, 72)]), 22, 14), "#f5c78e", 4)


APP_ICON_SIZES = (48, 64, 128, 256)


def make_app_icon(size):
    """The launcher's icon: the badge on a white rounded tile."""
    k = size / 128
    pic = Picture(size, size, clear=WHITE)
    pic.fill([rounded_rect(6 * k, 6 * k, 122 * k, 122 * k, 26 * k)], WHITE)
    pic.line(rounded_rect(6 * k, 6 * k, 122 * k, 122 * k, 26 * k), 4 * k, "#dcd6ea", closed=True)
    rainbow_crayon(pic, k)
    pic.save(f"ui/app_icon_{size}.png")


ICONS = {
    "pencil": ic_pencil, "marker": ic_marker, "spray": ic_spray, "magic": ic_magic, "mirror": ic_mirror,
    "eraser": ic_eraser, "bucket": ic_bucket, "stickers": ic_stickers, "patterns": ic_patterns, "undo": ic_undo, "redo": ic_redo,
    "clear": ic_clear, "clear_yes": ic_clear_yes, "afresh": ic_afresh, "theme": ic_theme, "music_on": ic_music_on, "music_off": ic_music_off, "camera": ic_camera,
    "home": ic_home, "next": ic_next, "previous": ic_previous, "close": ic_close, "color_dot": ic_color_dot,
    "dot": ic_dot, "selected": ic_selected, "lock": ic_lock, "video": ic_video, "tab_coloring": ic_tab_coloring,
    "tab_painting": ic_tab_painting, "arrow_left": ic_arrow_left, "arrow_right": ic_arrow_right,
    "watermark": ic_watermark, "save_problem": ic_save_problem, "gallery": ic_gallery, "play": ic_play,
    "gallery_empty": ic_gallery_empty, "replay": ic_replay, "film": ic_film,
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
