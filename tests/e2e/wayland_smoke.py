#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The game natively on Wayland: a headless sway of the test's own, the game started with
Qt's Wayland plugin, its board on screenshots (grim) at output scales 1 and 2, and the state
file it writes when SIGTERM ends it keeping the window position it was given.

  wayland_smoke.py --game build/tesselka --saved tests/data/saved_game.dat

sway refuses to run as root, so as root the test makes an unprivileged user of its own (and
removes it again) and runs sway and the game as that user. Exits 77 (skipped) with the reason
when sway, grim or the Qt Wayland plugin is not installed, or no such user can be made."""

import argparse
import glob
import json
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
from x11 import Failure, Image, wait_for

SKIP = 77
USER = "tesselka-wayland"
APP_ID = "org.tesselka.Tesselka"
# Where the saved game puts the window, in twips: not where any compositor would.
LEFT, TOP = 1500, 1200
FACES = {(0xBF, 0x3F, 0x3F), (0x3F, 0xBF, 0x3F), (0x3F, 0x3F, 0xBF), (0xBF, 0xBF, 0x3F),
         (0x3F, 0xBF, 0xBF), (0xBF, 0x3F, 0xBF), (0xBF, 0x80, 0x3F), (0x80, 0xBF, 0x3F),
         (0x3F, 0xBF, 0x80), (0x3F, 0x80, 0xBF), (0x80, 0x3F, 0xBF), (0xBF, 0x3F, 0x80),
         (0xBF, 0x90, 0x90), (0x90, 0xBF, 0x90), (0x90, 0x90, 0xBF), (0xBF, 0xBF, 0x90),
         (0x90, 0xBF, 0xBF), (0xBF, 0x90, 0xBF)}
PATTERN_ON = (0x40, 0x40, 0x40)


class Skip(Exception):
    pass


def wayland_plugin_installed():
    return any(glob.glob(p) for p in ("/usr/lib/*/qt6/plugins/platforms/libqwayland-*.so",
                                      "/usr/lib/qt6/plugins/platforms/libqwayland-*.so"))


def check(condition, message):
    if not condition:
        raise Failure(message)


class Session:
    """sway on its headless backend, run as `user` (None: as ourselves), in `folder`."""

    def __init__(self, folder, user):
        self.folder, self.user = folder, user
        self.runtime = os.path.join(folder, "runtime")
        os.mkdir(self.runtime, 0o700)
        config = os.path.join(folder, "sway.conf")
        with open(config, "w") as f:
            f.write("xwayland disable\noutput HEADLESS-1 resolution 1280x1024\n")
        if user:
            for path in (folder, self.runtime, config):
                shutil.chown(path, user, user)
        self.env = {"PATH": "/usr/bin:/bin", "HOME": folder, "XDG_RUNTIME_DIR": self.runtime,
                    "LANG": "C.UTF-8"}
        self.log = open(os.path.join(folder, "sway.log"), "w")
        self.sway = self.spawn(["sway", "-c", config], {
            "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
            "WLR_RENDERER": "pixman"}, self.log)
        wait_for(lambda: glob.glob(os.path.join(self.runtime, "sway-ipc.*")) and
                 os.path.exists(os.path.join(self.runtime, "wayland-1")), "sway to start")
        self.env["SWAYSOCK"] = glob.glob(os.path.join(self.runtime, "sway-ipc.*"))[0]
        self.env["WAYLAND_DISPLAY"] = "wayland-1"

    def command(self, argv, extra=None):
        env = dict(self.env, **(extra or {}))
        prefix = ["runuser", "-u", self.user, "--"] if self.user else []
        return prefix + ["env", "-i"] + [f"{k}={v}" for k, v in env.items()] + argv

    def spawn(self, argv, extra, log):
        return subprocess.Popen(self.command(argv, extra), stdout=log, stderr=subprocess.STDOUT)

    def run(self, argv):
        return subprocess.run(self.command(argv), capture_output=True, check=True).stdout

    def swaymsg(self, *args):
        return self.run(["swaymsg"] + list(args))

    def windows(self):
        tree = json.loads(self.swaymsg("-t", "get_tree"))
        found, todo = [], [tree]
        while todo:
            node = todo.pop()
            if node.get("app_id") == APP_ID:
                found.append(node)
            todo += node.get("nodes", []) + node.get("floating_nodes", [])
        return found

    def screenshot(self):
        """The whole output as an Image, through grim's binary PPM."""
        data = self.run(["grim", "-t", "ppm", "-"])
        fields, at = [], 0
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            end = at
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[at:end])
            at = end
        check(fields[0] == b"P6" and fields[3] == b"255", "grim gave no 8-bit PPM")
        width, height = int(fields[1]), int(fields[2])
        return Image(width, height, data[at + 1:at + 1 + width * height * 3])

    def close(self):
        if self.sway.poll() is None:
            try:
                self.swaymsg("exit")
                self.sway.wait(timeout=10)
            except (subprocess.SubprocessError, OSError):
                self.sway.kill()
                self.sway.wait()
        self.log.close()


