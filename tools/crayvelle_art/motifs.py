"""Pieces that several colouring pages share, in design units: sun, clouds, trees, ground."""
import math

from .geometry import arc, circle, circle_union, ellipse, rect, spline, star

# Lines that run from edge to edge start and end past the frame, which cuts them.
LEFT, RIGHT = -140, 1164


def sun(page, cx, cy, r=72, face=True):
    page.shape(circle(cx, cy, r))
    for k in range(10):
        a = math.radians(18 + 36 * k)
        page.line([(cx + (r + 22) * math.cos(a), cy + (r + 22) * math.sin(a)),
                   (cx + (r + 54) * math.cos(a), cy + (r + 54) * math.sin(a))])
    if face:
        page.solid(ellipse(cx - r * 0.36, cy - r * 0.22, 8, 12))
        page.solid(ellipse(cx + r * 0.36, cy - r * 0.22, 8, 12))
        page.line(arc(cx, cy + 2, r * 0.53, 30, 150))


def cloud(page, cx, cy, s=1.0):
    puffs = [(-60, 10, 40), (-20, -12, 50), (30, -4, 46), (66, 12, 32)]
    outline = circle_union([(cx + dx * s, cy + dy * s, r * s) for dx, dy, r in puffs])
    page.shape(outline)
    return outline


def ground(page, y, swell=10, period=90, behind=()):
    """A gently waving line across the page; returns the shape below it."""
    line = [(x, y + swell * math.sin(x / period)) for x in range(LEFT, RIGHT + 1, 6)]
    page.line(line, behind=behind)
    return line + [(RIGHT, 700), (LEFT, 700)]


def tree(page, x, base, s=1.0, below=None):
    crown = circle_union([(x + dx * s, base - 250 * s + dy * s, r * s)
                          for dx, dy, r in ((0, -50, 60), (50, -5, 56), (-48, 0, 54), (10, 35, 54), (56, 45, 36))])
    page.shape(crown)
    behind = [crown] + ([below] if below else [])
    page.shape(rect(x - 40 * s, base - 200 * s, x + 40 * s, base + 60), behind=behind)
    return crown


def pine(page, x, base, s=1.0, below=None):
    """A fir tree of three tiers on a trunk."""
    tiers = []
    for k, (w, top, bottom) in enumerate(((125, -200, -84), (100, -300, -190), (76, -390, -280))):
        tier = [(x - w * s, base + bottom * s), (x, base + (top - 20) * s), (x + w * s, base + bottom * s)]
        page.shape(tier, behind=tiers)
        tiers.append(tier)
    page.shape(rect(x - 42 * s, base - 100 * s, x + 42 * s, base + 60), behind=tiers + ([below] if below else []))
    return tiers


def flower(page, x, y, r=40, petals=6, stem_to=None, behind=()):
    """A round flower head; a stem down to stem_to if given."""
    ring = [(x + r * 1.6 * math.cos(2 * math.pi * k / petals), y + r * 1.6 * math.sin(2 * math.pi * k / petals), r)
            for k in range(petals)]
    head = circle_union(ring + [(x, y, r * 1.2)])
    page.shape(head, behind=behind)
    page.shape(circle(x, y, r * 0.9), behind=behind)
    if stem_to is not None:
        page.line(spline([(x, y + r * 2.4), (x - 8, (y + stem_to) / 2), (x, stem_to + 20)]), behind=[head, *behind])
    return head


def twinkle(page, x, y, size=70):
    """A star plump enough to colour."""
    page.shape(star(x, y, size, size * 0.56, roundness=6))


def sparkle(page, x, y, size=26):
    """A small star of crossing strokes: no region to colour, so nothing is inked solid."""
    for a in (90, 30, -30):
        dx, dy = size * math.cos(math.radians(a)), size * math.sin(math.radians(a))
        page.line([(x - dx, y - dy), (x + dx, y + dy)])


def bird(page, x, y, s=1.0):
    page.line(arc(x - 22 * s, y, 22 * s, 200, 340) + arc(x + 22 * s, y, 22 * s, 200, 340))


def waves(page, y, amplitude=14, period=120, behind=()):
    """A sea's surface across the page; returns the shape below it."""
    line = [(x, y + amplitude * math.sin(2 * math.pi * x / period)) for x in range(LEFT, RIGHT + 1, 6)]
    page.line(line, behind=behind)
    return line + [(RIGHT, 700), (LEFT, 700)]
