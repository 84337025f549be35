"""Stickers, 256 x 256: eight sets, filled shapes with a dark outline."""
import math
import random

from .geometry import (arc, circle, circle_union, ellipse, heart, inside_polygon, keep_where, rect, rotate, rounded_polygon, rounded_rect, spline, star)
from .raster import Picture
from .style import (SHINE, BLUE, BROWN, CREAM, DARK, DARK_GREEN, GREEN, GREY, ORANGE, PINK, PURPLE, RED, SKY, WHITE, YELLOW, eye, face, ring, shine)


# The picker shrinks a sticker to as little as a fifth of its size with bilinear taps, which
# skip a one-pixel edge; edges this soft still show a step of partial alpha at every size.
STICKER_FEATHER = 2.5


def sticker_picture():
    return Picture(256, 256, line_width=9.0, feather=STICKER_FEATHER)


def st_star(p):
    p.blob(star(128, 138, 118, 54, roundness=14), YELLOW)
    shine(p, 128, 138, 70, 215, 245)
    face(p, 128, 146, 50)


def st_heart(p):
    p.blob(heart(128, 132, 112), RED)
    shine(p, 88, 100, 34, 180, 260, 12)


def st_smiley(p):
    """A laughing face, mouth wide open."""
    p.blob(circle(128, 128, 110), YELLOW)
    shine(p, 128, 128, 88, 200, 240, 12)
    eye(p, 92, 100, 15)
    eye(p, 164, 100, 15)
    mouth = arc(128, 136, 62, 0, 180)
    p.blob(mouth, "#c2334d", 9)
    p.fill([arc(128, 182, 30, 200, 340)[::-1] + arc(128, 136, 58, 62, 118)], "#ff8fa3")
    p.dot(62, 150, 15, "#ff7b9c88")
    p.dot(194, 150, 15, "#ff7b9c88")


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
    """A whole orange with its leaf, and a half-moon slice in front showing the segments."""
    p.blob(circle(104, 110, 88), "#ff8a00")
    for x, y in ((70, 90), (120, 70), (90, 140), (140, 120)):
        p.dot(x, y, 4, "#e06a00")
    p.blob(spline([(104, 24), (140, 4), (176, 16), (140, 34)], closed=True), GREEN, 7)
    slice_outline = arc(166, 196, 82, 180, 360) + [(248, 196)]
    p.blob(slice_outline, "#ff8a00")
    p.fill([arc(166, 190, 68, 180, 360)], "#fff1d6")
    for k in range(4):
        a0, a1 = 180 + 45 * k + 6, 180 + 45 * (k + 1) - 6
        p.fill([rounded_polygon([(166, 186)] + arc(166, 186, 60, a0, a1, n=6)[::2], 5)], "#ffb020")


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
    """A big seedy head on a stem with two leaves."""
    p.blob(rounded_rect(118, 160, 138, 252, 8), DARK_GREEN, 7)
    for s in (-1, 1):
        p.blob(ellipse(128 + s * 44, 218, 40, 18, s * -30), GREEN, 7)
    p.blob(star(128, 104, 100, 62, points=14, angle=-90, roundness=9), YELLOW)
    p.blob(circle(128, 104, 52), "#7a4a22")
    rnd = random.Random(11)
    for _ in range(16):
        a, r = rnd.uniform(0, 2 * math.pi), 40 * math.sqrt(rnd.random())
        p.dot(128 + r * math.cos(a), 104 + r * math.sin(a), 5, "#4a2a12")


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
    """A purple flower with a smiling face on a leafy stem."""
    p.blob(rounded_rect(118, 170, 138, 250, 8), GREEN, 7)
    for s in (-1, 1):
        p.blob(ellipse(128 + s * 40, 222, 34, 16, s * -30), GREEN, 7)
    petals = [(128 + 62 * math.cos(math.radians(90 + 60 * k)), 104 + 62 * math.sin(math.radians(90 + 60 * k)), 38)
              for k in range(6)]
    p.blob(circle_union(petals + [(128, 104, 60)]), PURPLE)
    p.blob(circle(128, 104, 46), YELLOW)
    face(p, 128, 108, 40, cheeks=False)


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
    """Coral, slender-armed and turned, speckled along its arms: no face, unlike the star."""
    p.blob(star(128, 132, 122, 46, angle=-54, roundness=22), "#ff7f6e")
    for k in range(5):
        a = math.radians(-54 + 72 * k)
        for r in (30, 56, 80):
            p.dot(128 + r * math.cos(a), 132 + r * math.sin(a), 7 - r / 20, "#ffd2c8")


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
    p.fill([spline(icing, closed=True, per_segment=4), circle(128, 128, 52)[::-1]], "#7ec4ff")
    p.line(spline(icing, closed=True, per_segment=4), 7, "#4a98e0", closed=True)
    p.line(circle(128, 128, 52), 7, "#4a98e0", closed=True)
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



