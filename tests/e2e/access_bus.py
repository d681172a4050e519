#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The game as a screen reader meets it, through the desktop's accessibility bus (AT-SPI).

Each run gets a D-Bus session of its own (dbus-run-session), an X server, the accessibility
bus, openbox and the game started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, and reads the game
with pyatspi, which only Debian's own Python has (/usr/bin/python3 with python3-pyatspi).

  access_bus.py --game BINARY --saved FILE bus    the tree, the cells' names against the
                                                  state file, focus events and a keyboard
                                                  lift and drop
  access_bus.py --game BINARY --saved FILE chart  after two solves, F3's chart of solve times
                                                  reads them as its description
  access_bus.py --game BINARY --saved FILE orca   Orca speaks the cursor's cells and a
                                                  refusal (its debug log's SPEECH OUTPUT)

Exits with 77 (skipped) and the reason where a package it needs is missing."""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

SKIP = 77
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
DEBIAN_PYTHON = "/usr/bin/python3"
PACKAGES = "at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi dbus"
# The tree appears about 1.5 s after the start; a loaded machine takes longer.
WAIT = float(os.environ.get("TESSELKA_E2E_WAIT", "30"))

COLORS = ["red", "green", "blue", "yellow", "cyan", "magenta", "orange", "lime", "sea green",
          "azure", "violet", "rose", "pale red", "pale green", "pale blue", "pale yellow",
          "pale cyan", "pale magenta"]
# Link bit d leads right, down, left, up; sides are said clockwise from the top.
SIDES = ((3, "up"), (0, "right"), (1, "down"), (2, "left"))


def skip(reason):
    print(f"SKIPPED: {reason}")
    sys.exit(SKIP)


from x11 import Failure, XServer  # noqa: E402


def wait_for(condition, what, timeout=WAIT, pump=None):
    deadline = time.monotonic() + timeout
    while True:
        if pump:
            pump()
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(0.05)


def pipes(links):
    sides = [name for bit, name in SIDES if links & (1 << bit)]
    if not sides:
        return "no pipes"
    said = sides[0] if len(sides) == 1 else ", ".join(sides[:-1]) + " and " + sides[-1]
    return ("pipe " if len(sides) == 1 else "pipes ") + said


def cell_name(sf, x, y):
    """The name the board gives a cell of a state file, in English."""
    color, links = sf.board_color[y][x], sf.board_links[y][x]
    first, last = sf.area
    if color > 0:
        what = f"{COLORS[color - 1]}, {pipes(links)}"
    elif first <= x <= last and first <= y <= last:
        what = "free, in the play area"
    else:
        what = "free, in the margin"
    return f"row {y + 1}, column {x + 1}: {what}"


def in_own_session(argv):
    """Runs this script again inside a D-Bus session of its own, unless it is in one."""
    if os.environ.get("TESSELKA_ACCESS_SESSION") == "1":
        return None
    if shutil.which("dbus-run-session") is None:
        skip("dbus-run-session is missing (Debian: dbus); install " + PACKAGES)
    if not os.access(DEBIAN_PYTHON, os.X_OK):
        skip(f"{DEBIAN_PYTHON} is missing: pyatspi comes with Debian's own Python")
    env = dict(os.environ, TESSELKA_ACCESS_SESSION="1")
    for k in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
        env.pop(k, None)
    return subprocess.call(["dbus-run-session", "--", DEBIAN_PYTHON, os.path.abspath(argv[0]),
                            *argv[1:]], env=env)


class Desktop:
    """The accessibility bus and openbox on the test's X server."""

    def __init__(self, x):
        self.x = x
        self.procs = []
        self.logs = tempfile.mkdtemp(prefix="tesselka-a11y-")
        self.env = dict(x.env, NO_AT_BRIDGE="0", GTK_MODULES="")
        self.start("bus", [LAUNCHER, "--launch-immediately"])
        self.start("openbox", ["openbox", "--sm-disable"])
        # A window mapped before openbox has taken over the screen may never be shown: openbox
        # names itself on the root window first, and has taken over once it draws nothing
        # more (as the other cases with openbox wait).
        wait_for(self.wm_ready, "openbox to take over the screen")
        time.sleep(0.5)

    def wm_ready(self):
        r = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                           capture_output=True, text=True)
        return "window id" in r.stdout

    def start(self, name, command, env=None):
        log = open(os.path.join(self.logs, name + ".log"), "wb")
        p = subprocess.Popen(command, env=env or self.env, stdin=subprocess.DEVNULL, stdout=log,
                             stderr=subprocess.STDOUT)
        self.procs.append(p)
        return p

    def log(self, name):
        try:
            with open(os.path.join(self.logs, name + ".log"), errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def close(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        shutil.rmtree(self.logs, ignore_errors=True)


class Reader:
    """pyatspi over the test's own bus, with the events it was asked to record."""

    def __init__(self, pyatspi, glib):
        self.pyatspi, self.glib = pyatspi, glib
        self.events = []
        self.context = glib.MainContext.default()

    def listen(self):
        # Only once the game is up: a reader that listens but does not answer while the game
        # starts can hold the game's start-up on the bus.
        for kind in ("object:state-changed:focused", "object:property-change:accessible-name",
                     "object:property-change:accessible-description"):
            self.pyatspi.Registry.registerEventListener(self.record, kind)

    def record(self, event):
        # Qt 6.4 sends the source's path where the new text belongs: the texts are read back.
        try:
            name, description = event.source.name, event.source.description
        except Exception:  # the source may be gone already
            name = description = None
        self.events.append((event.type, name, event.detail1, description))

    def pump(self):
        while self.context.iteration(False):
            pass

    def app(self, pid):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            try:
                if a is not None and a.get_process_id() == pid:
                    return a
            except Exception:
                continue
        return None

    def walk(self, node, depth=0):
        yield node, depth
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            # The board's 256 cells are read through its table, not walked.
            if child is not None and child.getRole() != self.pyatspi.ROLE_TABLE_CELL:
                yield from self.walk(child, depth + 1)

    def find(self, root, role):
        return [n for n, _ in self.walk(root) if n.getRole() == role]

    def wait_event(self, what, match):
        def seen():
            return any(match(e) for e in self.events)
        return wait_for(seen, what, pump=self.pump)


def start_game(x, binary, saved, folder, extra_env=None):
    from game import Game
    shutil.copy(saved, os.path.join(folder, "Tesselka.dat"))
    env = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "XDG_DATA_HOME": os.path.join(folder, "data")}
    env.update(extra_env or {})
    g = Game(x, binary, folder, launch={"command": [binary, "--language", "en"], "cwd": folder,
                                        "env": env})
    return g.start()


def board_of(reader, g):
    p = reader.pyatspi

    def table():
        app = reader.app(g.proc.pid)
        if app is None:
            return None
        tables = reader.find(app, p.ROLE_TABLE)
        return (app, tables[0]) if tables else None
    return wait_for(table, "the board's table on the bus", pump=reader.pump)


def check(condition, message):
    if not condition:
        raise Failure(message)


def case_bus(x, binary, saved, reader):
    from state_file import StateFile
    p = reader.pyatspi
    folder = tempfile.mkdtemp(prefix="tesselka-a11y-game-")
    g = start_game(x, binary, saved, folder)
    reader.listen()
    try:
        with open(saved, "rb") as f:
            sf = StateFile.parse(f.read())
        app, board = board_of(reader, g)

        # Truthful roles: one window, the tool bar, the board; no frame inside the window.
        windows = [c for c in (app.getChildAtIndex(i) for i in range(app.childCount)) if c]
        main = [w for w in windows if w.name == "Tesselka"]
        check(main and main[0].getRole() == p.ROLE_FRAME, "the main window is no window")
        inner = [(n.name, d) for n, d in reader.walk(main[0]) if d > 0
                 and n.getRole() == p.ROLE_FRAME]
        check(not inner, f"controls inside the window report themselves as frames: {inner}")
        check(reader.find(main[0], p.ROLE_TOOL_BAR), "no tool bar")
        lists = {n.name for n in reader.find(main[0], p.ROLE_COMBO_BOX)}
        check({"Type", "Piece", "Level"} <= lists, f"the lists are named {sorted(lists)}")
        for n, _ in reader.walk(main[0]):
            check("<" not in n.description, f"{n.name}'s description has markup: "
                  f"{n.description[:60]!r}")

        # The board: a 16 x 16 table whose cells are named from the file it started from.
        t = board.queryTable()
        check((t.nRows, t.nColumns) == (16, 16), f"the board is {t.nRows} x {t.nColumns}")
        check(board.name == "Board", f"the board is named {board.name!r}")
        check("Hand empty." in board.description, f"the board says {board.description!r}")
        for y in range(16):
            for xx in range(16):
                got = t.getAccessibleAt(y, xx).name
                check(got == cell_name(sf, xx, y), f"cell ({xx}, {y}) is {got!r}, not "
                      f"{cell_name(sf, xx, y)!r}")

        def focused(name):
            return lambda e: (e[0] == "object:state-changed:focused" and e[2] == 1
                              and e[1] == name)

        # The first arrow shows the cursor on the play area's top-left cell, the next ones
        # move it; each gives the focus to its cell.
        first, _ = sf.area
        g.key("Right")
        reader.wait_event("the focus on the cursor's first cell",
                          focused(cell_name(sf, first, first)))
        g.key("Right")
        reader.wait_event("the focus one cell right", focused(cell_name(sf, first + 1, first)))
        g.key("Down")
        tile = (first + 1, first + 1)
        check(sf.board_color[tile[1]][tile[0]] > 0, "the saved game has no tile at the test's "
              "cell")
        reader.wait_event("the focus on the tile", focused(cell_name(sf, *tile)))

        # A keyboard lift and drop: both cells are named anew, and as the file written after;
        # what happened comes with a focus on the cell, its name ending with the news.
        def news(text):
            return lambda e: (e[0] == "object:state-changed:focused" and e[2] == 1
                              and str(e[1]).endswith(text))
        reader.events.clear()
        g.key("space")
        reader.wait_event("the lift's news", news(". Lifted 1 tile: " + cell_name(sf, *tile)
                                                  .split(": ", 1)[1] + "."))
        g.key("Left")
        g.key("space")
        reader.wait_event("the drop's news", news(". Put down 1 tile."))
        changed = [e for e in reader.events if e[0].endswith("accessible-name")]
        cells = (tile, (first, first + 1))
        names = [t.getAccessibleAt(y, xx).name for xx, y in cells]

        # F3: the statistics window's running time is read, not announced every second.
        g.key("F3")

        def clock():
            for n, _ in reader.walk(app):
                if n.getRole() == p.ROLE_LABEL and n.name.startswith("Puzzle in play"):
                    return n
            return None
        label = wait_for(clock, "the statistics window's time", pump=reader.pump)
        shown = label.name
        reader.events.clear()
        deadline = time.monotonic() + 2.5
        while time.monotonic() < deadline:
            reader.pump()
            time.sleep(0.05)
        check(label.name != shown, f"the time stands still: {shown!r}")
        ticks = [e for e in reader.events if e[0].endswith("accessible-name")
                 and str(e[1]).startswith("Puzzle in play")]
        check(not ticks, f"the running time was announced: {ticks}")
        x.xdotool("key", "Escape")  # the statistics window has the focus
        wait_for(lambda: len(x.windows_of(g.proc.pid)) == 1, "the statistics window to close")
        after = g.close()
        for (xx, y), name in zip(cells, names):
            want = cell_name(after, xx, y)
            check(name.startswith(want), f"cell ({xx}, {y}) is {name!r} after the drop, not "
                  f"{want!r}")
            check(any(str(e[1]).startswith(want) for e in changed),
                  f"no name change to {want!r}: {changed}")
        check(after.board_color[first + 1][first] == sf.board_color[tile[1]][tile[0]],
              "the drop did not reach the file")
    finally:
        g.kill()
        shutil.rmtree(folder, ignore_errors=True)


PIECE_NAMES = ["1A", "1B", "2A", "2B", "3A", "3B", "4A", "4B", "5A", "5B"]
PIECE_CODES = [0, 1, 10, 11, 20, 21, 30, 31, 40, 41]


def case_chart(x, binary, saved, reader):
    """After two solves at the setting in play, F3's chart is on the bus as a chart whose
    description reads the times, oldest first, the best marked."""
    from state_file import StateFile
    p = reader.pyatspi
    with open(saved, "rb") as f:
        sf = StateFile.parse(f.read())
    level, code = sf.level, PIECE_CODES[sf.piece_index]
    folder = tempfile.mkdtemp(prefix="tesselka-a11y-chart-")
    config = os.path.join(folder, "config")
    os.makedirs(os.path.join(config, "tesselka"))
    # Two solves as a game appends them to the record's journal, a day apart.
    solves = [(0xA1, 72000, 1), (0xA2, 56000, 2)]
    with open(os.path.join(config, "tesselka", "statistics.journal"), "w") as f:
        f.write("Tesselka journal 1 0123456789abcdef\n")
        for n, (key, ms, outcome) in enumerate(solves):
            f.write(f"solve {key:016x} {level} {code} {ms} 3 {outcome} 0 2027-01-0{n + 1} "
                    f"{1798761600 + n * 86400}\n")
    g = start_game(x, binary, saved, folder, {"XDG_CONFIG_HOME": config})
    try:
        app, _ = board_of(reader, g)
        g.key("F3")

        def chart():
            found = [n for n, _ in reader.walk(app) if n.getRole() == p.ROLE_CHART]
            return found[0] if found else None
        node = wait_for(chart, "the statistics window's chart", pump=reader.pump)
        want = f"solve times, level {level}, piece {PIECE_NAMES[sf.piece_index]}: 1:12, 0:56 best"
        wait_for(lambda: node.description == want,
                 f"the chart's description {want!r} (it is {node.description!r})",
                 pump=reader.pump)
        x.xdotool("key", "Escape")  # the statistics window has the focus
        wait_for(lambda: len(x.windows_of(g.proc.pid)) == 1, "the statistics window to close")
        g.close()
    finally:
        g.kill()
        shutil.rmtree(folder, ignore_errors=True)


def case_orca(x, binary, saved, desktop, reader):
    if shutil.which("orca") is None:
        skip("orca is not installed (Debian: orca)")
    folder = tempfile.mkdtemp(prefix="tesselka-orca-")
    prefs = os.path.join(folder, "orca-prefs")
    os.makedirs(prefs)
    # A cell alone on each move, as the README asks the player to set it; without a speech
    # server (none is needed: the log records what would be said), speech stays off.
    with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
        json.dump({"general": {"readFullRowInGUITable": False},
                   "profiles": {"default": {"profile": ["Default", "default"],
                                            "readFullRowInGUITable": False}},
                   "pronunciations": {}, "keybindings": {}}, f)
    log_path = os.path.join(folder, "orca.log")
    g = None
    # Orca writes its debug file through a buffer, flushed only when full: given a terminal
    # instead, it writes each line as it goes, and a thread keeps the lines in the log.
    master, terminal = os.openpty()
    lines = []

    def keep():
        with open(log_path, "wb") as out:
            while True:
                try:
                    chunk = os.read(master, 65536)
                except OSError:
                    return
                if not chunk:
                    return
                out.write(chunk)
                out.flush()
                lines.append(chunk)
    threading.Thread(target=keep, daemon=True).start()
    try:
        orca = desktop.start("orca", ["orca", "--replace", "-u", prefs, "--disable", "speech",
                                      "--debug-file", os.ttyname(terminal)],
                             env=dict(desktop.env, XDG_CONFIG_HOME=os.path.join(folder, "cfg")))

        def orca_log():
            return b"".join(lines).decode(errors="replace")

        def orca_ready():
            if orca.poll() is not None:
                raise Failure(f"orca exited with {orca.returncode}:\n{desktop.log('orca')}")
            return "ORCA: Startup complete notification made" in orca_log()
        wait_for(orca_ready, "Orca to start")
        g = start_game(x, binary, saved, folder)
        reader.listen()
        from state_file import StateFile
        with open(saved, "rb") as f:
            sf = StateFile.parse(f.read())
        board_of(reader, g)
        first, _ = sf.area

        def spoken(text):
            return lambda: any("SPEECH OUTPUT:" in line and text in line
                               for line in orca_log().splitlines())
        g.key("Right")
        wait_for(spoken(cell_name(sf, first, first)), "Orca to speak the cursor's cell",
                 pump=reader.pump)
        g.key("Right")
        wait_for(spoken(cell_name(sf, first + 1, first)), "Orca to speak the next cell",
                 pump=reader.pump)
        g.key("Down", "space")
        wait_for(spoken("Lifted 1 tile"), "Orca to speak the lift", pump=reader.pump)
        g.key("Right", "space")
        wait_for(spoken("Refused: the cell is taken."), "Orca to speak the refusal",
                 pump=reader.pump)
        g.key("Down", "Down", "space")
        wait_for(spoken("Put down 1 tile."), "Orca to speak the drop", pump=reader.pump)
        g.key("ctrl+z")
        wait_for(spoken("Undone."), "Orca to speak the undo", pump=reader.pump)
        said = [line for line in orca_log().splitlines() if "SPEECH OUTPUT:" in line]
        print("Orca said:\n  " + "\n  ".join(said[-20:]))
    except Failure:
        said = [line for line in orca_log().splitlines() if "SPEECH OUTPUT:" in line]
        print("Orca said:\n  " + "\n  ".join(said[-30:]))
        raise
    finally:
        if g:
            g.kill()
        os.close(terminal)
        shutil.rmtree(folder, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--saved", required=True)
    ap.add_argument("case", choices=("bus", "chart", "orca"))
    a = ap.parse_args()
    a.game, a.saved = os.path.abspath(a.game), os.path.abspath(a.saved)

    status = in_own_session(sys.argv)
    if status is not None:
        return status
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        import pyatspi
        from gi.repository import GLib
    except (ImportError, ValueError) as e:
        skip(f"pyatspi cannot be imported by {sys.executable} ({e}); install {PACKAGES}")
    if not os.access(LAUNCHER, os.X_OK):
        skip(f"{LAUNCHER} is missing; install at-spi2-core")
    if shutil.which("openbox") is None:
        skip("openbox is missing")
    with XServer() as x:
        desktop = Desktop(x)
        try:
            # The bus's address reaches pyatspi through the session and the X root window.
            os.environ["DISPLAY"] = x.display
            reader = Reader(pyatspi, GLib)
            if a.case == "bus":
                case_bus(x, a.game, a.saved, reader)
            elif a.case == "chart":
                case_chart(x, a.game, a.saved, reader)
            else:
                case_orca(x, a.game, a.saved, desktop, reader)
        finally:
            desktop.close()
    print("ok")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as e:
        print(f"FAILED: {e}")
        sys.exit(1)
