#!/usr/bin/env python3
"""Checks that the code keeps to the levels that ARCHITECTURE.md writes down.

The table in ARCHITECTURE.md names, for each folder, its library and the folders it may use.
Every #include "folder/..." of a source file must name its own folder or one it may use, and
every crayvelle_* library that CMakeLists.txt links a library to must belong to such a folder.
Prints each breach as FILE:LINE: reason and exits 1 when there is one.

Usage: check_levels.py [ROOT]   (default: the repository this script is in)
"""
import pathlib
import re
import sys

ROW = re.compile(r"^\|\s*\d+\s*\|(?P<folder>[^|]*)\|(?P<library>[^|]*)\|[^|]*\|(?P<uses>[^|]*)\|\s*$")
BACKTICKED = re.compile(r"`([^`]+)`")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
LIBRARY_CALL = re.compile(r"^crayvelle_library\(\s*([^\s)]+)\s+([^\s)]+)(.*?)\)\s*$", re.S | re.M)
SEES = re.compile(r"\bSEES\s+((?:[a-z_/]+\s*)+?)(?=\bPUBLIC\b|\bPRIVATE\b|$)")


class Level:
    def __init__(self, folder, libraries, uses):
        self.folder = folder
        self.libraries = libraries
        # "every folder above" lets the folder use the whole tree.
        self.uses_everything = "every folder" in uses
        self.uses = [u.rstrip("/") for u in BACKTICKED.findall(uses) if u.endswith("/")]

    def may_include(self, path):
        if self.uses_everything:
            return True
        return any(path == f or path.startswith(f + "/") for f in [self.folder] + self.uses)


def read_levels(root):
    levels = []
    for line in (root / "ARCHITECTURE.md").read_text(encoding="utf-8").splitlines():
        match = ROW.match(line)
        if not match:
            continue
        folders = [f.rstrip("/") for f in BACKTICKED.findall(match["folder"])]
        libraries = BACKTICKED.findall(match["library"])
        for folder in folders:
            levels.append(Level(folder, libraries, match["uses"]))
    if not levels:
        raise SystemExit("ARCHITECTURE.md: no table of levels found")
    return levels


def level_of(path, levels):
    """The level of the deepest folder that holds path, if any."""
    best = None
    for level in levels:
        if path == level.folder or path.startswith(level.folder + "/"):
            if best is None or len(level.folder) > len(best.folder):
                best = level
    return best


def include_breaches(root, levels):
    for file in sorted(root.rglob("*")):
        if file.suffix not in (".h", ".cpp") or not file.is_file():
            continue
        relative = file.relative_to(root).as_posix()
        level = level_of(relative, levels)
        if level is None:
            continue
        for number, line in enumerate(file.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if match and "/" in match[1] and not level.may_include(match[1]):
                yield f"{relative}:{number}: {level.folder}/ may not include {match[1]}"


def link_breaches(root, levels):
    cmake = root / "CMakeLists.txt"
    if not cmake.exists():
        return
    text = cmake.read_text(encoding="utf-8")
    folder_of_library = {lib: level.folder for level in levels for lib in level.libraries}
    for match in LIBRARY_CALL.finditer(text):
        name, folder, rest = match[1], match[2].rstrip("/"), match[3]
        level = level_of(folder, levels)
        line = text.count("\n", 0, match.start()) + 1
        if level is None or name not in level.libraries:
            yield f"CMakeLists.txt:{line}: {name} on {folder}/ is not in the table of levels"
            continue
        seen = SEES.search(rest)
        for sees in (seen[1].split() if seen else []):
            if not level.may_include(sees + "/"):
                yield f"CMakeLists.txt:{line}: {name} may not see {sees}/"
        for dependency in re.findall(r"\bcrayvelle_\w+", rest):
            used = folder_of_library.get(dependency)
            if used and used != folder and not level.may_include(used + "/"):
                yield f"CMakeLists.txt:{line}: {name} may not link {dependency} ({used}/)"


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    levels = read_levels(root)
    breaches = list(include_breaches(root, levels)) + list(link_breaches(root, levels))
    for breach in breaches:
        print(breach)
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
