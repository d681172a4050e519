#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plays the real game under an X server of its own and measures two things from outside:

  syncs  a scripted game (single drops, a cluster drop, undo with Ctrl+Z and redo with
         Ctrl+Y, the last drop that solves the puzzle, a new puzzle from the Start button)
         traced by strace from exec to the close request: the fsync, fdatasync and syncfs
         calls of the event thread (the thread whose id is the process id). The save that
         closing makes is left out by cutting the trace at the moment Esc is sent.
  move   the CPU time of all the game's threads for one whole move: a press on a tile in
         the margin, 10 motions across cells and the release on its free cell, and every save
         that causes; beside it two floors given the same 12 events: the bare window's
         saving move (tesselka_bare --move: a tile-sized square repainted under the pointer
         and where it was at each motion, the whole picture on the release, one atomic save
         of a 73-line file on a thread), and its release alone (tesselka_bare --release: the
         whole picture repainted on the release and nothing else). The three are measured
         in turn, so that all see the same load.

  play_probe.py --game BIN --bare BIN [--moves N] >> probe.txt

Prints lines as the start-up probe does, "<label> name=value": "play event_syncs=N" once,
then "game-move cpu_ms=X", "saving-move cpu_ms=X" and "bare-move cpu_ms=X" for each move.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from game import START_BUTTON, TITLE, Game  # noqa: E402
from state_file import SIZE  # noqa: E402
from x11 import Failure, XServer, wait_for  # noqa: E402

LEFT, RIGHT = 1, 3  # X buttons: the left lifts a tile with its joined partners, the right alone
MOTIONS = 10
# How long a drop's saves may take to finish before the CPU time is read (the autosave waits
# a quarter of a second, then writes on a thread of its own). The game does no work when left
# alone, so waiting longer adds nothing to the figure.
SETTLE_S = 1.0


class WindowByName(Game):
    """A game whose process is not its window's owner (strace started it): its window is
    found by its title alone, the only game on the server."""

    def _find_window(self):
        self._check_running()
        windows = self.x.find_windows(TITLE)
        return windows[0] if windows else None


def cpu_ns(pid):
    """CPU time so far of every thread of a process, from each thread's schedstat."""
    total = 0
    task = f"/proc/{pid}/task"
    for tid in os.listdir(task):
        try:
            with open(f"{task}/{tid}/schedstat") as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # a thread that ended meanwhile
    return total


def margin_spots(sf, count):
    """Margin cells with no other spot beside them, so that each tile is lifted alone."""
    spots = []
    for y in range(0, SIZE, 2):
        for x in range(0, SIZE, 2):
            if not sf.in_area(x, y) and all(not sf.in_area(x + dx, y + dy)
                                            for dx in (-1, 0, 1) for dy in (-1, 0, 1)
                                            if 0 <= x + dx < SIZE and 0 <= y + dy < SIZE):
                spots.append((x, y))
    if len(spots) < count:
        raise Failure(f"only {len(spots)} free margin spots for {count} tiles")
    return spots[:count]


def board_with_holes(sf, holes, spots):
    """The solved board with the tiles of `holes` moved to `spots` in the margin."""
    b = sf.solved_board()
    for hole, spot in zip(holes, spots):
        b.put(*spot, sf.solution_tile(*hole))
        b.put(*hole, None)
    return b