# ---- later additions, set by set


def st_sun(p):
    for k in range(12):
        p.blob(rotate([(128 + 70, 114), (128 + 124, 128), (128 + 70, 142)], 30 * k, 128, 128), "#ff8a1f", 7)
    p.blob(circle(128, 128, 74), YELLOW)
    face(p, 128, 132, 56)


def st_cloud(p):
    p.blob(circle_union([(70, 150, 46), (118, 112, 58), (176, 126, 50), (206, 164, 34), (130, 168, 44)]), WHITE)
    face(p, 128, 146, 46, cheeks=True)


def st_gift(p):
    p.blob(rounded_rect(40, 104, 216, 226, 12), PURPLE)
    p.blob(rounded_rect(28, 80, 228, 118, 10), PINK)
    p.blob(rect(114, 80, 142, 226), YELLOW, 7)
    for s in (-1, 1):
        p.blob(ellipse(128 + s * 34, 62, 34, 20, s * 25), YELLOW, 7)


def st_gem(p):
    outline = [(64, 92), (96, 52), (160, 52), (192, 92), (128, 214)]
    p.blob(outline, SKY)
    p.line([(64, 92), (192, 92)], 7, p.outline)
    p.line([(96, 92), (128, 214), (160, 92)], 6, "#5cb8e6")
    shine(p, 120, 100, 30, 200, 250, 8)


def st_mouse(p):
    for s in (-1, 1):
        p.blob(circle(128 + s * 70, 70, 46), GREY)
        p.fill([circle(128 + s * 70, 70, 28)], PINK)
    p.blob(ellipse(128, 148, 92, 82), GREY)
    face(p, 128, 146, 66)
    p.blob(circle(128, 170, 12), PINK, 6)


def st_lion(p):
    """A shaggy brown mane round a golden face with round ears and a pale muzzle."""
    tufts = [(128 + 94 * math.cos(math.radians(15 + 30 * k)), 132 + 94 * math.sin(math.radians(15 + 30 * k)), 30)
             for k in range(12)]
    p.blob(circle_union(tufts + [(128, 132, 100)]), "#b8612a")
    for s in (-1, 1):
        p.blob(circle(128 + s * 54, 78, 22), "#ffc85a")
        p.dot(128 + s * 54, 80, 11, "#e8953a")
    p.blob(circle(128, 140, 70), "#ffc85a")
    eye(p, 102, 124, 10)
    eye(p, 154, 124, 10)
    p.blob(ellipse(128, 170, 40, 28), CREAM, 6)
    p.blob(rounded_polygon([(112, 150), (144, 150), (128, 166)], 5), BROWN, 6)
    p.line(arc(116, 172, 12, 20, 160) + arc(140, 172, 12, 20, 160), 6, DARK)


def st_panda(p):
    for s in (-1, 1):
        p.blob(circle(128 + s * 72, 60, 30), DARK)
    p.blob(ellipse(128, 138, 100, 90), WHITE)
    for s in (-1, 1):
        p.fill([ellipse(128 + s * 38, 122, 22, 28, s * -30)], DARK)
        p.dot(128 + s * 38, 118, 7, WHITE)
    p.blob(ellipse(128, 160, 14, 10), DARK, 6)
    p.line(arc(128, 166, 18, 30, 150), 6, DARK)


