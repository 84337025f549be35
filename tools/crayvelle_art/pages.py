"""The colouring pages, in design units (see outline_page): animals, vehicles, nature,
fantasy, seasons and people, each a few big shapes a small finger can fill."""
import math

from .geometry import (arc, circle, circle_union, ellipse, heart, rect, rotate, rounded_polygon, rounded_rect, spline,
                       star, tapered)
from .motifs import LEFT, RIGHT, bird, cloud, flower, ground, pine, sparkle, sun, tree, twinkle, waves
from .outline_page import LinePage


def page_house(page):
    roof = [(262, 262), (512, 96), (762, 262)]
    body = rect(300, 250, 724, 478)
    page.shape(roof)
    page.shape(body, behind=[roof])
    page.shape(rect(606, 90, 684, 240), behind=[roof])  # chimney
    page.shape([(472, 478)] + arc(512, 386, 40, 180, 360) + [(552, 478)])  # door
    page.solid(circle(536, 436, 7))
    for x0 in (330, 584):
        page.shape(rect(x0, 300, x0 + 110, 400))
    page.line([(472, 478), (430, 600)])  # path to the door
    page.line([(552, 478), (594, 600)])
    below = ground(page, 470, 8, 110, behind=[body])
    tree(page, 900, 470, 0.95, below)
    sun(page, 120, 110, 64)
    cloud(page, 800, 70, 1.1)


def page_cat(page):
    head = circle(512, 190, 112)
    page.shape(head)
    for side in (-1, 1):
        ear = rounded_polygon([(512 + side * 4, 120), (512 + side * 132, 4), (512 + side * 126, 170)], 14)
        page.shape(ear, behind=[head])
        page.solid(ellipse(512 + side * 42, 176, 13, 19))
        for k in range(3):
            page.line([(512 + side * 58, 204 + 18 * k), (512 + side * 150, 186 + 34 * k)])
    page.solid(rounded_polygon([(494, 210), (530, 210), (512, 230)], 5))
    page.line([(512, 228), (512, 240)])
    page.line(arc(497, 240, 15, 0, 160))
    page.line(arc(527, 240, 15, 20, 180))
    paws = [ellipse(446, 530, 50, 36), ellipse(578, 530, 50, 36)]
    for paw in paws:
        page.shape(paw)
    body = ellipse(512, 400, 148, 150)
    page.shape(body, behind=[head] + paws)
    page.shape(ellipse(512, 408, 76, 82))  # tummy
    tail = tapered(spline([(600, 470), (700, 480), (770, 430), (790, 350), (760, 290)], per_segment=20), 40, 36)
    page.shape(tail, behind=[body])
    ball = circle(880, 488, 70)
    page.shape(ball)
    page.inside(arc(760, 488, 120, -60, 60), ball)
    page.line(spline([(840, 540), (800, 566), (760, 560), (720, 590)]), behind=[ball])
    bowl_rim = ellipse(170, 460, 120, 36)
    page.shape(bowl_rim)
    page.shape(arc(170, 458, 120, 0, 180, ry=110), behind=[bowl_rim])
    for x, y, s in ((150, 150, 64), (860, 150, 64)):
        page.shape(heart(x, y, s))


def page_fish(page):
    top_fin = spline([(400, 210), (430, 100), (520, 60), (614, 96), (600, 210)], closed=True)
    waves(page, 70, 12, 170, behind=[top_fin])
    starfish = star(810, 490, 80, 48, roundness=12)
    sand = [(x, 500 - 0.04 * x + 10 * math.sin(x / 90)) for x in range(LEFT, RIGHT + 1, 6)]
    page.line(sand, behind=[starfish])
    below_sand = sand + [(RIGHT, 700), (LEFT, 700)]
    body = ellipse(500, 290, 200, 124)
    page.shape(body)
    page.shape(rounded_polygon([(360, 290), (180, 150), (180, 430)], 16), behind=[body])
    page.shape(top_fin, behind=[body])
    page.shape(rounded_polygon([(420, 340), (370, 500), (620, 380)], 16), behind=[body])
    page.inside(arc(300, 290, 200, -50, 50), body)
    page.solid(circle(620, 256, 13))
    page.line(arc(660, 300, 20, 40, 110))
    for x, y, r in ((820, 250, 56), (890, 140, 44), (300, 130, 44)):
        page.shape(circle(x, y, r))
    for base, lean, top in ((70, 1, 280), (960, -1, 320)):
        stem = spline([(base, 600), (base - 20 * lean, 470), (base + 24 * lean, (470 + top) / 2), (base - 10 * lean, top)])
        page.shape(tapered(stem, 44, 34), behind=[below_sand])
    page.shape(starfish)


