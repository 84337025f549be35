#!/usr/bin/env python3
"""Windows that fit every display: under Xvfb with openbox, the app started by its launcher's
command must open a window that lies wholly on the display, title bar included, as large as its
shape allows. On a blank canvas a dab of the biggest brush must stay round within 1 %, measured
from the frame's pixels, land under the pointer, and the page's drawing area must show no bar;
so too after maximising and after a resize with the picture open. A second start while it runs
must end with 0 within 1 s and bring the (minimised) window back as the active one.

Usage: fits_every_screen.py CRAYVELLE_BINARY LAUNCHER [SHOTS_DIR]
SHOTS_DIR keeps a screenshot of every case. Exits 77 (skipped) with a message when Xvfb,
openbox, xdotool or wmctrl is missing; scripts/setup installs them.
"""
import math
import os
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from windowed_support import wait_for

SKIPPED = 77
TOOLS = {"Xvfb": "xvfb", "openbox": "openbox", "xdotool": "xdotool", "wmctrl": "wmctrl", "xprop": "x11-utils"}
DISPLAYS = [(1024, 768), (1280, 720), (1280, 800), (1366, 768), (1920, 1080), (800, 1280)]
PAGE = (1024, 576)  # the blank canvas, whose shape the page keeps
DAB_RED = (229, 57, 53)  # the first palette colour, which the pencil starts with
RING = 0.25  # the drawn circle's radius, of the page's height


def run(env, *arguments):
    return subprocess.run(arguments, env=env, check=True, capture_output=True, text=True, timeout=10).stdout


class Display:
    """An Xvfb display whose frame buffer is a file the test reads."""

    def __init__(self, width, height, folder):
        self.width, self.height, self.folder = width, height, folder
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
                                        "-fbdir", folder, "-nolisten", "tcp"], pass_fds=(write_end,),
                                       stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()
        if not number:
            self.server.kill()
            raise AssertionError("Xvfb did not start")
        sanitizer = os.environ.get("ASAN_OPTIONS", "")
        self.env = dict(os.environ, DISPLAY=":" + number, SDL_AUDIODRIVER="dummy",
                        ASAN_OPTIONS=(sanitizer + ":" if sanitizer else "") + "detect_leaks=0")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        wait_for(self.managed, 30, "openbox to manage the display")

    def managed(self):
        if self.manager.poll() is not None:
            raise AssertionError(f"openbox ended with {self.manager.returncode}")
        return "_NET_SUPPORTING_WM_CHECK(WINDOW)" in run(self.env, "xprop", "-root")

    def close(self):
        for process in (self.manager, self.server):
            process.terminate()
            process.wait()

    def frame(self):
        """The screen as rows of (r, g, b) bytes, top row first, read from Xvfb's XWD file."""
        with open(os.path.join(self.folder, "Xvfb_screen0"), "rb") as f:
            data = f.read()
        fields = struct.unpack(">25I", data[:100])
        header, width, height, per_line, colours = fields[0], fields[4], fields[5], fields[12], fields[19]
        start = header + 12 * colours
        return Frame(width, height, data[start:start + per_line * height], per_line)


class Frame:
    def __init__(self, width, height, pixels, per_line):
        self.width, self.height, self.pixels, self.per_line = width, height, pixels, per_line

    def rgb(self, x, y):
        at = y * self.per_line + 4 * x
        b, g, r = self.pixels[at], self.pixels[at + 1], self.pixels[at + 2]
        return r, g, b

    def save_png(self, path):
        rows = b"".join(b"\0" + bytes(c for x in range(self.width) for c in self.rgb(x, y)) for y in range(self.height))
        chunk = lambda kind, body: (struct.pack(">I", len(body)) + kind + body +
                                    struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)) +
                    chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def is_dab(rgb):
    return all(abs(a - b) <= 24 for a, b in zip(rgb, DAB_RED))


