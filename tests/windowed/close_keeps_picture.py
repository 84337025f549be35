#!/usr/bin/env python3
"""A real window under Xvfb with a window manager: paint a stroke with the mouse, then end the app
the platform's way (the window manager's close, SIGTERM, SIGHUP as a closed terminal sends,
another program destroying the window or killing the app's connection to the display, or a second
SIGTERM while the first one's close runs).
Then signals during the start, before the window opens, must end the run with 0 and the store whole. The next run must find the picture
stored under its key, as home would have stored it.

Usage: close_keeps_picture.py CRAYVELLE_BINARY
Exits 77 (skipped) with a message when Xvfb, openbox or xdotool is missing; scripts/setup installs them.
"""
import base64
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

from windowed_support import wait_for

SKIPPED = 77
TOOLS = {"Xvfb": "xvfb", "openbox": "openbox", "xdotool": "xdotool"}
CANVAS_BYTES = 1024 * 576 * 4  # the blank canvas the painting screen opens with


def start_display():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as announced:
        number = announced.readline().strip()
    if not number:
        server.kill()
        raise AssertionError("Xvfb did not start")
    return server, ":" + number


def xdotool(env, *arguments):
    return subprocess.run(["xdotool", *arguments], env=env, check=True, capture_output=True, text=True,
                          timeout=10).stdout.split()


def find_window(env, app):
    if app.poll() is not None:
        raise AssertionError(f"the app ended at start: {app.stderr.read()}")
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Crayvelle$"], env=env,
                           capture_output=True, text=True, timeout=10)
    return found.stdout.split()


def stored_picture(data_dir):
    store = os.path.join(data_dir, "prefs.sqlite3")
    if not os.path.exists(store):
        return None
    with sqlite3.connect(store) as db:
        row = db.execute("SELECT value FROM prefs WHERE key = '0'").fetchone()
    return base64.b64decode(row[0]) if row else None


def paint_and_end(binary, env, data_dir, end):
    app = subprocess.Popen([binary, "--data-dir", data_dir, "--start", "PaintScene", "--screen", "1024x576"], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        window = wait_for(lambda: find_window(env, app), 10, "the window")[0]
        time.sleep(1.0)  # a few frames, so the controls have started
        xdotool(env, "mousemove", "--window", window, "420", "260", "mousedown", "1")
        for x, y in ((460, 280), (520, 300), (600, 320)):
            time.sleep(0.05)
            xdotool(env, "mousemove", "--window", window, str(x), str(y))
        xdotool(env, "mouseup", "1")
        time.sleep(0.3)
        end(app, window)
        code = app.wait(timeout=15)
        if code != 0:
            raise AssertionError(f"exit code {code}: {app.stderr.read()}")
    finally:
        if app.poll() is None:
            app.kill()


def close_by_window_manager(env):
    # On a busy machine the window manager may not have taken its key bindings yet when the
    # first Alt+F4 arrives; a person would press it again, and so does the test.
    def end(app, window):
        for _ in range(10):
            xdotool(env, "windowactivate", "--sync", window, "key", "--clearmodifiers", "alt+F4")
            try:
                app.wait(timeout=1)
                return
            except subprocess.TimeoutExpired:
                pass
    return end


def send(number):
    def end(app, window):
        app.send_signal(number)
    return end


def kill_connection(env):
    # The display drops the app's connection, as when its server goes away.
    def end(app, window):
        xdotool(env, "windowkill", window)
    return end


def send_twice(gap):
    # The second signal comes while the first one's close stores the picture and the window shuts.
    def end(app, window):
        app.send_signal(signal.SIGTERM)
        time.sleep(gap)
        app.send_signal(signal.SIGTERM)
    return end


def destroy_from_outside(env):
    # Another program destroys the window itself (no close request): the app must notice
    # rather than die on the X error its next drawing meets.
    def end(app, window):
        xdotool(env, "windowclose", window)
    return end


def signal_during_start(binary, env, folder, number, delay):
    """The signal comes delay seconds after the app made its data folder, before its window opens."""
    data_dir = os.path.join(folder, "data")
    app = subprocess.Popen([binary, "--data-dir", data_dir, "--start", "PaintScene"], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        wait_for(lambda: os.path.isdir(data_dir) or app.poll() is not None, 10, "the data folder")
        time.sleep(delay)
        app.send_signal(number)
        code = app.wait(timeout=15)
        if code != 0:
            raise AssertionError(f"exit code {code}: {app.stderr.read()}")
    finally:
        if app.poll() is None:
            app.kill()
    with sqlite3.connect(os.path.join(data_dir, "prefs.sqlite3")) as db:
        if db.execute("PRAGMA integrity_check").fetchone()[0] != "ok":
            raise AssertionError("the store is damaged")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    missing = [package for tool, package in TOOLS.items() if not shutil.which(tool)]
    if missing:
        print(f"SKIPPED: no {', '.join(missing)} on this machine (scripts/setup installs them)")
        return SKIPPED
    server, display = start_display()
    # Under the sanitizers the X11, D-Bus and GL libraries leave allocations at exit that are not
    # ours; the app's own leaks are checked by the headless suites, so leak checks are off here.
    sanitizer = os.environ.get("ASAN_OPTIONS", "")
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy",
               ASAN_OPTIONS=(sanitizer + ":" if sanitizer else "") + "detect_leaks=0")
    env.pop("WAYLAND_DISPLAY", None)
    manager = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(0.5)
        cases = (("window manager's close", close_by_window_manager(env)), ("SIGTERM", send(signal.SIGTERM)),
                 ("SIGHUP", send(signal.SIGHUP)), ("window destroyed from outside", destroy_from_outside(env)),
                 ("connection to the display killed", kill_connection(env)),
                 ("a second SIGTERM 10 ms after the first", send_twice(0.01)),
                 ("a second SIGTERM 15 ms after the first", send_twice(0.015)),
                 ("a second SIGTERM 20 ms after the first", send_twice(0.02)))
        for name, end in cases:
            with tempfile.TemporaryDirectory() as data_dir:
                paint_and_end(sys.argv[1], env, data_dir, end)
                picture = stored_picture(data_dir)
                if picture is None:
                    raise AssertionError(f"{name}: no picture stored under \"0\"")
                if len(picture) != CANVAS_BYTES or picture.count(255) == len(picture):
                    raise AssertionError(f"{name}: the stored picture is not the painted canvas")
                print(f"{name}: the painted picture was stored")
        for number, delay in ((signal.SIGTERM, 0), (signal.SIGTERM, 0.005), (signal.SIGHUP, 0.01),
                              (signal.SIGTERM, 0.02), (signal.SIGTERM, 0.1)):
            with tempfile.TemporaryDirectory() as folder:
                signal_during_start(sys.argv[1], env, folder, number, delay)
        print("a signal during the start: exit 0, the store whole (5 runs)")
    finally:
        manager.terminate()
        server.terminate()
        manager.wait()
        server.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