def page_flower(page):
    cx, cy = 512, 150
    petals = [(cx + 92 * math.cos(math.radians(22.5 + 45 * k)), cy + 92 * math.sin(math.radians(22.5 + 45 * k)), 46)
              for k in range(8)]
    head = circle_union(petals + [(cx, cy, 66)])
    page.shape(head)
    page.shape(circle(cx, cy, 50))
    rim = rounded_rect(392, 372, 632, 436, 12)
    pot = [(420, 430), (604, 430), (578, 570), (446, 570)]
    page.shape(rim)
    page.shape(pot, behind=[rim])
    stem = tapered(spline([(512, 230), (496, 290), (524, 340), (512, 400)]), 36, 36)
    page.shape(stem, behind=[head, rim])
    for leaf in (spline([(494, 300), (424, 250), (324, 254), (408, 330)], closed=True),
                 spline([(530, 310), (600, 260), (700, 264), (620, 344)], closed=True)):
        page.shape(leaf, behind=[stem, rim])
    ground(page, 500, 8, 60, behind=[pot])
    butterfly(page, 190, 190, 1.3)
    bee = ellipse(850, 250, 104, 72)
    page.shape(bee)
    page.inside(spline([(816, 170), (830, 250), (816, 330)]), bee)
    wings = []
    for dx, angle in ((-44, -20), (44, 20)):
        wings.append(ellipse(850 + dx, 146, 42, 60, angle))
        page.shape(wings[-1], behind=[bee] + wings[:-1])
    page.solid(circle(910, 238, 9))
    page.line(arc(902, 262, 18, 20, 120))


def butterfly(page, x, y, s):
    body = tapered([(x, y - 30 * s), (x, y + 25 * s), (x, y + 80 * s)], 26 * s, 26 * s)
    upper = [ellipse(x + side * 70 * s, y - 5 * s, 66 * s, 54 * s, side * -25) for side in (-1, 1)]
    lower = [ellipse(x + side * 54 * s, y + 62 * s, 48 * s, 38 * s, side * 20) for side in (-1, 1)]
    page.shape(body)
    for wing in upper:
        page.shape(wing, behind=[body])
    for wing in lower:
        page.shape(wing, behind=[body] + upper)
    for side in (-1, 1):
        page.line(spline([(x, y - 40 * s), (x + side * 12 * s, y - 68 * s), (x + side * 30 * s, y - 86 * s)]),
                  behind=[body])
        page.solid(circle(x + side * 30 * s, y - 86 * s, 9))


def wheel(page, x, y, r):
    """A tyre to colour round a small solid hub."""
    page.shape(circle(x, y, r))
    page.solid(circle(x, y, 12))


def page_car(page):
    body = rounded_polygon([(180, 420), (180, 320), (330, 300), (400, 200), (640, 200), (730, 300), (860, 320),
                            (860, 420)], 26)
    page.shape(body)
    for window in ([(420, 300), (450, 230), (510, 230), (510, 300)], [(550, 300), (550, 230), (620, 230), (680, 300)]):
        page.shape(rounded_polygon(window, 10))
    page.solid(circle(836, 346, 12))  # headlight
    wheels = [circle(320, 430, 74), circle(720, 430, 74)]
    page.line(spline([(530, 320), (530, 400)]), behind=wheels)
    for x in (320, 720):
        wheel(page, x, 430, 74)
    ground(page, 506, 0, 100, behind=wheels)
    sun(page, 900, 100, 56, face=False)
    cloud(page, 150, 100, 1.0)
    for x in (-20, 240, 500, 760, 1020):
        page.line([(x, 550), (x + 120, 550)])  # road markings