class Window:
    def __init__(self, display, binary, launcher, data_dir):
        self.display, self.env = display, display.env
        self.command = launcher_command(binary, launcher) + ["--data-dir", data_dir]
        self.app = subprocess.Popen(self.command, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                    text=True)
        self.id = wait_for(self.find, 10, "the window")
        time.sleep(1.0)  # placed, shown and a few frames drawn

    def find(self):
        if self.app.poll() is not None:
            raise AssertionError(f"the app ended at start: {self.app.stderr.read()}")
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Crayvelle$"], env=self.env,
                               capture_output=True, text=True, timeout=10).stdout.split()
        return found[-1] if found else None

    def area(self):
        """The drawing area on the screen: x, y, width, height."""
        info = run(self.env, "xwininfo", "-id", self.id)
        value = lambda name: int(info.split(name + ":")[1].split()[0])
        return value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height")

    def borders(self):
        """left, right, top, bottom, as the window manager draws them."""
        text = run(self.env, "xprop", "-id", self.id, "_NET_FRAME_EXTENTS")
        return [int(v) for v in text.split("=")[1].split(",")]

    def click(self, x, y):
        run(self.env, "xdotool", "mousemove", "--window", self.id, str(round(x)), str(round(y)), "click", "1")
        # The pointer's arrow is in the frame buffer: it goes to a corner, off what is measured.
        run(self.env, "xdotool", "mousemove", "0", "0")
        time.sleep(0.3)

    def active(self):
        text = run(self.env, "xprop", "-root", "_NET_ACTIVE_WINDOW")
        return int(text.split("#")[1].split(",")[0], 16) == int(self.id)

    def end(self):
        self.app.terminate()
        code = self.app.wait(timeout=15)
        if code != 0:
            raise AssertionError(f"the app exited {code} when asked to end: {self.app.stderr.read()}")


def launcher_command(binary, launcher):
    with open(launcher) as f:
        line = next(l for l in f if l.startswith("Exec="))
    words = shlex.split(line[len("Exec="):])
    return [binary] + words[1:]


def ui_scale(w, h):
    return w / 1000 if h > w else min(w / 1280, h / 720)


def fitted(w, h, shape_w, shape_h):
    """The largest rectangle of the shape inside w x h, centred: x, y, width, height."""
    if w * shape_h > h * shape_w:
        fw = h * shape_w / shape_h
        return (w - fw) / 2, 0, fw, h
    fh = w * shape_h / shape_w
    return 0, (h - fh) / 2, w, fh


def expect_window_fits(window, where):
    x, y, w, h = window.area()
    left, right, top, bottom = window.borders()
    W, H = window.display.width, window.display.height
    if x - left < 0 or y - top < 0 or x + w + right > W or y + h + bottom > H:
        raise AssertionError(f"{where}: the window {w}x{h} at {x},{y} with borders {left, right, top, bottom} "
                             f"is not wholly on the {W}x{H} display")
    long_side, short_side = max(w, h), min(w, h)
    if abs(long_side * 9 - short_side * 16) > 16 or (H > W) != (h > w):
        raise AssertionError(f"{where}: the window is {w}x{h}, not of the app's shape")
    if W - (w + left + right) > 1 and H - (h + top + bottom) > 1:
        raise AssertionError(f"{where}: the window {w}x{h} could be larger on the {W}x{H} display")


def open_blank_canvas_with_the_biggest_brush(window):
    _, _, w, h = window.area()
    s = ui_scale(w, h)
    window.click(w / 2 + 100 * s, 100 * s)  # the painting tab
    window.click(w / 2, h / 2 + 30 * s)  # the canvas in the middle of the list
    time.sleep(0.7)
    window.click(w - 47.75 * s, h / 2 + 161.25 * s)  # the biggest brush size, at the bottom of the right column


