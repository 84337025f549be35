"""The colouring pages, in design units (see outline_page): animals, vehicles, nature,
fantasy, seasons and people, each a few big shapes a small finger can fill."""
import math

from .geometry import (arc, circle, circle_union, ellipse, heart, rect, rotate, rounded_polygon, rounded_rect, spline,
                       star, tapered)
from .motifs import LEFT, RIGHT, bird, cloud, flower, ground, pine, sun, tree, twinkle, waves
from .outline_page import LinePage


def page_house(page):
    roof = [(262, 262), (512, 96), (762, 262)]
    body = rect(300, 250, 724, 478)
    page.shape(roof)
    page.shape(body, behind=[roof])
    page.shape(rect(612, 100, 672, 240), behind=[roof])  # chimney
    page.shape([(472, 478)] + arc(512, 386, 40, 180, 360) + [(552, 478)])  # door
    page.solid(circle(536, 436, 7))
    for x0 in (330, 584):
        page.shape(rect(x0, 300, x0 + 110, 400))
        page.line([(x0 + 55, 300), (x0 + 55, 400)])
    page.line([(472, 478), (430, 600)])  # path to the door
    page.line([(552, 478), (594, 600)])
    below = ground(page, 470, 8, 110, behind=[body])
    tree(page, 900, 470, 0.95, below)
    sun(page, 120, 110, 64)
    cloud(page, 820, 70, 0.9)


def page_cat(page):
    head = circle(512, 190, 112)
    page.shape(head)
    for side in (-1, 1):
        ear = rounded_polygon([(512 + side * 20, 150), (512 + side * 104, 46), (512 + side * 112, 150)], 14)
        page.shape(ear, behind=[head])
        page.solid(ellipse(512 + side * 42, 176, 13, 19))
        for k in range(3):
            page.line([(512 + side * 58, 204 + 18 * k), (512 + side * 150, 186 + 34 * k)])
    page.solid(rounded_polygon([(494, 210), (530, 210), (512, 230)], 5))
    page.line([(512, 228), (512, 240)])
    page.line(arc(497, 240, 15, 0, 160))
    page.line(arc(527, 240, 15, 20, 180))
    paws = [ellipse(452, 536, 44, 26), ellipse(572, 536, 44, 26)]
    for paw in paws:
        page.shape(paw)
    body = ellipse(512, 400, 148, 150)
    page.shape(body, behind=[head] + paws)
    page.shape(ellipse(512, 408, 76, 82))  # tummy
    tail = tapered(spline([(600, 470), (700, 480), (770, 430), (790, 350), (760, 290)], per_segment=20), 26, 22)
    page.shape(tail, behind=[body])
    ball = circle(880, 488, 70)
    page.shape(ball)
    page.inside(arc(760, 488, 120, -60, 60), ball)
    page.line(spline([(840, 540), (800, 566), (760, 560), (720, 590)]), behind=[ball])
    bowl_rim = ellipse(170, 468, 110, 30)
    page.shape(bowl_rim)
    page.shape(arc(170, 466, 110, 0, 180, ry=84), behind=[bowl_rim])
    for x, y, s in ((150, 150, 44), (860, 150, 48)):
        page.shape(heart(x, y, s))


def page_fish(page):
    waves(page, 30, 12, 170)
    sand = [(x, 520 - 0.04 * x + 12 * math.sin(x / 90)) for x in range(LEFT, RIGHT + 1, 6)]
    page.line(sand)
    below_sand = sand + [(RIGHT, 700), (LEFT, 700)]
    body = ellipse(500, 280, 190, 118)
    page.shape(body)
    page.shape(rounded_polygon([(350, 280), (196, 164), (250, 280), (196, 396)], 12), behind=[body])
    page.shape(spline([(410, 200), (440, 140), (520, 108), (594, 136), (590, 200)], closed=True), behind=[body])
    page.shape(rounded_polygon([(450, 360), (420, 452), (560, 396)], 14), behind=[body])
    page.inside(arc(300, 280, 190, -50, 50), body)
    page.shape(circle(618, 250, 30))
    page.solid(circle(626, 252, 13))
    page.line(arc(650, 290, 18, 40, 110))
    for x, y, r in ((790, 220, 40), (850, 130, 32), (360, 100, 30)):
        page.shape(circle(x, y, r))
    for base, lean, top in ((70, 1, 280), (960, -1, 320)):
        stem = spline([(base, 600), (base - 20 * lean, 470), (base + 24 * lean, (470 + top) / 2), (base - 10 * lean, top)])
        page.shape(tapered(stem, 30, 18), behind=[below_sand])
    page.shape(star(800, 500, 56, 28, roundness=8))