def st_chick(p):
    for s in (-1, 1):
        p.blob(rounded_polygon([(128 + s * 30, 220), (128 + s * 56, 250), (128 + s * 4, 250)], 6), ORANGE, 6)
    p.blob(circle(128, 130, 92), YELLOW)
    p.blob([(108, 140), (148, 140), (128, 170)], ORANGE, 6)
    eye(p, 96, 116, 13)
    eye(p, 160, 116, 13)
    for s in (-1, 1):
        p.blob(ellipse(128 + s * 92, 160, 24, 40, s * 30), "#ffe680", 7)
    p.blob(spline([(120, 52), (128, 24), (140, 50)], closed=True), YELLOW, 6)


def st_pear(p):
    p.blob(spline([(128, 40), (164, 80), (200, 170), (128, 232), (56, 170), (92, 80)], closed=True), "#c8e06b")
    p.line([(128, 44), (136, 16)], 12, BROWN)
    p.blob(ellipse(160, 36, 26, 12, -20), GREEN, 6)
    shine(p, 128, 170, 48, 190, 240)


def st_grapes(p):
    for x, y in ((96, 92), (160, 92), (128, 96), (80, 140), (128, 140), (176, 140), (104, 186), (152, 186),
                 (128, 226)):
        p.blob(circle(x, y, 30), PURPLE)
        p.dot(x - 10, y - 10, 6, SHINE)
    p.blob(ellipse(150, 44, 36, 18, -20), GREEN, 7)


def st_lemon(p):
    """A long pale lemon, tipped at both ends, with a leaf."""
    turn = lambda points: rotate(points, -30, 128, 128)
    p.blob(turn(ellipse(128, 138, 110, 64)), "#fff06a")
    p.blob(turn(circle(22, 138, 12)), "#fff06a", 6)
    p.blob(turn(circle(234, 138, 12)), "#fff06a", 6)
    p.blob(turn(ellipse(214, 84, 30, 14, -30)), GREEN, 6)
    shine(p, 128, 138, 50, 200, 250)


def st_carrot(p):
    p.blob([(92, 70), (164, 70), (128, 236)], ORANGE)
    for y in (110, 150, 190):
        p.line([(114, y), (134, y - 4)], 6, "#d96d0c")
    for dx in (-26, 0, 26):
        p.blob(ellipse(128 + dx, 40, 14, 34, dx * 0.8), GREEN, 6)


def st_train(p):
    p.blob(rect(30, 110, 190, 200), RED)
    p.blob(rect(120, 60, 200, 200), BLUE)
    p.blob(rect(140, 78, 184, 120), SKY, 6)
    p.blob(rect(50, 70, 84, 110), DARK, 6)
    for x in (66, 148, 206):
        p.blob(circle(x, 208, 26), DARK)
        p.dot(x, 208, 9, GREY)


def st_helicopter(p):
    p.blob(ellipse(110, 140, 80, 58), YELLOW)
    p.blob(rounded_rect(170, 128, 246, 148, 8), YELLOW, 7)
    p.blob(ellipse(96, 128, 36, 30), SKY, 6)
    p.line([(110, 82), (110, 56)], 10, p.outline)
    p.blob(rounded_rect(20, 46, 200, 62, 8), GREY, 6)
    p.line([(70, 198), (70, 220), (160, 220), (160, 198)], 8, p.outline)


def st_submarine(p):
    p.blob(ellipse(128, 150, 110, 60), YELLOW)
    p.blob(rounded_rect(104, 64, 160, 100, 10), ORANGE, 7)
    for x in (84, 128, 172):
        p.blob(circle(x, 150, 18), SKY, 6)
    p.line([(140, 64), (140, 36), (168, 36)], 8, p.outline)


def st_bicycle(p):
    for x in (64, 192):
        p.line(circle(x, 166, 50), 12, p.outline, closed=True)
        p.dot(x, 166, 8, DARK)
    p.line([(64, 166), (112, 96), (180, 96), (192, 166)], 10, RED)
    p.line([(112, 96), (128, 166), (180, 96)], 10, RED)
    p.blob(rounded_rect(92, 76, 136, 90, 6), DARK, 5)
    p.line([(180, 96), (172, 66), (196, 62)], 8, p.outline)


def st_leaf(p):
    leaf = rotate(spline([(128, 24), (208, 120), (128, 230), (48, 120)], closed=True), 30, 128, 128)
    p.blob(leaf, GREEN)
    p.line(rotate([(128, 40), (128, 236)], 30, 128, 128), 7, DARK_GREEN)