def page_point(window, u, v):
    """Where a page fraction (v up) lies in the window."""
    _, _, w, h = window.area()
    px, py, pw, ph = fitted(w, h, *PAGE)
    return px + u * pw, py + (1 - v) * ph


def dab_at(window, u, v):
    window.click(*page_point(window, u, v))


def draw_ring(window):
    """A circle drawn with the pointer, round the middle of the page, a quarter of its height across."""
    _, _, w, h = window.area()
    _, _, _, ph = fitted(w, h, *PAGE)
    cx, cy = page_point(window, 0.5, 0.5)
    steps = [(cx + RING * ph * math.cos(a * math.pi / 24), cy + RING * ph * math.sin(a * math.pi / 24)) for a in range(49)]
    run(window.env, "xdotool", "mousemove", "--window", window.id, str(round(steps[0][0])), str(round(steps[0][1])),
        "mousedown", "1")
    for x, y in steps[1:]:
        time.sleep(0.03)
        run(window.env, "xdotool", "mousemove", "--window", window.id, str(round(x)), str(round(y)))
    run(window.env, "xdotool", "mouseup", "1", "mousemove", "0", "0")
    time.sleep(0.3)


def roundness(points):
    """Centre, and the spread across over the spread up (1 for a circle), from pixel moments."""
    mx = sum(p[0] for p in points) / len(points)
    my = sum(p[1] for p in points) / len(points)
    vx = sum((p[0] - mx) ** 2 for p in points) / len(points)
    vy = sum((p[1] - my) ** 2 for p in points) / len(points)
    return mx, my, (vx / vy) ** 0.5


def measure(window, dabs, where, shot):
    """The ring round the page's middle is round within 1 % and where it was drawn, at the page's
    scale now; each dab (page fractions, v up) is round and under the pointer that made it; the
    page's drawing area shows only the blank page, the ring and the dabs."""
    time.sleep(0.4)
    frame = window.display.frame()
    if shot:
        frame.save_png(shot)
    x0, y0, w, h = window.area()
    px, py, pw, ph = fitted(w, h, *PAGE)
    centres = [(x0 + px + u * pw, y0 + py + (1 - v) * ph) for u, v in dabs]
    reach = 0.045 * pw
    # The red of the colour indicator and the first colour button lie outside the ring's band.
    cx, cy = x0 + px + 0.5 * pw, y0 + py + 0.5 * ph
    band = (0.5 * RING * ph, 1.5 * RING * ph)
    ring, spots = [], [[] for _ in dabs]
    for y in range(round(y0 + py), round(y0 + py + ph)):
        for x in range(round(x0 + px), round(x0 + px + pw)):
            if not is_dab(frame.rgb(x, y)):
                continue
            near = [i for i, (ex, ey) in enumerate(centres) if math.hypot(x - ex, y - ey) < reach]
            if near:
                spots[near[0]].append((x, y))
            elif band[0] < math.hypot(x - cx, y - cy) < band[1]:
                ring.append((x, y))
    mx, my, ratio = roundness(ring)
    radius = sum(math.hypot(x - mx, y - my) for x, y in ring) / len(ring)
    if abs(ratio - 1) > 0.01 or abs(radius / (RING * ph) - 1) > 0.03 or math.hypot(mx - cx, my - cy) > 2:
        raise AssertionError(f"{where}: the ring is {ratio:.4f} times as wide as high, radius {radius:.1f} for "
                             f"{RING * ph:.1f}, centred {mx - cx:.1f},{my - cy:.1f} px off the page's middle")
    print(f"{where}: the ring is round to {abs(ratio - 1) * 100:.2f} %, radius {radius:.1f} px")
    for (u, v), (ex, ey), points in zip(dabs, centres, spots):
        if len(points) < 50:
            raise AssertionError(f"{where}: no dab under the pointer at {ex:.0f},{ey:.0f}")
        mx, my, ratio = roundness(points)
        # A dab is a few dozen canvas pixels magnified to the nearest one: it is round to a pixel.
        if abs(ratio - 1) > 1.5 / math.sqrt(len(points) / math.pi) or math.hypot(mx - ex, my - ey) > 2.5:
            raise AssertionError(f"{where}: the dab at {u},{v} is {ratio:.4f} times as wide as high, "
                                 f"centred {mx - ex:.1f},{my - ey:.1f} px off the pointer")
    covered = 0
    for y in range(round(y0 + py + 0.18 * ph), round(y0 + py + 0.82 * ph)):
        for x in range(round(x0 + px + 0.15 * pw), round(x0 + px + 0.85 * pw), 2):
            rgb = frame.rgb(x, y)
            covered += rgb != (255, 255, 255) and not is_dab(rgb) and min(rgb) < 200
    if covered:
        raise AssertionError(f"{where}: {covered} pixels of the page's drawing area show something else")