def page_boat(page):
    hull = [(250, 370), (790, 370), (700, 490), (330, 490)]
    waves(page, 430, 16, 160, behind=[hull])
    page.shape(hull)
    page.line([(520, 370), (520, 80)])
    page.shape([(540, 90), (540, 340), (760, 340)])
    page.shape([(500, 120), (500, 340), (320, 340)])
    page.shape(circle(420, 428, 36))  # portholes
    page.shape(circle(620, 428, 36))
    sun(page, 110, 110, 60)
    for x, y in ((800, 120), (900, 170)):
        bird(page, x, y, 1.2)
    page.shape(spline([(880, 560), (940, 500), (1010, 520), (980, 560)], closed=True))  # a fish's back fin
    twinkle(page, 130, 500, 66)


def page_space(page):
    body = spline([(512, 40), (580, 140), (590, 360), (434, 360), (444, 140)], closed=True)
    page.shape(body)
    page.shape(circle(512, 200, 50))
    for side in (-1, 1):
        page.shape(rounded_polygon([(512 + side * 70, 230), (512 + side * 180, 440), (512 + side * 70, 400)], 10),
                   behind=[body])
    page.shape(spline([(460, 360), (512, 520), (564, 360)]), behind=[body])
    planet = circle(180, 360, 110)
    page.shape(planet)
    back = arc(180, 360, 110, 165, 345)  # the ring's far side passes behind the planet
    page.shape(ellipse(180, 360, 210, 44, -15), behind=[back])
    moon, shadow = circle(860, 180, 100), circle(910, 150, 80)
    page.shape(moon, behind=[shadow])
    page.inside(shadow, moon)
    twinkle(page, 760, 430, 70)
    twinkle(page, 300, 110, 66)
    for x, y in ((940, 480), (80, 130), (680, 60)):
        sparkle(page, x, y)


def page_castle(page):
    below = ground(page, 500, 6, 130)
    keep = rect(380, 200, 644, 500)
    page.shape(keep)
    towers = []
    for x0 in (240, 644):
        tower = rect(x0, 160, x0 + 140, 500)
        towers.append(tower)
        page.shape(tower)
        page.shape([(x0 - 14, 160), (x0 + 70, 40), (x0 + 154, 160)])  # pointed roof
        page.shape(rounded_rect(x0 + 34, 240, x0 + 106, 344, 30))
    for k in range(3):
        page.shape(rect(392 + 86 * k, 128, 460 + 86 * k, 200))  # battlements
    page.shape([(452, 500)] + arc(512, 420, 60, 180, 360) + [(572, 500)])
    for r in (240, 170, 100):
        page.line(arc(960, 520, r, 180, 360), behind=[below] + towers)
    twinkle(page, 120, 120, 70)
    cloud(page, 860, 80, 0.8)


def page_winter(page):
    bottom, middle, top = circle(420, 430, 120), circle(420, 250, 88), circle(420, 112, 68)
    below = ground(page, 500, 12, 150, behind=[bottom])
    hat = rect(364, -4, 476, 64)
    page.shape(hat)
    page.line([(330, 64), (510, 64)])  # the hat's brim
    page.shape(top, behind=[hat])
    page.shape(middle, behind=[top])
    page.shape(bottom, behind=[middle])
    page.solid(circle(396, 104, 8))
    page.solid(circle(444, 104, 8))
    page.solid(rounded_polygon([(420, 118), (476, 130), (420, 140)], 4))  # carrot nose
    for y in (220, 270):
        page.solid(circle(420, y, 9))
    for side in (-1, 1):
        page.line(spline([(420 + side * 84, 240), (420 + side * 150, 190), (420 + side * 180, 140)]))
    pine(page, 800, 500, 1.2, below)
    for x, y in ((120, 100), (240, 330), (620, 80), (980, 160), (90, 420), (640, 330)):
        sparkle(page, x, y)