def drop(g, src, dst, button):
    """One move as a hand makes it: press, motions across the cells, release."""
    (x0, y0), (x1, y1) = g.cell_point(*src), g.cell_point(*dst)
    args = ["mousemove", x0, y0, "mousedown", button]
    for i in range(1, MOTIONS + 1):
        args += ["mousemove", x0 + (x1 - x0) * i // MOTIONS, y0 + (y1 - y0) * i // MOTIONS]
    args += ["mouseup", button]
    g.x.xdotool(*args)


def wait_shown(g, cell, picture, what):
    g.wait_cell(*cell, lambda img: img == picture, what)


def syncs(x, game, folder):
    """The event thread's disk syncs from exec to the close request of a scripted game."""
    first = Game(x, game, os.path.join(folder, "first"))
    os.makedirs(first.folder)
    sf = first.start().close()
    pair = next(((a, (a[0] + d[0], a[1] + d[1])) for a, d in sf.joined_pairs()), None)
    if pair is None:
        raise Failure("the first puzzle has no two joined tiles")
    singles = [c for c in sf.area_cells() if c not in pair][:2]
    spots = margin_spots(sf, 4)
    # The pair lies in the margin as it lies in the area, its anchor at the first spot.
    (ax, ay), (px, py) = pair
    pair_spots = [spots[0], (spots[0][0] + px - ax, spots[0][1] + py - ay)]
    if sf.in_area(*pair_spots[1]):
        raise Failure("no room for the pair in the margin")
    prepared = board_with_holes(sf, list(pair) + singles, pair_spots + spots[2:4])

    trace = os.path.join(folder, "syncs.trace")
    played = os.path.join(folder, "played")
    os.makedirs(played)
    g = WindowByName(x, game, played, "traced", launch={
        "command": ["strace", "-f", "-ttt", "-e", "trace=fsync,fdatasync,syncfs", "-o", trace,
                    game]})
    g.start(prepared)
    pid = int(x.xdotool("getwindowpid", g.window).stdout)
    free = g.cell_image(*singles[0])
    tile = g.cell_image(*spots[2])
    drop(g, spots[2], singles[0], RIGHT)
    wait_shown(g, singles[0], tile, "the first single drop")
    anchor = g.cell_image(*pair_spots[0])
    drop(g, pair_spots[0], pair[0], LEFT)
    wait_shown(g, pair[0], anchor, "the cluster drop")
    g.key("ctrl+z")
    wait_shown(g, pair[0], free, "the undo of the cluster drop")
    g.key("ctrl+y")
    wait_shown(g, pair[0], anchor, "the redo of the cluster drop")
    last = g.cell_image(*spots[3])
    drop(g, spots[3], singles[1], RIGHT)
    wait_shown(g, singles[1], last, "the drop that solves the puzzle")
    time.sleep(SETTLE_S)
    x.click(*g.control_point(START_BUTTON))
    wait_for(lambda: g.cell_image(*singles[1]) != last, "a new puzzle from Start")
    time.sleep(SETTLE_S)
    close_request = time.time()
    saved = g.close()
    if saved.sol_color == prepared.sol_color and saved.sol_links == prepared.sol_links:
        raise Failure("Start kept the old puzzle")
    count = 0
    with open(trace) as f:
        for line in f:
            parts = line.split(None, 2)
            if len(parts) < 3 or not parts[0].isdigit() or int(parts[0]) != pid:
                continue
            if float(parts[1]) < close_request and parts[2].startswith(("fsync(", "fdatasync(",
                                                                         "syncfs(")):
                count += 1
                print("event thread: " + line.strip(), file=sys.stderr)
    return count


def measure_move(pid, do_move):
    before = cpu_ns(pid)
    do_move()
    time.sleep(SETTLE_S)
    return (cpu_ns(pid) - before) / 1e6


def moves(x, game, bare, folder, count, out):
    first = Game(x, game, os.path.join(folder, "moves-first"))
    os.makedirs(first.folder)
    sf = first.start().close()
    # One more hole than moves, so that no move solves the puzzle and starts the banner.
    holes = sf.area_cells()[:count + 1]
    spots = margin_spots(sf, count + 1)
    played = os.path.join(folder, "moves")
    os.makedirs(played)
    g = Game(x, game, played, "moves").start(board_with_holes(sf, holes, spots))

    env = dict(x.env)
    # Each floor in a folder of its own: the saving one writes its file where it runs.
    floors = []
    try:
        for label, flag in (("saving-move", "--move"), ("bare-move", "--release")):
            cwd = os.path.join(folder, label)
            os.makedirs(cwd)
            floors.append((label, cwd, subprocess.Popen(
                [bare, flag], env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)))
        _, _, w, _ = g.geometry()
        places = []
        for n, (label, cwd, proc) in enumerate(floors):
            window = wait_for(lambda: (x.find_windows("^Bare$", pid=proc.pid) or [None])[0],
                              f"the bare window ({label})")
            x.xdotool("windowmove", "--sync", window, w + 16 + n * 40, n * 40)
            places.append((window, x.geometry(window)))

        def bare_move(geometry):
            # The same 12 events over the bare window's picture, which sits at (0, 48).
            bx, by, _, _ = geometry
            x0, y0, x1, y1 = bx + 40, by + 48 + 40, bx + 40 + 320, by + 48 + 360
            args = ["mousedown", RIGHT]
            for i in range(1, MOTIONS + 1):
                args += ["mousemove", x0 + (x1 - x0) * i // MOTIONS,
                         y0 + (y1 - y0) * i // MOTIONS]
            args += ["mouseup", RIGHT]
            x.xdotool("mousemove", x0, y0)
            x.xdotool(*args)

        for i in range(count):
            src, dst = spots[i], holes[i]
            tile = g.cell_image(*src)
            x.move_pointer(*g.cell_point(*src))
            ms = measure_move(g.proc.pid, lambda: drop(g, src, dst, RIGHT))
            wait_shown(g, dst, tile, f"move {i + 1}")
            print(f"game-move cpu_ms={ms:.3f}", file=out, flush=True)
            for (label, cwd, proc), (window, geometry) in zip(floors, places):
                # Raised first, so that the events reach it and not a window above it.
                x.xdotool("windowraise", window)
                ms = measure_move(proc.pid, lambda: bare_move(geometry))
                if i == 0:
                    if x.screenshot(window).pixel(100, 200) == (0, 0, 0):
                        raise Failure(f"{label} did not repaint its picture on the release")
                    if label == "saving-move" and not os.path.exists(os.path.join(cwd,
                                                                                  "Bare.dat")):
                        raise Failure("the saving floor saved nothing")
                print(f"{label} cpu_ms={ms:.3f}", file=out, flush=True)
    finally:
        for _, _, proc in floors:
            proc.terminate()
            proc.wait()
    g.close()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--game", required=True)
    ap.add_argument("--bare", required=True)
    ap.add_argument("--moves", type=int, default=15)
    args = ap.parse_args()
    with XServer() as x, tempfile.TemporaryDirectory(prefix="tesselka-play-") as folder:
        n = syncs(x, args.game, folder)
        print(f"play event_syncs={n}", flush=True)
        moves(x, args.game, args.bare, folder, args.moves, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