def one_display(binary, launcher, size, shots, extra):
    with tempfile.TemporaryDirectory() as folder:
        display = Display(*size, folder)
        try:
            window = Window(display, binary, launcher, os.path.join(folder, "data"))
            name = f"{size[0]}x{size[1]}"
            expect_window_fits(window, name)
            open_blank_canvas_with_the_biggest_brush(window)
            draw_ring(window)
            dab_at(window, 0.5, 0.5)
            measure(window, [(0.5, 0.5)], name, shots and os.path.join(shots, f"window-{name}.png"))
            if extra:
                extra(window, name, shots)
            window.end()
        finally:
            display.close()


def maximise_then_resize(window, name, shots):
    run(window.env, "wmctrl", "-i", "-r", window.id, "-b", "add,maximized_vert,maximized_horz")
    time.sleep(1.0)
    dab_at(window, 0.2, 0.5)
    measure(window, [(0.5, 0.5), (0.2, 0.5)], name + " maximised",
            shots and os.path.join(shots, f"window-{name}-maximised.png"))
    run(window.env, "wmctrl", "-i", "-r", window.id, "-b", "remove,maximized_vert,maximized_horz")
    run(window.env, "xdotool", "windowsize", window.id, "900", "700")
    time.sleep(1.0)
    dab_at(window, 0.8, 0.5)
    measure(window, [(0.5, 0.5), (0.2, 0.5), (0.8, 0.5)], name + " resized to 900x700",
            shots and os.path.join(shots, f"window-{name}-resized.png"))


def second_start_raises(window, name, shots):
    run(window.env, "xdotool", "windowminimize", "--sync", window.id)
    wait_for(lambda: not window.active(), 5, "the window to lose the focus")
    started = time.monotonic()
    second = subprocess.run(window.command, env=window.env, capture_output=True, text=True, timeout=10)
    took = time.monotonic() - started
    if second.returncode != 0 or took > 1:
        raise AssertionError(f"{name}: the second start exited {second.returncode} after {took:.2f} s: {second.stderr}")
    wait_for(window.active, 2, "the first window to become the active one")
    state = run(window.env, "xprop", "-id", window.id, "_NET_WM_STATE")
    if "_NET_WM_STATE_HIDDEN" in state:
        raise AssertionError(f"{name}: the raised window is still minimised")
    print(f"{name}: a second start ended with 0 after {took:.2f} s and the window is active again")


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    missing = [package for tool, package in TOOLS.items() if not shutil.which(tool)]
    if missing:
        print(f"SKIPPED: no {', '.join(missing)} on this machine (scripts/setup installs them)")
        return SKIPPED
    binary, launcher = sys.argv[1], sys.argv[2]
    shots = sys.argv[3] if len(sys.argv) == 4 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    extras = {(1280, 800): maximise_then_resize, (1920, 1080): second_start_raises}
    for size in DISPLAYS:
        one_display(binary, launcher, size, shots, extras.get(size))
    return 0


if __name__ == "__main__":
    sys.exit(main())
