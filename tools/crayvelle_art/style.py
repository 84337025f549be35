"""The look shared by stickers and icons: the palette and faces."""

from .geometry import arc, circle


RED, ORANGE, YELLOW, GREEN, BLUE = "#ff5a5f", "#ffa62b", "#ffd93d", "#5fd068", "#4da8ff"
PURPLE, PINK, BROWN, CREAM, WHITE = "#a77bff", "#ff8fc7", "#b5753e", "#ffe8c2", "#ffffff"
DARK_GREEN, SKY, GREY, DARK = "#2fa84f", "#aee3ff", "#b8c2cc", "#2b2838"
SHINE = "#ffffffaa"


def ring(pic, cx, cy, outer, inner, colour):
    pic.fill([circle(cx, cy, outer), circle(cx, cy, inner)[::-1]], colour)
    pic.line(circle(cx, cy, outer), pic.line_width, pic.outline, closed=True)
    pic.line(circle(cx, cy, inner), pic.line_width, pic.outline, closed=True)


def eye(pic, x, y, r):
    pic.dot(x, y, r, DARK)
    pic.dot(x - r * 0.3, y - r * 0.35, r * 0.38, WHITE)


def face(pic, cx, cy, size, cheeks=True):
    """Two glinting eyes and a smile, `size` about the face's half width."""
    eye(pic, cx - size * 0.38, cy - size * 0.12, size * 0.14)
    eye(pic, cx + size * 0.38, cy - size * 0.12, size * 0.14)
    pic.line(arc(cx, cy + size * 0.08, size * 0.3, 25, 155), pic.line_width * 0.9, DARK)
    if cheeks:
        pic.dot(cx - size * 0.62, cy + size * 0.2, size * 0.13, "#ff7b9c88")
        pic.dot(cx + size * 0.62, cy + size * 0.2, size * 0.13, "#ff7b9c88")


def shine(pic, cx, cy, r, a0=200, a1=250, width=None):
    pic.line(arc(cx, cy, r, a0, a1), width or pic.line_width, SHINE)