def page_flower(page):
    cx, cy = 512, 150
    petals = [(cx + 88 * math.cos(math.radians(22.5 + 45 * k)), cy + 88 * math.sin(math.radians(22.5 + 45 * k)), 42)
              for k in range(8)]
    head = circle_union(petals + [(cx, cy, 64)])
    page.shape(head)
    page.shape(circle(cx, cy, 46))
    for k in range(8):
        a = math.radians(45 * k)
        page.line([(cx + 46 * math.cos(a), cy + 46 * math.sin(a)), (cx + 108 * math.cos(a), cy + 108 * math.sin(a))])
    rim = rounded_rect(400, 380, 624, 428, 10)
    pot = [(420, 420), (604, 420), (578, 560), (446, 560)]
    page.shape(rim)
    page.shape(pot, behind=[rim])
    page.shape(heart(512, 490, 40))
    stem = tapered(spline([(512, 230), (500, 290), (520, 340), (512, 400)]), 16, 16)
    page.shape(stem, behind=[head, rim])
    for leaf in (spline([(506, 336), (445, 300), (364, 304), (430, 356)], closed=True),
                 spline([(520, 352), (585, 312), (664, 314), (600, 370)], closed=True)):
        page.shape(leaf, behind=[stem])
    ground(page, 540, 8, 60, behind=[pot])
    body = tapered([(190, 160), (190, 215), (190, 270)], 14, 14)
    upper = [ellipse(190 + s * 62, 185, 68, 52, s * -25) for s in (-1, 1)]
    lower = [ellipse(190 + s * 50, 250, 48, 36, s * 20) for s in (-1, 1)]
    page.shape(body)
    for wing in upper:
        page.shape(wing, behind=[body])
    for wing in lower:
        page.shape(wing, behind=[body] + upper)
    for s in (-1, 1):
        page.line(spline([(190, 160), (190 + s * 12, 132), (190 + s * 30, 114)]), behind=[body])
        page.solid(circle(190 + s * 30, 114, 8))
    bee = ellipse(840, 240, 80, 56)
    page.shape(bee)
    page.inside(spline([(830, 170), (842, 240), (830, 310)]), bee)
    for dx, angle in ((-36, -20), (36, 20)):
        page.shape(ellipse(840 + dx, 156, 30, 46, angle), behind=[bee])
    page.solid(circle(894, 228, 8))
    page.line(arc(886, 250, 16, 20, 120))


def wheel(page, x, y, r):
    page.shape(circle(x, y, r))
    page.shape(circle(x, y, r * 0.42))


def page_car(page):
    body = rounded_polygon([(180, 420), (180, 320), (330, 300), (400, 200), (640, 200), (730, 300), (860, 320),
                            (860, 420)], 26)
    page.shape(body)
    for window in ([(420, 300), (450, 230), (510, 230), (510, 300)], [(550, 300), (550, 230), (620, 230), (680, 300)]):
        page.shape(rounded_polygon(window, 10))
    page.shape(circle(820, 350, 22))  # headlight
    wheels = [circle(320, 430, 70), circle(720, 430, 70)]
    page.line(spline([(530, 320), (530, 400)]), behind=wheels)
    for x in (320, 720):
        wheel(page, x, 430, 70)
    ground(page, 500, 0, 100, behind=wheels)
    sun(page, 900, 100, 56, face=False)
    cloud(page, 150, 100, 1.0)
    for x in (-20, 240, 500, 760, 1020):
        page.shape(rounded_rect(x, 535, x + 120, 566, 12))  # road markings