def page_autumn(page):
    pumpkin = circle_union([(470, 400, 90), (560, 400, 90), (515, 390, 100)])
    below = ground(page, 480, 10, 120, behind=[pumpkin])
    page.shape(pumpkin)
    page.inside(ellipse(515, 395, 40, 100), pumpkin)
    page.shape(rounded_rect(480, 220, 550, 310, 10), behind=[pumpkin])
    tree(page, 200, 480, 1.0, below)
    for x, y, a in ((730, 110, 20), (900, 250, -30)):
        leaf = rotate(spline([(x, y - 90), (x + 84, y), (x, y + 96), (x - 84, y)], closed=True), a, x, y)
        page.shape(leaf)
        page.inside(rotate([(x, y - 100), (x, y + 100)], a, x, y), leaf)
    canopy = arc(780, 560, 170, 180, 360)
    page.line(canopy + [(950, 560)])


def page_balloons(page):
    below = ground(page, 520, 6, 200)
    head = circle(512, 160, 80)
    page.shape(head)
    page.solid(circle(484, 150, 9))
    page.solid(circle(540, 150, 9))
    page.line(arc(512, 168, 34, 30, 150))
    for side in (-1, 1):
        page.shape(circle(512 + side * 100, 150, 50), behind=[head])  # bunches of hair
    dress = rounded_polygon([(512, 236), (620, 450), (404, 450)], 16)
    page.shape(dress, behind=[head])
    hand = (660, 250)
    arm = tapered([(540, 300), (610, 280), hand], 36, 36)
    page.shape(arm, behind=[dress])
    page.shape(tapered([(484, 300), (420, 350), (390, 420)], 40, 40), behind=[dress])
    for x0 in (440, 512):
        page.shape(rect(x0, 450, x0 + 72, 530), behind=[dress, below])
    for x, y, r in ((730, 90, 56), (860, 130, 54), (850, 290, 52)):
        balloon = ellipse(x, y, r, r * 1.2)
        page.shape(balloon)
        page.line(spline([(x, y + r * 1.2), ((x + hand[0]) / 2, (y + r * 1.2 + hand[1]) / 2 + 30), hand]),
                  behind=[arm])
    sun(page, 140, 110, 56)
    flower(page, 200, 380, stem_to=520)


def page_train(page):
    ground(page, 500, 0, 100)  # the rail, just under the wheels
    hubs = [(175, 48), (285, 48), (435, 48), (545, 48), (690, 56), (830, 56)]
    wheels = [circle(x, 410, r) for x, r in hubs]
    engine = [(620, 410), (620, 220), (760, 220), (760, 100), (900, 100), (900, 410)]
    page.shape(engine, behind=wheels)
    page.shape(rect(640, 110, 716, 220))  # chimney
    page.shape(rounded_rect(786, 130, 874, 202, 10))
    for x0 in (120, 380):
        page.shape(rect(x0, 200, x0 + 220, 410), behind=wheels)
        page.shape(rounded_rect(x0 + 36, 232, x0 + 184, 302, 14))
    for (x, _), wheel in zip(hubs, wheels):
        page.shape(wheel)
        page.solid(circle(x, 410, 12))
    page.line([(340, 370), (380, 370)])
    page.line([(600, 370), (620, 370)])
    for x, y, s in ((560, 70, 0.85), (400, 60, 0.7)):
        cloud(page, x, y, s)
    sun(page, 120, 100, 50, face=False)


def page_snail(page):
    body = spline([(290, 476), (310, 420), (640, 414), (760, 370), (790, 440), (730, 478)], closed=True)
    below = ground(page, 484, 8, 140, behind=[body])
    shell = circle(460, 300, 140)
    page.shape(shell)
    page.shape(circle(474, 310, 60))
    page.shape(body, behind=[shell])
    for dx in (0, 30):
        page.line([(740 + dx, 400), (760 + dx * 2, 320)])
        page.solid(circle(760 + dx * 2, 316, 10))
    for x, r in ((160, 70), (930, 60)):
        cap = arc(x, 330, r * 1.3, 180, 360, ry=r) + [(x + r * 1.3, 330)]
        page.shape(cap)
        page.shape(rect(x - r * 0.6, 330, x + r * 0.6, 490), behind=[cap, below])
    sun(page, 880, 110, 50)
    cloud(page, 200, 100, 0.9)


