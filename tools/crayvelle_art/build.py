"""Draws every picture into an assets folder, one job per file, on up to eight processes."""
import multiprocessing
import os

from . import png
from .backdrop import make_background
from .icons import APP_ICON_SIZES, ICONS, make_app_icon, make_icon, make_panel
from .pages import PAGES, make_page
from .patterns import PATTERNS, make_pattern, make_spray
from .stickers import STICKER_SETS, make_sticker
from .text import TEXTS, make_font, make_text


def jobs():
    work = [(make_page, (index,)) for index in range(len(PAGES))]
    work += [(make_sticker, (k, n)) for k in range(len(STICKER_SETS)) for n in range(len(STICKER_SETS[k]))]
    work += [(make_icon, (name,)) for name in ICONS]
    work += [(make_app_icon, (size,)) for size in APP_ICON_SIZES]
    work += [(make_pattern, (index,)) for index in range(len(PATTERNS))]
    work += [(make_text, (name,)) for name in TEXTS]
    work += [(make_panel, ()), (make_spray, ()), (make_background, ()), (make_font, ())]
    return work


def set_root(root):
    png.root = root


def build(root=png.root):
    """Writes every picture under root; raises the first check that fails."""
    with multiprocessing.Pool(min(8, os.cpu_count() or 1), initializer=set_root, initargs=(root,)) as pool:
        for result in [pool.apply_async(job, args) for job, args in jobs()]:
            result.get()