def page_boat(page):
    waves(page, 430, 16, 160)
    hull = [(250, 370), (790, 370), (700, 490), (330, 490)]
    page.shape(hull)
    page.line([(520, 370), (520, 80)])
    page.shape([(540, 90), (540, 340), (760, 340)])
    page.shape([(500, 120), (500, 340), (320, 340)])
    page.shape(circle(420, 430, 26))  # portholes
    page.shape(circle(620, 430, 26))
    sun(page, 110, 110, 60)
    for x, y in ((800, 120), (900, 170)):
        bird(page, x, y, 1.2)
    page.shape(spline([(880, 560), (940, 500), (1010, 520), (980, 560)], closed=True))  # a fish's back fin
    page.shape(star(120, 540, 40, 20, roundness=6))


def page_space(page):
    body = spline([(512, 40), (580, 140), (590, 360), (434, 360), (444, 140)], closed=True)
    page.shape(body)
    page.shape(circle(512, 200, 50))
    for side in (-1, 1):
        page.shape(rounded_polygon([(512 + side * 74, 260), (512 + side * 150, 420), (512 + side * 74, 380)], 10),
                   behind=[body])
    page.shape(spline([(460, 360), (512, 520), (564, 360)]), behind=[body])
    planet = circle(180, 380, 100)
    page.shape(planet)
    page.shape(ellipse(180, 380, 190, 46, -15))
    moon, shadow = circle(860, 180, 100), circle(910, 150, 80)
    page.shape(moon, behind=[shadow])
    page.inside(shadow, moon)
    for x, y, s in ((760, 440, 34), (940, 480, 28), (300, 90, 30), (80, 130, 26), (680, 60, 26)):
        twinkle(page, x, y, s)


def page_castle(page):
    below = ground(page, 500, 6, 130)
    keep = rect(380, 200, 644, 500)
    page.shape(keep)
    for x0 in (240, 644):
        tower = rect(x0, 160, x0 + 140, 500)
        page.shape(tower)
        page.shape([(x0 - 14, 160), (x0 + 70, 40), (x0 + 154, 160)])  # pointed roof
        page.shape(rounded_rect(x0 + 44, 250, x0 + 96, 330, 24))
    for k in range(4):
        page.shape(rect(380 + 8 + 66 * k, 160, 380 + 58 + 66 * k, 200))  # battlements
    page.shape([(452, 500)] + arc(512, 420, 60, 180, 360) + [(572, 500)])
    page.line([(310, 40), (310, -20)])
    page.shape([(310, -20), (370, -4), (310, 14)])
    for r in (180, 130):
        page.line(arc(960, 520, r, 200, 340), behind=[below])
    twinkle(page, 120, 120, 40)
    cloud(page, 860, 80, 0.8)


def page_winter(page):
    below = ground(page, 500, 12, 150)
    bottom, middle, top = circle(420, 420, 110), circle(420, 260, 80), circle(420, 140, 58)
    page.shape(top)
    page.shape(middle, behind=[top])
    page.shape(bottom, behind=[middle])
    page.shape(rect(370, 40, 470, 96))  # hat
    page.shape(rounded_rect(340, 96, 500, 116, 8))
    page.solid(circle(400, 132, 8))
    page.solid(circle(440, 132, 8))
    page.shape([(420, 148), (480, 160), (420, 166)])  # carrot nose
    for y in (230, 280):
        page.solid(circle(420, y, 9))
    for side in (-1, 1):
        page.line(spline([(420 + side * 76, 250), (420 + side * 140, 200), (420 + side * 170, 150)]))
    pine(page, 800, 500, 1.2, below)
    for x, y in ((120, 100), (240, 300), (620, 80), (980, 160), (90, 420)):
        twinkle(page, x, y, 24)


