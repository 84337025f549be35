#!/usr/bin/env python3
"""Draws Crayvelle's pictures into assets/ (or into the folder given).

    python3 tools/make_art.py [FOLDER]
"""
import sys

from crayvelle_art.build import build

if __name__ == "__main__":
    build(*sys.argv[1:2])