def st_mushroom(p):
    p.blob(rounded_rect(100, 120, 156, 226, 16), CREAM)
    p.blob(arc(128, 132, 104, 180, 360, ry=90), RED)
    for x, y, r in ((92, 84, 16), (150, 70, 14), (184, 112, 12), (70, 118, 10)):
        p.dot(x, y, r, WHITE)


def st_cactus(p):
    p.blob(rounded_rect(100, 40, 156, 210, 28), DARK_GREEN)
    for s, y in ((-1, 110), (1, 80)):
        p.blob(rounded_rect(128 + s * 28 - (40 if s < 0 else 0), y, 128 + s * 28 + (40 if s > 0 else 0), y + 28, 14),
               DARK_GREEN, 8)
    p.blob(rounded_polygon([(70, 200), (186, 200), (170, 246), (86, 246)], 8), ORANGE)
    p.blob(star(128, 38, 18, 8), PINK, 5)


def st_clover(p):
    for k in range(4):
        a = math.pi / 2 * k + math.pi / 4
        p.blob(heart(128 + 44 * math.cos(a), 108 + 44 * math.sin(a), 44), GREEN)
    p.line(spline([(128, 150), (140, 200), (120, 240)]), 10, DARK_GREEN)


def st_turtle(p):
    for x, y in ((66, 190), (190, 190), (66, 110), (190, 110)):
        p.blob(ellipse(x, y, 24, 18), "#9be07b", 7)
    p.blob(circle(222, 150, 28), "#9be07b")
    eye(p, 230, 142, 7)
    p.blob(ellipse(128, 150, 92, 70), DARK_GREEN)
    for x, y in ((100, 130), (156, 130), (128, 176)):
        p.blob(circle(x, y, 18), "#7ccf6a", 6)


def st_jellyfish(p):
    for x in (84, 112, 144, 172):
        p.line(spline([(x, 140), (x - 12, 180), (x + 10, 210), (x, 240)]), 10, PINK)
    p.blob(arc(128, 146, 82, 180, 360, ry=96), PINK)
    face(p, 128, 110, 48)


def st_bubbles(p):
    for x, y, r in ((96, 156, 64), (180, 84, 40), (186, 192, 28), (58, 60, 24)):
        p.blob(circle(x, y, r), "#d6f3ff")
        shine(p, x, y, r * 0.65, 200, 250, 7)


def st_anchor(p):
    p.line(circle(128, 48, 22), 12, p.outline, closed=True)
    p.line([(128, 70), (128, 222)], 22, p.outline)
    p.line([(128, 72), (128, 220)], 12, GREY)
    p.line([(80, 104), (176, 104)], 18, p.outline)
    p.line(arc(128, 152, 80, 10, 170), 22, p.outline)
    p.line(arc(128, 152, 80, 10, 170), 12, GREY)


def st_astronaut(p):
    p.blob(circle(128, 128, 102), WHITE)
    p.blob(rounded_rect(60, 82, 196, 170, 44), "#3c4a7a")
    shine(p, 128, 126, 50, 200, 250, 10)
    p.dot(104, 116, 10, WHITE)
    p.blob(rounded_rect(96, 196, 160, 224, 10), RED, 6)


def st_satellite(p):
    for x in (26, 170):
        p.blob(rect(x, 104, x + 60, 152), BLUE)
        p.line([(x + 30, 104), (x + 30, 152)], 5, p.outline)
    p.blob(rounded_rect(96, 88, 160, 168, 12), GREY)
    p.line([(128, 88), (128, 50)], 8, p.outline)
    p.blob(circle(128, 44, 14), RED, 6)


def st_shooting_stars(p):
    for x, y, r in ((170, 80, 48), (82, 150, 36), (170, 200, 28)):
        p.line([(x - r * 1.6, y + r * 1.6), (x, y)], r * 0.5, "#ffe9a0")
        p.blob(star(x, y, r, r * 0.46, roundness=5), YELLOW)


def st_earth(p):
    p.blob(circle(128, 128, 104), BLUE)
    for points in ([(70, 80), (120, 60), (140, 110), (96, 150), (60, 130)],
                   [(150, 150), (196, 136), (210, 180), (160, 206)]):
        p.blob(spline(points, closed=True), GREEN, 7)
    shine(p, 128, 128, 80, 200, 240, 10)