def page_autumn(page):
    below = ground(page, 480, 10, 120)
    pumpkin = circle_union([(470, 400, 90), (560, 400, 90), (515, 390, 100)])
    page.shape(pumpkin)
    page.inside(ellipse(515, 395, 40, 100), pumpkin)
    page.shape(rounded_rect(500, 270, 530, 310, 6), behind=[pumpkin])
    tree(page, 200, 480, 1.0, below)
    for x, y, a in ((720, 110, 20), (900, 200, -30), (1000, 420, 10)):
        leaf = rotate(spline([(x, y - 70), (x + 60, y), (x, y + 76), (x - 60, y)], closed=True), a, x, y)
        page.shape(leaf)
        page.inside(rotate([(x, y - 80), (x, y + 80)], a, x, y), leaf)
    canopy = arc(760, 560, 170, 180, 360)
    page.line(canopy + [(930, 560)])


def page_balloons(page):
    below = ground(page, 520, 6, 200)
    head = circle(512, 150, 70)
    page.shape(head)
    page.solid(circle(488, 140, 8))
    page.solid(circle(536, 140, 8))
    page.line(arc(512, 160, 30, 30, 150))
    page.shape(circle_union([(512, 96, 60), (456, 120, 34), (568, 120, 34)]), behind=[head])  # hair
    dress = [(512, 220), (610, 440), (414, 440)]
    page.shape(rounded_polygon(dress, 16), behind=[head])
    for side in (-1, 1):
        page.shape(tapered([(512 + side * 40, 270), (512 + side * 120, 200)], 14, 12), behind=[dress])
        page.shape(rect(512 + side * 40 - 14, 440, 512 + side * 40 + 14, 520))
    for x, y, r in ((700, 80, 56), (800, 150, 50), (660, 210, 48)):
        page.shape(ellipse(x, y, r, r * 1.2))
        page.line(spline([(x, y + r * 1.2), (x - 40, y + r * 1.2 + 60), (640, 200)]))
    sun(page, 140, 110, 56)
    flower(page, 220, 440, 22, stem_to=520)
    flower(page, 860, 450, 22, stem_to=520)


def page_train(page):
    ground(page, 470, 0, 100)
    wheels = [circle(x, 455, 40) for x in (180, 280, 440, 540, 690, 830)]
    for w in wheels:
        page.shape(w)
    engine = [rect(620, 250, 900, 440), rect(760, 150, 900, 250)]
    page.shape(engine[0], behind=wheels)
    page.shape(engine[1], behind=[engine[0]])
    page.shape(rect(660, 170, 710, 250))  # chimney
    page.shape(rect(790, 180, 870, 240))
    for x0 in (120, 380):
        page.shape(rect(x0, 270, x0 + 220, 440), behind=wheels)
        page.shape(rounded_rect(x0 + 40, 300, x0 + 180, 370, 14))
    page.line([(340, 400), (380, 400)])
    page.line([(600, 400), (620, 400)])
    for x, y, s in ((640, 110, 0.6), (560, 60, 0.5)):
        cloud(page, x, y, s)
    sun(page, 120, 100, 50, face=False)


def page_snail(page):
    below = ground(page, 480, 8, 140)
    shell = circle(460, 320, 130)
    page.shape(shell)
    page.shape(circle(480, 330, 70))
    body = spline([(300, 470), (320, 420), (640, 420), (760, 380), (780, 440), (720, 470)], closed=True)
    page.shape(body, behind=[shell])
    for dx in (0, 30):
        page.line([(740 + dx, 400), (760 + dx * 2, 320)])
        page.solid(circle(760 + dx * 2, 316, 10))
    for x, r in ((160, 70), (880, 60)):
        cap = arc(x, 330, r * 1.3, 180, 360, ry=r)
        page.shape(cap + [(x + r * 1.3, 330)])
        page.shape(rect(x - r * 0.4, 330, x + r * 0.4, 490), behind=[cap + [(x + r * 1.3, 330)], below])
    sun(page, 880, 110, 50)
    cloud(page, 200, 100, 0.9)


