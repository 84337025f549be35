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
| 2 | `engine/` | `crayvelle_engine` | engine | `platform/`, nlohmann-json |
| 2 | `canvas/` | `crayvelle_canvas` | canvas | `platform/` |
| 5 | `backends/sdl/` | `crayvelle_sdl` | window | `platform/`, `engine/` |
| 6 | `app/` | `crayvelle_app` | app | every folder above |

| Code | Headers | CMake targets | Only in |
|---|---|---|---|
| SDL2 | `SDL.h`, `SDL2/` | `PkgConfig::SDL2` | `backends/sdl/` |
| SQLite | `sqlite3.h` | `SQLite::SQLite3` | `backends/sqlite_store/` |
| emscripten | `emscripten.h` | | `app/web/` |
| nlohmann-json | `nlohmann/` | `nlohmann_json::nlohmann_json` | the rows that name it |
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

    def test_third_party_headers_pass_only_where_the_tables_allow(self):
        allowed = {
            "backends/sdl/Window.cpp": "#include <SDL2/SDL.h>\n#include <SDL.h>\n",
            "app/web/Main.cpp": "#include <emscripten.h>\n",
            "engine/Scene.cpp": "#include <nlohmann/json.hpp>\n",
        }
        self.assertEqual(self.run_on(allowed), (0, ""))
        cases = {
            "SDL in the canvas": ("canvas/Stamp.cpp", "#include <vector>\n#include <SDL2/SDL.h>\n",
                                  "canvas/Stamp.cpp:2: canvas/ may not include <SDL2/SDL.h> (SDL2)"),
            "SQLite in the engine": ("engine/Store.cpp", "  #  include <sqlite3.h>\n",
                                     "engine/Store.cpp:1: engine/ may not include <sqlite3.h> (SQLite)"),
            "emscripten in a backend": ("backends/sdl/Page.cpp", "#include <emscripten.h>\n",
                                        "backends/sdl/Page.cpp:1: backends/sdl/ may not include <emscripten.h> (emscripten)"),
            "JSON where no row names it": ("canvas/Saved.cpp", "#include <nlohmann/json.hpp>\n",
                                           "canvas/Saved.cpp:1: canvas/ may not include <nlohmann/json.hpp> (nlohmann-json)"),
        }
        for name, (file, text, message) in cases.items():
            with self.subTest(name):
                code, out = self.run_on({file: text})
                self.assertEqual(code, 1)
                self.assertIn(message, out)

    def test_every_cmake_file_is_read(self):
        cases = {
            "a link in cmake/": ("cmake/Web.cmake", "target_link_libraries(crayvelle_canvas PRIVATE crayvelle_engine)\n",
                                 "cmake/Web.cmake:1: crayvelle_canvas may not link crayvelle_engine (engine/)"),
            "a view in cmake/": ("cmake/Web.cmake", "\ncrayvelle_library(crayvelle_canvas canvas SEES platform engine)\n",
                                 "cmake/Web.cmake:2: crayvelle_canvas may not see engine/"),
            "a third-party link": ("cmake/Web.cmake", "target_link_libraries(crayvelle_canvas PRIVATE PkgConfig::SDL2)\n",
                                   "cmake/Web.cmake:1: crayvelle_canvas may not link PkgConfig::SDL2 (SDL2)"),
            "a third-party link of a library": (
                "CMakeLists.txt", CMAKE.replace("PUBLIC crayvelle_platform)", "PUBLIC crayvelle_platform PRIVATE SQLite::SQLite3)", 1),
                "CMakeLists.txt:2: crayvelle_engine may not link SQLite::SQLite3 (SQLite)"),
            "the whole tree in view": ("cmake/Web.cmake", "target_include_directories(crayvelle_engine PUBLIC ${CMAKE_SOURCE_DIR})\n",
                                       "cmake/Web.cmake:1: crayvelle_engine may not see the whole tree"),
            "a folder's own CMake file": ("fuzz/CMakeLists.txt", "target_link_libraries(crayvelle_platform PUBLIC crayvelle_canvas)\n",
                                          "fuzz/CMakeLists.txt:1: crayvelle_platform may not link crayvelle_canvas (canvas/)"),
        }
        for name, (file, text, message) in cases.items():
            with self.subTest(name):
                code, out = self.run_on({file: text})
                self.assertEqual(code, 1)
                self.assertIn(message, out)

    def test_a_class_of_a_higher_level_named_below_fails(self):
        engine = {"engine/Engine.h": "namespace crayvelle {\nclass Engine {\n};\n}\n"}
        harmless = {
            "a method of that name": "struct Stamp {\n    int Engine() const;\n};\nint F(Stamp s) { return s.Engine(); }\n",
            "a comment and a text": "// Engine draws it\nconst char* kWho = \"Engine\";\n",
            "a class of its own": "class Engine;\nclass Engine {\n};\n",
        }
        for name, text in harmless.items():
            with self.subTest(name):
                self.assertEqual(self.run_on({**engine, "canvas/Stamp.h": text}), (0, ""))
        cases = {
            "a forward declaration": ("namespace crayvelle { class Engine; }\n",
                                      "canvas/Stamp.h:1: canvas/ may not declare Engine of engine/"),
            "a pointer to it": ("#include <vector>\nvoid Draw(Engine* engine);\n",
                                "canvas/Stamp.h:2: canvas/ may not name Engine of engine/"),
        }
        for name, (text, message) in cases.items():
            with self.subTest(name):
                code, out = self.run_on({**engine, "canvas/Stamp.h": text})
                self.assertEqual(code, 1)
                self.assertIn(message, out)


if __name__ == "__main__":
    unittest.main()