def st_cookie(p):
    """A cookie with a bite out of it."""
    p.blob(bitten_circle(128, 128, 104, [(206, 58, 40), (230, 112, 26)]), "#c98a4b")
    for x, y in ((90, 90), (140, 76), (130, 140), (80, 160), (170, 170), (120, 200)):
        p.dot(x, y, 12, "#6b3e1e")


def bitten_circle(cx, cy, r, bites):
    """A circle's outline, scalloped where the bite circles (x, y, radius) take a piece out."""
    points = []
    for k in range(360):
        ux, uy = math.cos(math.radians(k)), math.sin(math.radians(k))
        reach = r
        for bx, by, br in bites:
            along = (bx - cx) * ux + (by - cy) * uy
            miss2 = (bx - cx) ** 2 + (by - cy) ** 2 - along * along
            if along > 0 and miss2 < br * br:
                reach = min(reach, along - math.sqrt(br * br - miss2))
        points.append((cx + reach * ux, cy + reach * uy))
    return points


def st_popsicle(p):
    p.blob(rounded_rect(112, 170, 144, 240, 14), CREAM, 7)
    p.blob(rounded_rect(70, 24, 186, 190, 56), PINK)
    p.line([(70, 100), (186, 80)], 20, "#ffffffaa")
    shine(p, 128, 80, 40, 200, 240)


def st_candy_cane(p):
    path = [(102, 236), (102, 80)] + arc(148, 80, 46, 180, 360)
    p.line(path, 44, p.outline)
    p.line(path, 28, WHITE)
    for k in range(5):
        p.line([(95, 212 - 34 * k), (109, 198 - 34 * k)], 10, RED)


def st_chocolate(p):
    p.blob(rounded_rect(54, 30, 202, 226, 12), BROWN)
    for x in (54, 104, 154):
        for y in (30, 95, 160):
            p.line(rounded_rect(x + 10, y + 10, x + 40, y + 56, 6), 5, "#7a4a22", closed=True)
    p.blob([(54, 150), (202, 110), (202, 226), (54, 226)], RED)


STICKER_SETS = [
    [st_star, st_heart, st_smiley, st_rainbow, st_crown, st_balloon, st_sun, st_cloud, st_gift, st_gem],
    [st_cat, st_dog, st_bear, st_rabbit, st_pig, st_frog, st_mouse, st_lion, st_panda, st_chick],
    [st_apple, st_banana, st_strawberry, st_orange, st_cherries, st_watermelon, st_pear, st_grapes, st_lemon,
     st_carrot],
    [st_car, st_bus, st_truck, st_sailboat, st_plane, st_hot_air_balloon, st_train, st_helicopter, st_submarine,
     st_bicycle],
    [st_daisy, st_tulip, st_sunflower, st_blossom, st_rose, st_flower_face, st_leaf, st_mushroom, st_cactus,
     st_clover],
    [st_fish, st_octopus, st_crab, st_starfish, st_whale, st_shell, st_turtle, st_jellyfish, st_bubbles, st_anchor],
    [st_rocket, st_planet, st_moon, st_ufo, st_comet, st_alien, st_astronaut, st_satellite, st_shooting_stars,
     st_earth],
    [st_lollipop, st_ice_cream, st_cupcake, st_donut, st_candy, st_cake, st_cookie, st_popsicle, st_candy_cane,
     st_chocolate],
]


STICKER_MARGIN = 4  # clear pixels round every sticker, so none is cut off at its image's edge


def make_sticker(set_index, item):
    """Draws a sticker, shrunk about its middle until it keeps clear of the image's edge."""
    draw, zoom = STICKER_SETS[set_index][item], 1.0
    while True:
        pic = sticker_picture()
        pic.zoom = zoom
        draw(pic)
        x0, y0, x1, y1 = pic.inked_box()
        reach = max(128 - x0, x1 - 128, 128 - y0, y1 - 128)
        if reach <= 128 - STICKER_MARGIN:
            break
        zoom *= (128 - STICKER_MARGIN - 1) / reach
    pic.save(f"stickers/set{set_index}_{item}.png")