def page_owl(page):
    branch = tapered(spline([(LEFT, 460), (300, 440), (700, 470), (RIGHT, 430)]), 40, 30)
    page.shape(branch)
    body = ellipse(512, 300, 150, 170)
    page.shape(body, behind=[branch])
    for side in (-1, 1):
        page.shape(circle(512 + side * 62, 240, 52))
        page.solid(circle(512 + side * 62, 244, 18))
        page.shape([(512 + side * 40, 150), (512 + side * 120, 80), (512 + side * 120, 170)], behind=[body])
        page.shape(ellipse(512 + side * 130, 330, 40, 90, side * -10))
    page.shape([(496, 290), (528, 290), (512, 320)])
    page.shape(ellipse(512, 390, 70, 60))
    moon = circle(880, 120, 80)
    page.shape(moon)
    for x, y in ((120, 100), (230, 210), (760, 250), (980, 300)):
        twinkle(page, x, y, 26)


def page_hot_air(page):
    envelope = spline([(512, 20), (650, 70), (660, 220), (560, 330), (464, 330), (364, 220), (374, 70)], closed=True)
    page.shape(envelope)
    page.inside(ellipse(512, 180, 60, 200), envelope)
    basket = rounded_rect(460, 400, 564, 480, 12)
    page.shape(basket)
    page.line([(470, 330), (476, 400)])
    page.line([(554, 330), (548, 400)])
    for colour_hill, y in ((0, 510), (1, 550)):
        page.line([(x, y - 40 * math.sin(x / 160 + colour_hill * 2)) for x in range(LEFT, RIGHT + 1, 6)])
    cloud(page, 170, 120, 1.0)
    cloud(page, 860, 220, 0.9)
    for x, y in ((820, 80), (200, 300)):
        bird(page, x, y, 1.3)


def page_kite(page):
    below = ground(page, 500, 10, 160)
    kite = [(760, 30), (880, 150), (760, 300), (640, 150)]
    page.shape(kite)
    page.inside([(760, 30), (760, 300)], kite)
    page.inside([(640, 150), (880, 150)], kite)
    page.line(spline([(760, 300), (700, 370), (560, 330), (420, 320)]))
    for x, y in ((730, 360), (620, 350)):
        page.shape(rounded_polygon([(x, y - 20), (x + 28, y), (x, y + 20), (x - 28, y)], 4))
    head = circle(360, 280, 56)
    page.shape(head)
    page.solid(circle(342, 272, 7))
    page.solid(circle(378, 272, 7))
    page.line(arc(360, 290, 24, 30, 150))
    shirt = rounded_rect(310, 340, 410, 450, 18)
    page.shape(shirt)
    page.shape(tapered([(410, 360), (460, 320)], 14, 12), behind=[shirt])
    for side in (-1, 1):
        page.shape(rect(360 + side * 26 - 14, 450, 360 + side * 26 + 14, 530), behind=[shirt])
    tree(page, 120, 500, 0.9, below)
    flower(page, 960, 450, 22, stem_to=520)
    sun(page, 960, 110, 50)


def page_beach(page):
    waves(page, 330, 10, 140)
    page.line(spline([(LEFT, 420), (300, 400), (700, 430), (RIGHT, 410)]))
    umbrella = arc(300, 300, 200, 180, 360, ry=140)
    page.shape(umbrella + [(500, 300)])
    page.inside(arc(300, 300, 80, 180, 360, ry=140), umbrella + [(500, 300)])
    page.line([(300, 300), (300, 520)])
    bucket = [(660, 440), (780, 440), (760, 540), (680, 540)]
    page.shape(bucket)
    page.line(arc(720, 440, 56, 180, 360))
    page.shape(star(900, 500, 50, 24, roundness=6))
    sun(page, 880, 110, 60)
    page.shape(spline([(560, 250), (640, 220), (700, 260), (630, 290)], closed=True))


# Each page with the count of regions the child can fill (the frame's margin counts as one).
PAGES = [
    (page_house, 17), (page_cat, 14), (page_fish, 11), (page_flower, 24),
    (page_car, 13), (page_boat, 9), (page_space, 11), (page_castle, 14),
    (page_winter, 10), (page_autumn, 15), (page_balloons, 13), (page_train, 21),
    (page_snail, 13), (page_owl, 11), (page_hot_air, 13), (page_kite, 13), (page_beach, 12),
]


def make_page(index):
    draw, regions = PAGES[index]
    page = LinePage()
    draw(page)
    page.save(f"page{index}", regions)
