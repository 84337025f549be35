"""Crayvelle's pictures, drawn by code: colouring pages, stickers, pattern tiles, button icons,
the spray stamp and the main screen's backdrop. Pure Python (zlib + struct), deterministic."""