def page_owl(page):
    branch = tapered(spline([(LEFT, 460), (300, 440), (700, 470), (RIGHT, 430)]), 40, 30)
    page.shape(branch)
    wings = [ellipse(512 + side * 160, 300, 50, 90, side * -10) for side in (-1, 1)]
    body = ellipse(512, 300, 150, 170)
    page.shape(body, behind=[branch] + wings)
    for side in (-1, 1):
        page.shape(circle(512 + side * 60, 240, 50))
        page.solid(circle(512 + side * 60, 246, 13))
        page.shape([(512 + side * 40, 150), (512 + side * 140, 60), (512 + side * 134, 190)], behind=[body])
    for wing in wings:
        page.shape(wing, behind=[branch])
    page.solid(rounded_polygon([(498, 288), (526, 288), (512, 310)], 3))  # beak
    page.shape(ellipse(512, 376, 72, 56), behind=[branch])
    moon = circle(880, 120, 80)
    page.shape(moon)
    twinkle(page, 150, 120, 68)
    twinkle(page, 790, 300, 62)
    for x, y in ((240, 260), (980, 300), (745, 60)):
        sparkle(page, x, y)


def page_hot_air(page):
    envelope = spline([(512, 20), (650, 70), (660, 220), (560, 330), (464, 330), (364, 220), (374, 70)], closed=True)
    page.shape(envelope)
    page.inside(ellipse(512, 180, 60, 200), envelope)
    basket = rounded_rect(440, 410, 584, 490, 12)
    page.shape(basket)
    page.line([(470, 326), (450, 410)])
    page.line([(554, 326), (574, 410)])
    near = arc(820, 660, 420, 180, 360, ry=170)
    page.line(arc(200, 660, 380, 180, 360, ry=190), behind=[near, basket])
    page.line(near, behind=[basket])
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
    arm = tapered([(396, 380), (440, 330), (476, 290)], 40, 40)
    page.line(spline([(760, 300), (700, 370), (560, 330), (476, 290)]), behind=[arm])
    for x, y in ((720, 362), (620, 348)):
        page.solid(rounded_polygon([(x, y - 11), (x + 18, y), (x, y + 11), (x - 18, y)], 3))  # bows on the tail
    head = circle(360, 270, 60)
    page.shape(head)
    page.solid(circle(340, 262, 7))
    page.solid(circle(380, 262, 7))
    page.line(arc(360, 280, 26, 30, 150))
    shirt = rounded_rect(300, 336, 420, 430, 18)
    page.shape(shirt)
    page.shape(arm, behind=[shirt])
    for x0 in (292, 360):
        page.shape(rect(x0, 430, x0 + 68, 530), behind=[shirt, below])
    tree(page, 120, 500, 0.9, below)
    flower(page, 960, 380, stem_to=520)
    sun(page, 960, 110, 50)


def page_beach(page):
    umbrella = arc(300, 300, 200, 180, 360, ry=140)
    waves(page, 345, 10, 140)
    bucket = [(640, 450), (790, 450), (766, 560), (664, 560)]
    handle = arc(715, 450, 70, 180, 360)
    page.line(spline([(LEFT, 410), (300, 392), (700, 412), (RIGHT, 400)]), behind=[bucket, handle + handle[:1]])
    page.shape(umbrella + [(500, 300)])
    page.inside(arc(300, 300, 80, 180, 360, ry=140), umbrella + [(500, 300)])
    page.line([(300, 300), (300, 520)])
    page.shape(bucket)
    page.line(handle)
    twinkle(page, 920, 490, 66)
    sun(page, 880, 110, 60)
    page.shape(spline([(560, 240), (640, 200), (720, 240), (640, 290)], closed=True))


# Each page with the count of regions the child can fill (the frame's margin counts as one).
PAGES = [
    (page_house, 16), (page_cat, 16), (page_fish, 16), (page_flower, 19),
    (page_car, 13), (page_boat, 11), (page_space, 14), (page_castle, 19),
    (page_winter, 12), (page_autumn, 14), (page_balloons, 17), (page_train, 19),
    (page_snail, 12), (page_owl, 15), (page_hot_air, 11), (page_kite, 17), (page_beach, 13),
]


def make_page(index):
    draw, regions = PAGES[index]
    page = LinePage()
    draw(page)
    page.save(f"page{index}", regions)
