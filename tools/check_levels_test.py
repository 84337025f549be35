#!/usr/bin/env python3
"""Tests of check_levels.py on small trees made for each case."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).resolve().parent / "check_levels.py"

TABLE = """# Architecture

| Level | Folder | Library | What it holds | May use |
|---|---|---|---|---|
| 1 | `platform/` | `crayvelle_platform` | interfaces | the C++ standard library |
| 2 | `engine/` | `crayvelle_engine` | engine | `platform/` |
| 2 | `canvas/` | `crayvelle_canvas` | canvas | `platform/` |
| 5 | `backends/sdl/` | `crayvelle_sdl` | window | `platform/`, `engine/` |
| 6 | `app/` | `crayvelle_app` | app | every folder above |
"""

CMAKE = """crayvelle_library(crayvelle_platform platform)
crayvelle_library(crayvelle_engine engine SEES platform PUBLIC crayvelle_platform)
crayvelle_library(crayvelle_canvas canvas SEES platform PUBLIC crayvelle_platform)
crayvelle_library(crayvelle_sdl backends/sdl SEES platform engine PUBLIC crayvelle_engine
                  PRIVATE PkgConfig::SDL2)
crayvelle_library(crayvelle_app app PUBLIC crayvelle_canvas crayvelle_sdl)
"""


class CheckLevels(unittest.TestCase):
    def run_on(self, files, cmake=CMAKE):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            (root / "ARCHITECTURE.md").write_text(TABLE)
            (root / "CMakeLists.txt").write_text(cmake)
            for name, text in files.items():
                (root / name).parent.mkdir(parents=True, exist_ok=True)
                (root / name).write_text(text)
            done = subprocess.run([sys.executable, str(CHECKER), str(root)], capture_output=True, text=True)
            return done.returncode, done.stdout

    def test_includes_within_the_levels_pass(self):
        code, out = self.run_on({
            "canvas/Stamp.cpp": '#include "canvas/Stamp.h"\n#include "platform/Texture.h"\n#include <vector>\n',
            "backends/sdl/Window.cpp": '#include "engine/Engine.h"\n#include "backends/sdl/Window.h"\n',
            "app/Main.cpp": '#include "backends/sdl/Window.h"\n#include "canvas/Stamp.h"\n',
        })
        self.assertEqual((code, out), (0, ""))

    def test_an_include_across_the_levels_fails_naming_file_and_line(self):
        cases = {
            "canvas reaches the engine": ("canvas/Stamp.cpp", '#include "platform/Texture.h"\n#include "engine/Engine.h"\n',
                                          "canvas/Stamp.cpp:2: canvas/ may not include engine/Engine.h"),
            "platform reaches up": ("platform/Log.h", '#include "canvas/Stamp.h"\n',
                                    "platform/Log.h:1: platform/ may not include canvas/Stamp.h"),
            "a backend reaches the canvas": ("backends/sdl/Window.cpp", '  #  include "canvas/Stamp.h"\n',
                                             "backends/sdl/Window.cpp:1: backends/sdl/ may not include canvas/Stamp.h"),
        }
        for name, (file, text, message) in cases.items():
            with self.subTest(name):
                code, out = self.run_on({file: text})
                self.assertEqual(code, 1)
                self.assertIn(message, out)

    def test_a_link_or_view_across_the_levels_fails(self):
        cases = {
            "link": ("crayvelle_library(crayvelle_canvas canvas SEES platform PUBLIC crayvelle_platform)",
                     "crayvelle_library(crayvelle_canvas canvas SEES platform PUBLIC crayvelle_engine)",
                     "crayvelle_canvas may not link crayvelle_engine (engine/)"),
            "view": ("crayvelle_library(crayvelle_canvas canvas SEES platform PUBLIC crayvelle_platform)",
                     "crayvelle_library(crayvelle_canvas canvas SEES platform engine PUBLIC crayvelle_platform)",
                     "crayvelle_canvas may not see engine/"),
            "unknown library": ("crayvelle_library(crayvelle_platform platform)",
                                "crayvelle_library(crayvelle_other platform)",
                                "crayvelle_other on platform/ is not in the table of levels"),
        }
        for name, (old, new, message) in cases.items():
            with self.subTest(name):
                code, out = self.run_on({}, CMAKE.replace(old, new))
                self.assertEqual(code, 1)
                self.assertIn(message, out)


if __name__ == "__main__":
    unittest.main()
