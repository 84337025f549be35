#!/usr/bin/env python3
"""Checks that the code keeps to the levels that ARCHITECTURE.md writes down.

The table of levels in ARCHITECTURE.md names, for each folder, its library and the folders it
may use; the table of third-party code names, for each library from outside, its headers, its
CMake targets and the folders that may use it. In every folder of the levels:
- every #include "folder/..." names its own folder or one it may use;
- every #include <...> of a third-party header is in a folder that may use that code;
- no class of a folder it may not use is named, a forward declaration included.
In every CMake file (CMakeLists.txt anywhere, cmake/*.cmake), every crayvelle_* library that a
library sees or is linked to belongs to a folder it may use, and every third-party target it is
linked to is one its folder may use.
Prints each breach as FILE:LINE: reason and exits 1 when there is one.

Usage: check_levels.py [ROOT]   (default: the repository this script is in)
"""
import pathlib
import re
import sys

ROW = re.compile(r"^\|\s*\d+\s*\|(?P<folder>[^|]*)\|(?P<library>[^|]*)\|[^|]*\|(?P<uses>[^|]*)\|\s*$")
THIRD_PARTY_ROW = re.compile(r"^\|(?P<name>[^|]*)\|(?P<headers>[^|]*)\|(?P<targets>[^|]*)\|(?P<only>[^|]*)\|\s*$")
BACKTICKED = re.compile(r"`([^`]+)`")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SYSTEM_INCLUDE = re.compile(r"^\s*#\s*include\s+<([^>]+)>")
LIBRARY_CALL = re.compile(r"^[ \t]*crayvelle_library\(\s*([^\s)]+)\s+([^\s)]+)(.*?)\)\s*$", re.S | re.M)
LINK_CALL = re.compile(r"^[ \t]*target_link_libraries\(\s*([^\s)]+)(.*?)\)\s*$", re.S | re.M)
INCLUDE_DIRS_CALL = re.compile(r"^[ \t]*target_include_directories\(\s*([^\s)]+)(.*?)\)\s*$", re.S | re.M)
SEES = re.compile(r"\bSEES\s+((?:[a-z_/]+\s*)+?)(?=\bPUBLIC\b|\bPRIVATE\b|$)")
CLASS_DEFINITION = re.compile(r"^\s*(?:class|struct)\s+([A-Z]\w*)\s*(?:final\s*)?[:{]", re.M)
FORWARD_DECLARATION = re.compile(r"\b(?:class|struct)\s+([A-Z]\w*)\s*;")
COMMENT_OR_TEXT = re.compile(r'//[^\n]*|/\*.*?\*/|R"(?P<d>[^(]*)\(.*?\)(?P=d)"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
# A class's name, not a member's: not after "." or "->", not before "(" (a function of that name).
NAME = re.compile(r"(?<![.\w])(?<!->)[A-Z]\w*\b(?!\s*\()")


class Level:
    def __init__(self, folder, libraries, uses):
        self.folder = folder
        self.libraries = libraries
        self.uses_text = uses
        # "every folder above" lets the folder use the whole tree.
        self.uses_everything = "every folder" in uses
        self.uses = [u.rstrip("/") for u in BACKTICKED.findall(uses) if u.endswith("/")]

    def may_include(self, path):
        if self.uses_everything:
            return True
        return any(path == f or path.startswith(f + "/") for f in [self.folder] + self.uses)


class ThirdParty:
    """Code from outside: its headers (a name, or a folder ending in /), targets and users."""

    def __init__(self, name, headers, targets, only):
        self.name = name
        self.headers = headers
        self.targets = targets
        self.folders = [f.rstrip("/") for f in only]

    def has_header(self, header):
        return any(header == h or (h.endswith("/") and header.startswith(h)) for h in self.headers)

    def usable_in(self, level, path):
        if any(path == f or path.startswith(f + "/") for f in self.folders):
            return True
        # The levels' own table may name the code in a folder's row.
        return self.name in level.uses_text


def read_tables(root):
    levels, third_party = [], []
    for line in (root / "ARCHITECTURE.md").read_text(encoding="utf-8").splitlines():
        match = ROW.match(line)
        if match:
            folders = [f.rstrip("/") for f in BACKTICKED.findall(match["folder"])]
            libraries = BACKTICKED.findall(match["library"])
            levels.extend(Level(folder, libraries, match["uses"]) for folder in folders)
            continue
        match = THIRD_PARTY_ROW.match(line)
        if match and BACKTICKED.search(match["headers"]):
            third_party.append(ThirdParty(match["name"].strip(), BACKTICKED.findall(match["headers"]),
                                          BACKTICKED.findall(match["targets"]), BACKTICKED.findall(match["only"])))
    if not levels:
        raise SystemExit("ARCHITECTURE.md: no table of levels found")
    return levels, third_party


def level_of(path, levels):
    """The level of the deepest folder that holds path, if any."""
    best = None
    for level in levels:
        if path == level.folder or path.startswith(level.folder + "/"):
            if best is None or len(level.folder) > len(best.folder):
                best = level
    return best


def sources(root, levels):
    """Each source file of a folder of the levels, with its path from root and its level."""
    for file in sorted(root.rglob("*")):
        if file.suffix not in (".h", ".cpp") or not file.is_file():
            continue
        relative = file.relative_to(root).as_posix()
        level = level_of(relative, levels)
        if level is not None:
            yield relative, level, file.read_text(encoding="utf-8", errors="replace")


def include_breaches(files, third_party):
    for relative, level, text in files:
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if match and "/" in match[1] and not level.may_include(match[1]):
                yield f"{relative}:{number}: {level.folder}/ may not include {match[1]}"
            match = SYSTEM_INCLUDE.match(line)
            for code in third_party if match else []:
                if code.has_header(match[1]) and not code.usable_in(level, relative):
                    yield f"{relative}:{number}: {level.folder}/ may not include <{match[1]}> ({code.name})"


def class_folders(files):
    """The folders whose headers define each class name."""
    defined = {}
    for relative, level, text in files:
        if relative.endswith(".h"):
            for name in CLASS_DEFINITION.findall(COMMENT_OR_TEXT.sub(" ", text)):
                defined.setdefault(name, set()).add(level)
    return defined


def name_breaches(files, defined):
    """Classes named where their folder may not be used: only those no usable folder defines."""
    def foreign(level, name):
        owners = defined.get(name)
        return owners and not any(level.may_include(owner.folder + "/") for owner in owners)

    for relative, level, text in files:
        code = COMMENT_OR_TEXT.sub(lambda m: "\n" * m[0].count("\n"), text)
        for number, line in enumerate(code.splitlines(), 1):
            declared = set(FORWARD_DECLARATION.findall(line))
            for name in sorted(set(NAME.findall(line))):
                if foreign(level, name):
                    owners = ", ".join(sorted(o.folder + "/" for o in defined[name]))
                    verb = "declare" if name in declared else "name"
                    yield f"{relative}:{number}: {level.folder}/ may not {verb} {name} of {owners}"


def cmake_files(root):
    found = [p for p in sorted(root.rglob("CMakeLists.txt")) if not is_build_output(root, p)]
    return found + sorted((root / "cmake").glob("*.cmake"))


def is_build_output(root, path):
    parts = path.relative_to(root).parts
    return any(part.startswith("build") or part == "node_modules" for part in parts[:-1])


def link_breaches(root, levels, third_party):
    folder_of_library = {lib: level.folder for level in levels for lib in level.libraries}
    level_of_library = {lib: level for level in levels for lib in level.libraries}
    for cmake in cmake_files(root):
        text = cmake.read_text(encoding="utf-8")
        name = cmake.relative_to(root).as_posix()
        for match in LIBRARY_CALL.finditer(text):
            yield from library_call_breaches(name, text, match, levels, folder_of_library, third_party)
        for match in LINK_CALL.finditer(text):
            level = level_of_library.get(match[1])
            if level:
                line = text.count("\n", 0, match.start()) + 1
                yield from dependency_breaches(f"{name}:{line}", match[1], level, match[2], folder_of_library,
                                               third_party)
        for match in INCLUDE_DIRS_CALL.finditer(text):
            level = level_of_library.get(match[1])
            if level and not level.uses_everything and "${CMAKE_SOURCE_DIR}" in match[2]:
                line = text.count("\n", 0, match.start()) + 1
                yield f"{name}:{line}: {match[1]} may not see the whole tree"


def library_call_breaches(name, text, match, levels, folder_of_library, third_party):
    library, folder, rest = match[1], match[2].rstrip("/"), match[3]
    line = text.count("\n", 0, match.start()) + 1
    if folder.startswith("$"):
        return  # a folder outside the tree's levels (the fuzzing entries)
    level = level_of(folder, levels)
    if level is None or library not in level.libraries:
        yield f"{name}:{line}: {library} on {folder}/ is not in the table of levels"
        return
    seen = SEES.search(rest)
    for sees in (seen[1].split() if seen else []):
        if not level.may_include(sees + "/"):
            yield f"{name}:{line}: {library} may not see {sees}/"
    yield from dependency_breaches(f"{name}:{line}", library, level, rest, folder_of_library, third_party)


def dependency_breaches(where, library, level, rest, folder_of_library, third_party):
    for dependency in re.findall(r"\bcrayvelle_\w+", rest):
        used = folder_of_library.get(dependency)
        if used and used != level.folder and not level.may_include(used + "/"):
            yield f"{where}: {library} may not link {dependency} ({used}/)"
    words = rest.split()
    for code in third_party:
        for target in code.targets:
            if target in words and not code.usable_in(level, level.folder):
                yield f"{where}: {library} may not link {target} ({code.name})"


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    levels, third_party = read_tables(root)
    files = list(sources(root, levels))
    breaches = (list(include_breaches(files, third_party)) + list(name_breaches(files, class_folders(files))) +
                list(link_breaches(root, levels, third_party)))
    for breach in breaches:
        print(breach)
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