def board_colours(image):
    """How many pixels show a tile's face colour, and whether the margin pattern shows."""
    faces, pattern = 0, False
    rgb = image.rgb
    for i in range(0, len(rgb), 3):
        p = (rgb[i], rgb[i + 1], rgb[i + 2])
        if p in FACES:
            faces += 1
        elif p == PATTERN_ON:
            pattern = True
    return faces, pattern


def check_board_shown(session, what):
    # The board is drawn shortly after the window maps; a scale change redraws it.
    def shown():
        faces, pattern = board_colours(session.screenshot())
        return faces > 2000 and pattern
    wait_for(shown, f"the board on the screen {what}")


def saved_game(source, folder):
    with open(source, newline="") as f:
        lines = f.read().split("\r\n")
    lines[3], lines[4] = f" {LEFT} ", f" {TOP} "
    path = os.path.join(folder, "Tesselka.dat")
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(lines))
    return path


def smoke(binary, saved, folder, user):
    session = None
    game_log = open(os.path.join(folder, "game.log"), "w")
    game = None
    try:
        session = Session(folder, user)
        data = os.path.join(folder, "game")
        os.mkdir(data)
        state = saved_game(saved, data)
        # A copy the unprivileged user can surely run, whatever the build folder allows.
        own = os.path.join(folder, "tesselka")
        shutil.copy(binary, own)
        if user:
            for path in (data, state, own):
                shutil.chown(path, user, user)
        game = session.spawn([own, "--folder", data], {"QT_QPA_PLATFORM": "wayland"}, game_log)
        window = wait_for(session.windows, "the game's window in sway")[0]
        check(window.get("shell") == "xdg_shell", f"not a native Wayland window: {window}")
        check_board_shown(session, "at scale 1")
        session.swaymsg("output", "HEADLESS-1", "scale", "2")
        check_board_shown(session, "at scale 2")
        check(game.poll() is None, "the game ended by itself")
        # Ended as a logout ends it: SIGTERM to the game's own process, which sway knows.
        pid = window.get("pid")
        check(isinstance(pid, int) and pid > 0, f"sway names no process for the window: {window}")
        os.kill(pid, signal.SIGTERM)
        check(game.wait(timeout=30) == 0, f"the game exited with {game.returncode}")
        with open(state, newline="") as f:
            lines = f.read().split("\r\n")
        if lines and lines[-1] == "":
            lines.pop()
        check(len(lines) == 73, f"Tesselka.dat has {len(lines)} lines")
        check((lines[3].strip(), lines[4].strip()) == (str(LEFT), str(TOP)),
              f"window position saved as {lines[3].strip()}, {lines[4].strip()}")
    except Exception:
        for log in ("sway.log", "game.log"):
            path = os.path.join(folder, log)
            if os.path.exists(path):
                with open(path, errors="replace") as f:
                    sys.stderr.write(f"--- {log}\n{f.read()[-4000:]}\n")
        raise
    finally:
        if game and game.poll() is None:
            game.kill()
            game.wait()
        game_log.close()
        if session:
            session.close()


def make_user():
    """An unprivileged user for sway, made here; None when we are not root."""
    if os.geteuid() != 0:
        return None, False
    try:
        pwd.getpwnam(USER)
        return USER, False
    except KeyError:
        pass
    if shutil.which("useradd") is None or shutil.which("runuser") is None:
        raise Skip("running as root, and useradd or runuser is missing to make a user for sway")
    made = subprocess.run(["useradd", "--system", "--no-create-home", "--shell",
                           "/usr/sbin/nologin", USER], capture_output=True, text=True)
    if made.returncode != 0:
        raise Skip(f"running as root, and no user for sway could be made: {made.stderr.strip()}")
    return USER, True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--saved", required=True)
    args = parser.parse_args()
    try:
        missing = [t for t in ("sway", "swaymsg", "grim") if shutil.which(t) is None]
        if missing:
            raise Skip("not installed: " + ", ".join(missing) + " (Debian: sway grim)")
        if not wayland_plugin_installed():
            raise Skip("Qt's Wayland plugin is not installed (Debian: qt6-wayland)")
        user, made = make_user()
    except Skip as e:
        print(f"SKIP: {e}")
        return SKIP
    folder = tempfile.mkdtemp(prefix="tesselka-wayland-")
    os.chmod(folder, 0o755)
    try:
        smoke(os.path.abspath(args.game), args.saved, folder, user)
        print("wayland smoke: native window, board shown at scales 1 and 2, state saved")
        return 0
    except Failure as e:
        print(f"FAIL: {e}")
        return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        if made:
            subprocess.run(["userdel", USER], capture_output=True)


if __name__ == "__main__":
    sys.exit(main())
