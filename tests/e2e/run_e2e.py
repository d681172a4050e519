#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""End-to-end tests of the Tesselka binary: each case gets its own X server and folder, plays
with real pointer and key events, and judges by what a player sees on the screen and what the
state file keeps.

  run_e2e.py --game build/tesselka [CASE ...]      (all cases without names; --list names them)

With TESSELKA_SHOTS_DIR set, the play and banner cases leave screenshot-play.png and
screenshot-banner.png there. A failing case leaves its screenshots, state files and logs in
e2e-failures/CASE beside the binary, in the build folder, never in the source tree; with
TESSELKA_E2E_KEEP set to a folder, every case leaves them there."""

import argparse
import glob
import os
import random
import shlex
import shutil
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import time
import traceback
from collections import Counter

sys.dont_write_bytecode = True  # no __pycache__ in the source tree for the modules below
from game import (BLACK, BOARD_TOP, END_BUTTON, FRAME, LEVEL_LIST, PIECE_LIST, TOOL_BAR_WIDTH,
                  TYPE_LIST, Game, window_size_for)
from state_file import DEFAULT_MOUSE, SIZE, StateFile, pipes_between
from x11 import WAIT, Failure, XServer, need_tools, wait_for

LEFT, RIGHT = 1, 3  # X button numbers

CASES = {}


def case(fn):
    CASES[fn.__name__] = fn
    return fn


def check(condition, message):
    if not condition:
        raise Failure(message)


def settle(condition, timeout=WAIT):
    """Polls until condition() holds or the time is up, and never fails itself: the checks
    that follow say what did not come."""
    try:
        wait_for(condition, "", timeout)
    except Failure:
        pass


def holds(check_fn, *args):
    """Whether a check_* function passes, for polling on it."""
    try:
        check_fn(*args)
        return True
    except Failure:
        return False


class Run:
    """What a case works with: its X server, a folder, and a place for evidence."""

    def __init__(self, x, binary, folder, evidence):
        self.x, self.binary, self.folder, self.evidence = x, binary, folder, evidence
        self.shots_dir = os.environ.get("TESSELKA_SHOTS_DIR")

    def game(self, name="game", folder=None, launch=None):
        """A game with its state file in `folder`, by default a folder of its own, made here;
        `launch` as for Game."""
        if folder is None:
            folder = os.path.join(self.folder, name)
            os.makedirs(folder, exist_ok=True)
        return Game(self.x, self.binary, folder, name, launch)

    def keep(self, name, image):
        """Keeps a picture as evidence should the case fail."""
        self.evidence[name] = image

    def publish(self, name, image):
        if self.shots_dir:
            os.makedirs(self.shots_dir, exist_ok=True)
            image.save_png(os.path.join(self.shots_dir, name))

    def first_save(self, name="first"):
        """A real state file: a first start, closed at once."""
        g = self.game(name).start()
        return g.close()


# --- what the screen must show -------------------------------------------------------------

def check_board(saved, expected, what):
    """The saved board and solution are the expected ones; names the cells that differ."""
    if saved.grids == expected.grids:
        return
    cells = [f"({x},{y}) {expected.tile(x, y)} expected, {saved.tile(x, y)} saved"
             for y in range(SIZE) for x in range(SIZE) if saved.tile(x, y) != expected.tile(x, y)]
    if saved.sol_color != expected.sol_color or saved.sol_links != expected.sol_links:
        cells.append("the solution differs")
    raise Failure(f"{what}: " + "; ".join(cells[:6]))


def check_puzzle(sf, level=5):
    check(sf.level == level, f"level {sf.level} saved, not {level}")
    problems = sf.puzzle_problems()
    check(not problems, "the saved puzzle is not one the game makes: " + "; ".join(problems[:5]))


def check_fresh_default(sf):
    choices = (sf.type_index, sf.piece_index, sf.level_index)
    check(choices == (0, 3, 1), f"list choices {choices} instead of the defaults (0, 3, 1)")
    check(sf.cell_size == 32, f"cell size {sf.cell_size}")
    check(sf.result == 0, f"result {sf.result} for a fresh puzzle")
    check_puzzle(sf, 5)
    placed = [c for c in sf.area_cells() if sf.tile(*c)]
    check(not placed, f"a fresh puzzle has tiles in the play area at {placed}")


def check_screen_shows(board, sf, cell, skip=()):
    """The board picture holds exactly the file's tiles: one picture per colour and pipe mask,
    pure black for a free area cell, and the same pattern for every free margin cell (with a
    cell size that is a multiple of 16 the pattern repeats cell by cell)."""
    assert cell % 16 == 0
    pictures, free = {}, None
    for y in range(SIZE):
        for x in range(SIZE):
            if (x, y) in skip:
                continue
            img = board.crop(x * cell, y * cell, cell, cell)
            tile = sf.tile(x, y)
            if tile:
                seen = pictures.setdefault(tile, img)
                check(seen == img, f"cell ({x},{y}) does not show tile {tile} as others do")
            elif sf.in_area(x, y):
                check(img.is_all(BLACK), f"free area cell ({x},{y}) is not black")
            else:
                free = free or img
                check(img == free, f"free margin cell ({x},{y}) shows something")
    shown = list(pictures.values())
    check(len(set(shown)) == len(shown), "two different tiles look the same")
    check(free not in shown, "a tile looks like the free margin")
    check(not any(p.is_all(BLACK) for p in shown), "a tile is drawn black")


def black_area_shown(board, cell, first, last):
    """The play area's free cells as one black square, with a ring of non-black cells."""
    n = last - first + 1
    if not board.crop(first * cell, first * cell, n * cell, n * cell).is_all(BLACK):
        return False
    ring = [(first - 1, y) for y in range(first, last + 1)] + [(last + 1, first)]
    return not any(board.crop(x * cell, y * cell, cell, cell).is_all(BLACK) for x, y in ring)


def tile_cells_on_screen(board, cell):
    """Cells that show a tile: neither black nor the picture most margin cells show."""
    pictures = {(x, y): board.crop(x * cell, y * cell, cell, cell)
                for y in range(SIZE) for x in range(SIZE)}
    counts = Counter(pictures.values())
    free = counts.most_common(1)[0][0]
    return [c for c, img in pictures.items() if img != free and not img.is_all(BLACK)]


# The result-2 banner for cell size 32 and level 5, in board pixels: x 128..383, y 96..143.
BANNER = (128, 96, 256, 48)
BANNER_CELLS = {(x, y) for x in range(4, 12) for y in range(3, 5)}


def banner_part(board):
    return board.crop(*BANNER)


def outside_banner(board):
    """The board with the banner's rectangle blacked out."""
    bx, by, bw, bh = BANNER
    rows = []
    for y in range(board.height):
        row = board.crop(0, y, board.width, 1).rgb
        if by <= y < by + bh:
            row = row[:bx * 3] + bytes(bw * 3) + row[(bx + bw) * 3:]
        rows.append(row)
    return b"".join(rows)


def wait_banner_frames(run, g, plain):
    """Waits for the banner to differ from the plain board, then for it to move on. Returns
    the two frames as whole board pictures."""
    plain_banner = banner_part(plain)
    area = BANNER[2] * BANNER[3]

    def shown():
        b = g.board_image()
        return b if banner_part(b).differing_pixels(plain_banner) > area // 4 else None

    first = wait_for(shown, "the result banner")
    # The first column only belongs to the 16-column result-2 banner, not the 12-column one.
    column = (BANNER[0], BANNER[1], 16, BANNER[3])
    check(first.crop(*column) != plain.crop(*column), "the banner is not the result-2 banner")
    run.keep("banner-1", first)

    def moved():
        b = g.board_image()
        return b if banner_part(b) != banner_part(first) else None

    second = wait_for(moved, "the banner's next frame")
    run.keep("banner-2", second)
    check(outside_banner(first) == outside_banner(second),
          "the board outside the banner changed between two banner frames")
    return first, second


# --- cases ---------------------------------------------------------------------------------

@case
def first_start(run):
    """A first start shows a fresh level-5 puzzle in a 32-pixel window and saves it on Esc;
    a tile dragged into the area is where the next saved file says."""
    g = run.game()
    g.start()
    check(not os.path.exists(g.state_path), "the state file exists before closing")
    _, _, w, h = g.geometry()
    check((w, h) == window_size_for(32), f"window {w}x{h} for cell size 32")
    board = g.board_image()
    run.keep("first-start", board)
    sf = g.close()
    with open(g.state_path, "rb") as f:
        head = f.read().split(b"\r\n")[:9]
    check(head[:3] == [b" 0 ", b" 3 ", b" 1 "], f"first lines {head[:3]}")
    check(head[5] == b" 32 ", f"cell size line {head[5]!r}")
    check(sf.mouse == DEFAULT_MOUSE, f"mouse text {sf.mouse!r}")
    check_fresh_default(sf)
    check_screen_shows(board, sf, 32)

    # A game in progress: two colours already placed, then a tile of another dragged into
    # its cell with the right button (one tile, whatever it is joined to in the tray).
    placed = list(dict.fromkeys(sf.sol_color[y][x] for x, y in sf.area_cells()))[:2]
    prepared = sf.copy()
    for y in range(SIZE):
        for x in range(SIZE):
            if sf.board_color[y][x] in placed:
                prepared.put(x, y, None)
    for x, y in sf.area_cells():
        if sf.sol_color[y][x] in placed:
            prepared.put(x, y, sf.solution_tile(x, y))
    target = next(c for c in sf.area_cells() if sf.sol_color[c[1]][c[0]] not in placed)
    tile = sf.solution_tile(*target)
    source = next((x, y) for y in range(SIZE) for x in range(SIZE)
                  if prepared.tile(x, y) == tile and not prepared.in_area(x, y))
    g.start(prepared)
    before = g.board_image()
    check_screen_shows(before, prepared, 32)
    picture = g.cell_image(*source, before)
    g.drag(source, target, RIGHT)
    g.wait_cell(*target, lambda img: img == picture, "the tile in its area cell")
    board = g.board_image()
    run.keep("play", board)
    run.publish("screenshot-play.png", g.screenshot())
    sf2 = g.close()
    expected = prepared.copy()
    expected.put(*source, None)
    expected.put(*target, tile)
    check_board(sf2, expected, "the board after the drag")
    check(sf2.result == 0, f"result {sf2.result} with the area not full")
    check_screen_shows(board, sf2, 32)


@case
def banner(run):
    """The last tile dropped into its cell shows the animated result-2 banner and is saved as
    result 2; after a restart a double click on a free margin cell starts a new puzzle."""
    sf = run.first_save()
    hole = sf.area_cells()[len(sf.area_cells()) // 2]
    spot = (1, 13)  # free, with free neighbours: the left button lifts it alone
    prepared = sf.solved_board()
    tile = prepared.tile(*hole)
    prepared.put(*hole, None)
    prepared.put(*spot, tile)

    g = run.game().start(prepared)
    plain = g.board_image()
    run.keep("before", plain)
    check_screen_shows(plain, prepared, 32)
    g.drag(spot, hole, LEFT)
    first, _ = wait_banner_frames(run, g, plain)
    run.publish("screenshot-banner.png", g.screenshot())
    saved = g.close()
    check(saved.result == 2, f"result {saved.result} saved for the generated arrangement")
    solved = sf.solved_board()
    check_board(saved, solved, "the completed puzzle")
    check_screen_shows(first, saved, 32, skip=BANNER_CELLS)

    # The result is kept: the banner runs again after a restart, until a double click on a
    # free margin cell brings the next puzzle.
    g.start()
    wait_banner_frames(run, g, plain)
    x, y = g.cell_point(*spot)
    g.x.click(x, y, LEFT, repeat=2)
    first_cell, last_cell = sf.area
    wait_for(lambda: black_area_shown(g.board_image(), 32, first_cell, last_cell),
             "an empty play area after the double click")
    board = g.board_image()
    nxt = g.close()
    check_fresh_default(nxt)
    check(nxt.sol_color != saved.sol_color or nxt.sol_links != saved.sol_links,
          "the double click kept the old puzzle")
    check_screen_shows(board, nxt, 32)


PAIR = (1, 1)  # where the anchor of the joined pair lies in the margin
PARKED = (4, 13)  # a tile of another colour, to drop onto


def find_pair_layout(sf):
    """A board with every tile in its cell but a few in the margin: two joined tiles of one
    colour side by side with the anchor at PAIR, a third of their colour touching them without
    being joined (a pipe on one side only where the puzzle allows it), and a tile of another
    colour at PARKED. None when the puzzle has no such three tiles."""
    best = None
    for (ax, ay), (dx, dy) in sf.joined_pairs():
        anchor, partner = sf.solution_tile(ax, ay), sf.solution_tile(ax + dx, ay + dy)
        laid = {PAIR: anchor, (PAIR[0] + dx, PAIR[1] + dy): partner}
        spares = [c for c in sf.area_cells() if sf.sol_color[c[1]][c[0]] == anchor[0] and
                  c not in ((ax, ay), (ax + dx, ay + dy))]
        for spare in spares:
            tile = sf.solution_tile(*spare)
            for px, py in laid:
                for nx, ny in ((px + 1, py), (px, py + 1), (px - 1, py), (px, py - 1)):
                    if (nx, ny) in laid or not (0 <= nx < SIZE and 0 <= ny < SIZE):
                        continue
                    touching = [pipes_between((nx, ny), tile, c, t) for c, t in laid.items()
                                if abs(c[0] - nx) + abs(c[1] - ny) == 1]
                    if any(all(p) for p in touching):
                        continue  # joined: it would rightly come along
                    one_sided = any(any(p) for p in touching)
                    if best is None or one_sided > best[0]:
                        best = (one_sided, (ax, ay), (dx, dy), spare, (nx, ny))
    if best is None:
        return None
    _, (ax, ay), (dx, dy), spare, place = best
    b = sf.solved_board()
    moved = {PAIR: (ax, ay), (PAIR[0] + dx, PAIR[1] + dy): (ax + dx, ay + dy), place: spare}
    other = next(c for c in sf.area_cells() if sf.sol_color[c[1]][c[0]] != sf.sol_color[ay][ax])
    moved[PARKED] = other
    for src in moved.values():
        b.put(*src, None)
    for dst, src in moved.items():
        b.put(*dst, sf.solution_tile(*src))
    return b, (dx, dy)


def pair_layout(run):
    for attempt in range(10):
        found = find_pair_layout(run.first_save(f"first{attempt}"))
        if found:
            return found
    raise Failure("ten fresh puzzles without two joined tiles and a third of their colour")


@case
def lift_buttons(run):
    """The left button lifts a tile with the same-coloured tile its pipes join (and not one
    that merely touches it), the right button lifts it alone, and a mouse text in the state
    file swaps them."""
    prepared, (dx, dy) = pair_layout(run)
    (ax, ay), (px, py) = PAIR, (PAIR[0] + dx, PAIR[1] + dy)
    anchor, partner = prepared.tile(ax, ay), prepared.tile(px, py)
    dst = (1, 11)
    swapped = "SSCA,JSCA,CSCA,CSCA"
    rows = [  # mouse text, button, whether the partner comes along
        (DEFAULT_MOUSE, LEFT, True),
        (DEFAULT_MOUSE, RIGHT, False),
        (swapped, LEFT, False),
        (swapped, RIGHT, True),
    ]
    for n, (mouse, button, together) in enumerate(rows):
        label = f"{mouse} button {button}"
        start = prepared.copy()
        start.mouse = mouse
        g = run.game(f"row{n}").start(start)
        lifted = g.cell_image(ax, ay)
        g.drag(PAIR, dst, button)
        g.wait_cell(*dst, lambda img: img == lifted, f"the dragged tile at its new cell ({label})")
        board = g.board_image()
        run.keep(f"row{n}", board)
        saved = g.close()
        expected = start.copy()
        expected.put(ax, ay, None)
        expected.put(*dst, anchor)
        if together:
            expected.put(px, py, None)
            expected.put(dst[0] + dx, dst[1] + dy, partner)
        what = "with" if together else "without"
        check_board(saved, expected, f"{label}: the anchor moved {what} its partner")
        check(saved.mouse == mouse, f"{label}: mouse text {saved.mouse!r} saved")
        check_screen_shows(board, saved, 32)


@case
def refused_drop(run):
    """A drop onto an occupied cell or off the board leaves the board as it was and the tiles
    in the hand, shown where the pointer goes; a later click on free cells drops them there,
    and closing the game instead puts them back where they were lifted."""
    prepared, (dx, dy) = pair_layout(run)
    (ax, ay), (px, py) = PAIR, (PAIR[0] + dx, PAIR[1] + dy)
    anchor, partner = prepared.tile(ax, ay), prepared.tile(px, py)
    occupied = PARKED
    free = (12, 11)
    single = [((0, 0), anchor)]
    pair = [((0, 0), anchor), ((dx, dy), partner)]
    rows = [  # what, button, carried tiles as (offset, tile), anchor's release cell, then
        ("one tile onto a tile", RIGHT, single, occupied, "click"),
        # The anchor's own cell is free; only the partner would land on the parked tile.
        ("a pair half onto a tile", LEFT, pair, (occupied[0] - dx, occupied[1] - dy), "click"),
        ("one tile beyond the board's right edge", RIGHT, single, (SIZE + 2, 5), "click"),
        ("a pair below the board", LEFT, pair, (3, SIZE + 1), "click"),
        ("one tile onto a tile, then Esc", RIGHT, single, occupied, "Esc"),
    ]
    for n, (what, button, carried, release_at, then) in enumerate(rows):
        g = run.game(f"row{n}").start(prepared)
        before = g.board_image()
        picture = {off: g.cell_image(ax + off[0], ay + off[1], before) for off, _ in carried}
        parked = g.cell_image(*occupied, before)
        g.x.move_pointer(*g.cell_point(ax, ay))
        g.x.press(button)
        g.x.move_pointer(*g.cell_point(*release_at))
        g.x.release(button)
        # Still in the hand: the tiles follow the pointer with no button held.
        g.x.move_pointer(*g.cell_point(*free))

        def carried_at_free(board):
            return all(g.cell_image(free[0] + ox, free[1] + oy, board) == picture[(ox, oy)]
                       for (ox, oy), _ in carried)

        board = wait_for(lambda: (lambda b: b if carried_at_free(b) else None)(g.board_image()),
                         f"{what}: the carried tiles under the pointer")
        run.keep(f"row{n}-holding", board)
        check(g.cell_image(*occupied, board) == parked, f"{what}: the occupied cell lost its tile")
        margin = g.cell_image(0, 15, before)  # free in this layout
        for (ox, oy), _ in carried:
            check(g.cell_image(ax + ox, ay + oy, board) == margin,
                  f"{what}: a carried tile is still shown where it was lifted")
        if release_at != occupied and max(release_at) < SIZE:
            check(g.cell_image(*release_at, board) == g.cell_image(*release_at, before),
                  f"{what}: the refused drop changed the cell under the anchor")
        expected = prepared.copy()
        if then == "click":
            # Had the click not dropped them, closing would put them back where they were.
            g.x.click(*g.cell_point(*free), button)
            for (ox, oy), tile in carried:
                expected.put(ax + ox, ay + oy, None)
            for (ox, oy), tile in carried:
                expected.put(free[0] + ox, free[1] + oy, tile)
        saved = g.close()
        check_board(saved, expected, f"{what}: the board after {then}")


@case
def player_aids(run):
    """F2 marks open pipe ends over the play area for a moment and then the board is as it was,
    pixel for pixel; Backspace and Delete put a hold back after a refused drop; F1 opens one help
    window however often it is pressed, and it does not keep the game from closing."""
    prepared, (dx, dy) = pair_layout(run)
    g = run.game("marks").start(prepared)
    before = g.board_image()
    g.key("F2")
    marked = wait_for(lambda: (lambda b: b if b != before else None)(g.board_image()),
                      "the open ends to be marked")
    run.keep("marked", marked)
    first, last = prepared.area
    s = g.cell_size
    inside = before.width
    for y in range(before.height):
        for x in range(inside):
            if marked.pixel(x, y) != before.pixel(x, y):
                check(first * s <= x < (last + 1) * s and first * s <= y < (last + 1) * s,
                      f"a mark outside the play area at ({x}, {y})")
    wait_for(lambda: g.board_image() == before, "the marks to go and the board to be as it was")
    check_board(g.close(), prepared, "the board after F2")

    occupied = PARKED
    rows = [  # what, button, key, where the anchor is released
        ("a pair half onto a tile, Backspace", LEFT, "BackSpace",
         (occupied[0] - dx, occupied[1] - dy)),
        ("one tile onto a tile, Delete", RIGHT, "Delete", occupied),
    ]
    for n, (what, button, key, release_at) in enumerate(rows):
        g = run.game(f"row{n}").start(prepared)
        before = g.board_image()
        g.x.move_pointer(*g.cell_point(*PAIR))
        g.x.press(button)
        g.x.move_pointer(*g.cell_point(*release_at))
        g.x.release(button)
        g.x.move_pointer(*g.cell_point(12, 11))
        wait_for(lambda: g.board_image() != before, f"{what}: the tiles in the hand")
        g.key(key)
        wait_for(lambda: g.board_image() == before, f"{what}: the board as it was before the lift")
        check_board(g.close(), prepared, f"{what}: the board after the put-back")

    g = run.game("help").start(prepared)
    g.key("F1")
    wait_for(lambda: g.x.find_windows("^Tesselka Help$", g.proc.pid), "the help window")
    for _ in range(2):
        g.key("F1")
    g.handled()
    helps = g.x.find_windows("^Tesselka Help$", g.proc.pid)
    check(len(helps) == 1, f"{len(helps)} help windows after three F1")
    check_board(g.close(), prepared, "the board after help")


@case
def tool_bar(run):
    """Type changes the margin's pattern and keeps the puzzle, Level makes a new puzzle of
    that size, Start (Enter) another one, and a click on End closes and saves."""
    g = run.game().start()
    before = g.board_image()
    tiles = {c: g.cell_image(*c, before) for c in tile_cells_on_screen(before, 32)}

    def margin(board):
        return Counter(board.crop(x * 32, y * 32, 32, 32)
                       for y in range(SIZE) for x in range(SIZE)).most_common(1)[0][0]

    g.choose(TYPE_LIST, 1)
    typed = wait_for(lambda: (lambda b: b if margin(b) != margin(before) else None)(
        g.board_image()), "the margin's new pattern")
    check({c: g.cell_image(*c, typed) for c in tile_cells_on_screen(typed, 32)} == tiles,
          "choosing a type moved or changed tiles")

    g.choose(LEVEL_LIST, 2)  # from "5" to "7"
    leveled = wait_for(lambda: (lambda b: b if black_area_shown(b, 32, 4, 10) else None)(
        g.board_image()), "the 7 x 7 play area")
    g.key("Return")
    started = wait_for(lambda: (lambda b: b if b != leveled else None)(g.board_image()),
                       "a new puzzle after Enter")
    check(black_area_shown(started, 32, 4, 10), "Enter changed the play area")
    run.keep("started", started)
    saved = g.close("End")
    choices = (saved.type_index, saved.piece_index, saved.level_index)
    check(choices == (1, 3, 3), f"list choices {choices} saved instead of (1, 3, 3)")
    check_puzzle(saved, 7)
    check(not [c for c in saved.area_cells() if saved.tile(*c)], "tiles saved in the area")
    check_screen_shows(started, saved, 32)


DIALOG_TITLE = "^マウスコンフィグ$"


@case
def mouse_dialog(run):
    """F5 opens the mouse dialog; Enter keeps a valid text, which is saved, while an invalid
    one brings the warning and then the dialog again."""
    rows = [  # texts typed in turn: each but the last is invalid
        ["SJCA,JSCA,CSCA,CSCA"],
        ["JSCA;SSCA,CSCA,CSCA", "JSXA,SSCA", "SSSS,JJJJ"],
    ]
    for n, texts in enumerate(rows):
        g = run.game(f"row{n}").start()

        def windows():
            g._check_running()
            return g.x.find_windows(DIALOG_TITLE, pid=g.proc.pid)

        def only(exclude=()):
            w = windows()
            return w[0] if len(w) == 1 and w[0] not in exclude else None

        g.key("F5")
        dialog = wait_for(only, "the mouse dialog after F5")
        _, _, dw, dh = g.x.geometry(dialog)
        for i, text in enumerate(texts):
            g.x.key(dialog, "ctrl+a")
            g.x.type_text(dialog, text)
            g.x.key(dialog, "Return")
            if i == len(texts) - 1:
                break
            warning = wait_for(lambda: only(exclude=(dialog,)), f"the warning for {text!r}")
            _, _, ww, wh = g.x.geometry(warning)
            check(ww < dw and wh < dh, f"the window after {text!r} is not the warning box")
            shot = wait_for(lambda: (lambda s: s if len(set(s.rgb)) > 2 else None)(
                g.x.screenshot(warning)), "the warning to be drawn")
            run.keep(f"row{n}-warning{i}", shot)
            g.x.key(warning, "Return")
            dialog = wait_for(lambda: only(exclude=(warning,)), "the dialog again")
            check(g.x.geometry(dialog)[2:] == (dw, dh), "the window after the warning is not "
                  "the mouse dialog")
        wait_for(lambda: not windows(), "the dialog to close")
        saved = g.close()
        check(saved.mouse == texts[-1], f"mouse text {saved.mouse!r} saved after {texts}")
        check_puzzle(saved)


@case
def resize(run):
    """A window resized by hand snaps to an even cell size within 16..48, draws the board at
    that size, saves it, and opens at it next time."""
    rows = [  # window size asked for, cell size it snaps to
        ((700, 700), 40),
        ((568, 900), 36),  # 35 cells' worth across, raised to even
        ((200, 200), 16),  # below the smallest size
        ((1200, 1000), 48),  # beyond the largest
    ]
    for n, ((w, h), cell) in enumerate(rows):
        g = run.game(f"row{n}").start()
        g.x.xdotool("windowsize", g.window, w, h)
        want = window_size_for(cell)
        wait_for(lambda: g.geometry()[2:] == want, f"the window to snap to {want} from {w}x{h}")
        wait_for(lambda: black_area_shown(g.board_image(), cell, 5, 9),
                 f"the board drawn at cell size {cell}")
        run.keep(f"row{n}", g.screenshot())
        saved = g.close()
        check(saved.cell_size == cell, f"cell size {saved.cell_size} saved for {w}x{h}")
        check_puzzle(saved)
        g.start()
        check(g.geometry()[2:] == want, f"a saved cell size {cell} opens another window size")
        board = g.board_image()
        check(black_area_shown(board, cell, 5, 9), f"the board is not drawn at cell size {cell}")
        g.close()


@case
def window_place(run):
    """The window opens where the state file says, in twips, and a moved window is saved
    where it was left."""
    sf = run.first_save()
    twips = 15  # per pixel at the X server's 96 dots per inch
    placed = sf.copy()
    placed.numbers.update(left=100 * twips, top=60 * twips)
    g = run.game().start(placed)
    check(g.geometry()[:2] == (100, 60), f"the window opened at {g.geometry()[:2]}")
    g.x.xdotool("windowmove", g.window, 200, 120)
    wait_for(lambda: g.geometry()[:2] == (200, 120), "the window to move")
    saved = g.close()
    check((saved.left, saved.top) == (200 * twips, 120 * twips),
          f"window place {saved.left}, {saved.top} saved")
    check_board(saved, placed, "the board after moving the window")


@case
def damaged_file(run):
    """A state file the game cannot use opens a fresh default game, whose file is valid."""
    sf = run.first_save()
    base = sf.copy()
    base.numbers.update(type_index=4, piece_index=5)  # choices that differ from the defaults
    lines = base.to_bytes().split(b"\r\n")

    def with_line(number, text):
        damaged = list(lines)
        damaged[number - 1] = text
        return b"\r\n".join(damaged)

    rows = [  # what is wrong, the file's bytes; None: nothing, so the file is kept
        (None, base.to_bytes()),
        ("level index 9", with_line(3, b" 9 ")),
        ("result not a number", with_line(8, b" seven ")),
        ("a colour beyond 18", with_line(10, b"Z" * 16)),
        ("a link mask beyond 15", with_line(26, b"Q" * 16)),
        ("cut after 40 lines", b"\r\n".join(lines[:40]) + b"\r\n"),
        ("empty", b""),
        ("not text", bytes(range(256)) * 8),
    ]
    for n, (damage, data) in enumerate(rows):
        what = damage or "a good file"
        g = run.game(f"row{n}").start(data)
        check(g.cell_size == 32, f"{what}: cell size {g.cell_size} shown")
        board = g.board_image()
        run.keep(f"row{n}", board)
        # Playable: a tile found on the screen goes into the area's corner cell.
        source = tile_cells_on_screen(board, 32)[0]
        corner = (5, 5) if damage else next(c for c in base.area_cells() if not base.tile(*c))
        picture = g.cell_image(*source, board)
        g.drag(source, corner, RIGHT)
        g.wait_cell(*corner, lambda img: img == picture, f"{what}: the tile dragged into the area")
        after = g.board_image()
        saved = g.close()
        check_screen_shows(after, saved, 32)
        check(not saved.tile(*source) and saved.tile(*corner),
              f"{what}: the tile dragged from {source} is not saved at {corner}")
        opened = saved.copy()  # the game as it opened, before the drag
        opened.put(*source, saved.tile(*corner))
        opened.put(*corner, None)
        if damage is None:
            choices = (saved.type_index, saved.piece_index, saved.level_index)
            check(choices == (4, 5, 1), f"a good file's choices became {choices}")
            check_board(opened, base, "a good file's board")
        else:
            try:
                check_fresh_default(opened)
            except Failure as e:
                raise Failure(f"{damage}: {e}") from None
            check(saved.sol_color != sf.sol_color or saved.sol_links != sf.sol_links,
                  f"{damage}: the damaged file's puzzle was kept")
        check_screen_shows(board, opened, 32)


# The desktop entry as the install places it (under the application id, unchanged).
DESKTOP_ENTRY = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir,
                             "assets", "tesselka.desktop")


def desktop_command(path):
    """The Exec line of a desktop entry split as a launcher splits it, field codes dropped."""
    group = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                group = line
            elif group == "[Desktop Entry]" and line.startswith("Exec="):
                return [a for a in shlex.split(line[len("Exec="):])
                        if not (len(a) == 2 and a[0] == "%")]
    raise Failure(f"{path} has no Exec line")


@case
def desktop_entry(run):
    """The desktop menu's command line, run as a launcher runs it (the binary found on PATH,
    some other current folder, XDG_DATA_HOME set), keeps Tesselka.dat in the user's data
    folder, made on the first start, and reads it back on the next; it writes nothing in the
    folder it runs in."""
    command = desktop_command(DESKTOP_ENTRY)
    check(command[0] == "tesselka", f"the desktop entry runs {command[0]!r}, not tesselka")
    bin_dir, cwd, logs = (os.path.join(run.folder, d) for d in ("bin", "launcher", "logs"))
    for d in (bin_dir, cwd, logs):
        os.makedirs(d)
    os.symlink(run.binary, os.path.join(bin_dir, "tesselka"))
    data_home = os.path.join(run.folder, "data home")  # missing until the game makes it
    launch = dict(command=command, cwd=cwd, logs=logs,
                  env={"PATH": bin_dir + os.pathsep + os.environ.get("PATH", ""),
                       "XDG_DATA_HOME": data_home})
    g = run.game("menu", folder=os.path.join(data_home, "tesselka"), launch=launch)

    g.start()
    first = g.close()
    check_fresh_default(first)
    check(os.listdir(cwd) == [], f"the game wrote {os.listdir(cwd)} in its current folder")

    # The next start plays on with that file: a different list choice survives the round.
    g.start()
    g.choose(TYPE_LIST, 2)
    second = g.close()
    check_board(second, first, "the board after a second start from the menu")
    check(second.type_index == 2, f"pattern {second.type_index} saved, not 2")
    check(os.listdir(cwd) == [], f"the game wrote {os.listdir(cwd)} in its current folder")


@case
def command_line(run):
    """A command line the game cannot follow ends with status 2 and a message on stderr, without
    touching a file; it is read before the toolkit looks for a display, so without one these
    and --help and --version still end as they should (a window would have needed one)."""
    cwd = os.path.join(run.folder, "cwd")
    os.makedirs(cwd)
    plain = os.path.join(run.folder, "plain")
    with open(plain, "w"):
        pass
    no_display = {k: v for k, v in run.x.env.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}

    def tesselka(*args):
        return subprocess.run([run.binary, *args], cwd=cwd, env=no_display, capture_output=True,
                              text=True, timeout=30)

    refused = [(["--bogus"], "bogus"), (["stray"], "stray"), (["--folder"], "folder"),
               (["--folder", plain], plain), (["--folder", "made", "--user-data"], "not both")]
    for args, mentions in refused:
        r = tesselka(*args)
        what = " ".join(args)
        check(r.returncode == 2, f"{what}: status {r.returncode}, not 2: {r.stderr!r}")
        check(r.stdout == "", f"{what}: printed {r.stdout!r} on stdout")
        check(r.stderr.startswith("tesselka: ") and mentions in r.stderr,
              f"{what}: the message {r.stderr!r} does not name {mentions!r}")
        check(os.listdir(cwd) == [], f"{what}: {os.listdir(cwd)} appeared in the current folder")
    for args, shows in ((["--help"], "--user-data"), (["--version"], "tesselka ")):
        r = tesselka(*args)
        check(r.returncode == 0, f"{args[0]}: status {r.returncode}: {r.stderr!r}")
        check(shows in r.stdout and r.stderr == "", f"{args[0]} printed {r.stdout!r}, {r.stderr!r}")
    check(os.listdir(cwd) == [], f"{os.listdir(cwd)} appeared in the current folder")
    # Without an option the game does want its display: a plain line and status 2, not the
    # toolkit's abort; with one that cannot be opened, the same.
    for env, mentions in ((no_display, "DISPLAY"),
                          (dict(no_display, DISPLAY=":999", QT_QPA_PLATFORM="xcb"), ":999")):
        r = subprocess.run([run.binary], cwd=cwd, env=env, capture_output=True, text=True,
                           timeout=30)
        check(r.returncode == 2, f"without a display: status {r.returncode}: {r.stderr!r}")
        check(r.stderr.startswith("tesselka: ") and mentions in r.stderr and
              r.stderr.count("\n") == 1, f"without a display: {r.stderr!r}")
    check(os.listdir(cwd) == [], f"{os.listdir(cwd)} appeared in the current folder")
    # A language the game has no translation for, a folder named in bytes that are no UTF-8.
    for args, mentions in ((["--language", "xx"], "en, ja"),
                           ([b"--folder", os.path.join(run.folder, "\udcff").encode(
                               "utf-8", "surrogateescape")], "UTF-8")):
        r = subprocess.run([run.binary, *args], cwd=cwd, env=run.x.env, capture_output=True,
                           timeout=30)
        err = r.stderr.decode(errors="replace")
        check(r.returncode == 2, f"{args}: status {r.returncode}: {err!r}")
        check(err.startswith("tesselka: ") and mentions in err, f"{args}: {err!r}")
    check(sorted(os.listdir(run.folder)) == ["cwd", "plain"],
          f"a refused start left {sorted(os.listdir(run.folder))}")

@case
def statistics_option(run):
    """`tesselka --statistics` prints the record without a display, the journal's lines
    counted: a header in the language chosen, then a tab-separated line per setting; status
    0, and the record's files stay as they were."""
    config = os.path.join(run.folder, "config")
    record = os.path.join(config, "tesselka")
    os.makedirs(record)
    files = {
        "statistics": "Tesselka statistics 1\n"
                      "setting 5 11 6 3 3 61250 25 1\n"
                      "setting 4 0 1 0 0 - -\n",
        "statistics.journal": "Tesselka journal 1 00000000000000ab\n"
                              "start 0000000000000abc 10 41 0 0 0 0 2027-01-01 1798761600\n"
                              "start 0000000000000abd 5 11 0 0 0 0 2027-01-01 1798761601\n"
                              "solve 0000000000000abd 5 11 59000 30 1 0 2027-01-01 1798761602\n"
                              "drop 0000000000000abd 5 11 1",  # cut short by a crash
    }
    for name, text in files.items():
        with open(os.path.join(record, name), "w") as f:
            f.write(text)
    env = {k: v for k, v in run.x.env.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}
    env["XDG_CONFIG_HOME"] = config
    rows = ["4\t1A\t1\t0\t0\t-\t-\t0", "5\t2B\t7\t4\t3\t0:59\t25\t1",
            "10\t5B\t1\t0\t0\t-\t-\t0"]
    for language, header in (
            ("en", "Level\tPiece\tStarted\tSolved\tAs generated\tBest time\tFewest drops\t"
                   "With hints"),
            ("ja", "レベル\tピース\t開始数\t完成数\t元の並びで完成\t最短時間\t最少配置数\tヒントあり")):
        r = subprocess.run([run.binary, "--statistics", "--language", language], env=env,
                           capture_output=True, timeout=30)
        out = r.stdout.decode("utf-8")
        check(r.returncode == 0, f"{language}: status {r.returncode}: {r.stderr!r}")
        check(out == "\n".join([header, *rows]) + "\n", f"{language}: printed {out!r}")
    for name, text in files.items():
        with open(os.path.join(record, name)) as f:
            check(f.read() == text, f"--statistics changed {name}")
    check(sorted(os.listdir(record)) == sorted(files), f"beside the record: {os.listdir(record)}")


WHITE = (255, 255, 255)


def white_mask(img):
    """The pure white pixels of a picture: no tile shade is pure white, only a symbol."""
    return frozenset((x, y) for y in range(img.height) for x in range(img.width)
                     if img.pixel(x, y) == WHITE)


@case
def symbols(run):
    """F6 draws each colour's symbol on its tiles, one shape per colour, told apart by its
    white pixels alone; the choice outlives the game, and F6 again gives back the plain
    board pixel for pixel."""
    sf = run.first_save()
    g = run.game().start(sf)
    plain = g.board_image()
    g.key("F6")
    wait_for(lambda: g.board_image() != plain, "the symbols to be drawn")
    marked = g.board_image()
    run.keep("symbols", marked)
    shapes = {}
    for y in range(SIZE):
        for x in range(SIZE):
            before, after = g.cell_image(x, y, plain), g.cell_image(x, y, marked)
            color = sf.board_color[y][x]
            if not color:
                check(after == before, f"free cell ({x},{y}) changed with the symbols")
                continue
            check(after != before, f"the tile at ({x},{y}) shows no symbol")
            shape = white_mask(after)
            check(shape, f"the tile at ({x},{y}) has no white symbol")
            seen = shapes.setdefault(color, shape)
            check(seen == shape, f"colour {color} shows two different symbols")
    owners = {}
    for color, shape in shapes.items():
        other = owners.setdefault(shape, color)
        check(other == color, f"colours {other} and {color} show the same symbol")

    saved = g.close()
    check_board(saved, sf, "the board after F6")
    with open(g.state_path, "rb") as f:
        check(f.read().count(b"\r\n") == 73, "the state file is no longer 73 lines")
    settings = os.path.join(g.x.env["XDG_CONFIG_HOME"], "tesselka", "tesselka.ini")
    check(os.path.exists(settings), f"no settings file at {settings}")

    g.start()
    check(g.board_image() == marked, "the next start does not show the symbols")
    g.key("F6")
    wait_for(lambda: g.board_image() == plain, "the plain board back after F6")
    g.close()


@case
def platform_inputs(run):
    """What X delivers beyond the game's three buttons stays out of the game: a side button
    pressed and released over a held cluster neither lifts everything touching nor drops, and
    a press on the board's frame lifts nothing. Enter presses End when End has the focus."""
    prepared, (dx, dy) = pair_layout(run)
    (ax, ay), (px, py) = PAIR, (PAIR[0] + dx, PAIR[1] + dy)
    anchor, partner = prepared.tile(ax, ay), prepared.tile(px, py)
    dst = (1, 11)
    # A tile in column 0, beside the frame.
    edge = (0, 6)
    check(prepared.tile(*edge) is None, "the cell beside the frame is not free")
    parked = prepared.tile(*PARKED)
    prepared.put(*PARKED, None)
    prepared.put(*edge, parked)

    g = run.game().start(prepared)
    picture = g.cell_image(ax, ay)
    x0, y0 = g.cell_point(ax, ay)
    x1, y1 = g.cell_point(*dst)
    # Buttons 8 and 9 (back and forward) clicked while the pair is held, the pointer unmoved.
    g.x.xdotool("mousemove", x0, y0, "mousedown", LEFT, "click", 8, "click", 9, "mousemove",
                (x0 + x1) // 2, (y0 + y1) // 2, "mousemove", x1, y1, "mouseup", LEFT)
    g.wait_cell(*dst, lambda img: img == picture, "the pair dropped at its new cell")
    # A press on the frame left of the column-0 tile, a move to a free cell and a release.
    wx, _, _, _ = g.geometry()
    _, ey = g.cell_point(*edge)
    frame_x = wx + g.board_left() + FRAME // 2
    g.x.xdotool("mousemove", frame_x, ey, "mousedown", RIGHT, "mousemove", x0, y0 + 80,
                "mouseup", RIGHT)
    board = g.board_image()
    run.keep("after", board)
    # Tab from the board: the lists, Start, then End; Enter there ends the game as End does.
    g.key("Tab", "Tab", "Tab", "Tab", "Tab", "Return")
    try:
        code = g.proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        raise Failure("Enter with End focused did not close the game") from None
    check(code == 0, f"the game exited with {code}")
    saved = g.saved()
    expected = prepared.copy()
    expected.put(ax, ay, None)
    expected.put(px, py, None)
    expected.put(*dst, anchor)
    expected.put(dst[0] + dx, dst[1] + dy, partner)
    check_board(saved, expected, "the pair carried past two side buttons, the frame pressed")
    check_screen_shows(board, saved, 32)


@case
def off_screen_place(run):
    """A window saved beyond the screen opens wholly on it; one saved on it opens where it was
    saved."""
    sf = run.first_save()
    twips = 15
    rows = [  # saved left and top in pixels, whether the window must be moved
        ((2000, 40), True),
        ((100, 1500), True),
        ((-900, -700), True),
        ((120, 80), False),
    ]
    for n, ((left, top), moved) in enumerate(rows):
        placed = sf.copy()
        placed.numbers.update(left=left * twips, top=top * twips)
        g = run.game(f"row{n}").start(placed)
        x, y, w, h = g.geometry()
        if moved:
            check(0 <= x and 0 <= y and x + w <= 1280 and y + h <= 1024,
                  f"saved at {left}, {top}: the window at {x}, {y}, {w} x {h}")
        else:
            check((x, y) == (left, top), f"saved at {left}, {top}: the window opened at {x}, {y}")
        saved = g.close()
        check_board(saved, placed, "the board of a window brought onto the screen")


@case
def unknown_result(run):
    """A solved board saved with a result the game never writes is graded afresh: the banner
    of the generated arrangement shows and result 2 is saved."""
    sf = run.first_save()
    solved = sf.solved_board()
    solved.numbers["result"] = 7
    # The same board with result 0, for the picture without a banner.
    plain_game = run.game("plain").start(sf.solved_board())
    plain = plain_game.board_image()
    plain_game.close()
    g = run.game().start(solved)
    wait_banner_frames(run, g, plain)
    saved = g.close()
    check(saved.result == 2, f"result {saved.result} saved for a regraded solved board")
    expected = sf.solved_board()
    check_board(saved, expected, "the regraded board")


MIDDLE = 2


@case
def double_click_on_solved_board(run):
    """A double click begun with the banner shown starts the next puzzle, with any button, on a
    tile or on a free cell, whether the result was just shown or read from the file; the double
    click whose first click finishes the puzzle keeps the banner."""
    sf = run.first_save()
    hole = sf.area_cells()[len(sf.area_cells()) // 2]
    spot = (1, 13)  # free, with free neighbours: the left button lifts it alone
    nearly = sf.solved_board()
    tile = nearly.tile(*hole)
    nearly.put(*hole, None)
    nearly.put(*spot, tile)
    from_file = sf.solved_board()
    from_file.numbers["result"] = 2
    plain = run.game("plain").start(sf.solved_board())
    plain_board = plain.board_image()
    plain.close()
    first_cell, last_cell = sf.area
    n = 0
    for button in (LEFT, MIDDLE, RIGHT):
        for where, at in (("a tile", hole), ("a free cell", spot)):
            for source in ("shown in play", "from the file"):
                what = f"button {button} on {where}, result {source}"
                n += 1
                g = run.game(f"row{n}").start(from_file if source == "from the file" else nearly)
                if source == "shown in play":
                    g.drag(spot, hole, LEFT)
                wait_banner_frames(run, g, plain_board)
                g.x.click(*g.cell_point(*at), button, repeat=2)
                wait_for(lambda: black_area_shown(g.board_image(), 32, first_cell, last_cell),
                         f"{what}: the next puzzle's empty area")
                nxt = g.close()
                check(nxt.result == 0, f"{what}: result {nxt.result} saved")
                check_puzzle(nxt)

    # The first click of the pair drops the last tile, held since a refused drop.
    g = run.game("finishing").start(nearly)
    g.x.move_pointer(*g.cell_point(*spot))
    g.x.press(RIGHT)
    g.x.move_pointer(*g.cell_point(first_cell, first_cell))  # a taken cell: refused
    g.x.release(RIGHT)
    g.x.click(*g.cell_point(*hole), LEFT, repeat=2)
    wait_banner_frames(run, g, plain_board)
    g.handled()
    saved = g.close()
    check(saved.result == 2, f"the finishing double click left result {saved.result}")
    check_board(saved, sf.solved_board(), "the board the finishing double click completed")


# --- safety nets ---------------------------------------------------------------------------

class WindowManager:
    """openbox on the case's X server, for the cases that must hold with and without one."""

    def __init__(self, x):
        self.proc = subprocess.Popen(["openbox"], env=x.env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # It names itself on the root window before it is ready for new windows: on a busy
        # machine a window mapped in between stayed unmapped for good. Nothing it sets says
        # when its start is over, so the name is waited for and then a moment more.
        wait_for(lambda: "window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=x.env, capture_output=True,
            text=True, timeout=WAIT).stdout, "openbox to manage the screen")
        time.sleep(0.5)

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait()


def with_and_without_wm(run, play):
    need_tools("openbox")
    play("no window manager")
    wm = WindowManager(run.x)
    try:
        play("openbox")
    finally:
        wm.close()


def control_in_window(g, control):
    """A tool bar control's centre relative to the window, which holds under a window manager
    too: the screen positions xdotool reports for a reparented window are off by its frame."""
    _, _, w, _ = g.geometry()
    left, top, width, height = control
    return (w - TOOL_BAR_WIDTH) // 2 + left + width // 2, top + height // 2


def point_at(g, control):
    g.x.xdotool("mousemove", "--window", g.window, *control_in_window(g, control))


def open_list(g, control):
    point_at(g, control)
    g.x.xdotool("click", "1")
    wait_for(lambda: len(g.x.windows_of(g.proc.pid)) > 1, "the list to open")


def choose_entry(g, control, steps):
    open_list(g, control)
    g.x.xdotool("key", "--delay", 30, *["Down"] * steps, "Return")
    list_closed(g)


def list_closed(g):
    wait_for(lambda: len(g.x.windows_of(g.proc.pid)) == 1, "the list to close")


def client_rect(x, window):
    """The window's client area on the screen, (x, y, width, height), as the X server has it:
    xdotool's position of a reparented window is off by the frame."""
    r = subprocess.run(["xwininfo", "-id", str(window)], env=x.env, capture_output=True,
                       text=True, timeout=WAIT, check=True)
    v = {}
    for line in r.stdout.splitlines():
        key, _, value = line.strip().partition(":")
        v[key] = value.strip()
    return (int(v["Absolute upper-left X"]), int(v["Absolute upper-left Y"]), int(v["Width"]),
            int(v["Height"]))


def window_property(x, window, name):
    r = subprocess.run(["xprop", "-id", str(window), name], env=x.env, capture_output=True,
                       text=True, timeout=WAIT, check=True)
    return r.stdout.partition("=")[2].strip()


def frame_extents(x, window):
    """The window manager's frame around the client: left, right, top, bottom."""
    text = wait_for(lambda: window_property(x, window, "_NET_FRAME_EXTENTS"), "the frame")
    return tuple(int(v) for v in text.split(","))


def drag_corner(g, to, hold=0.3):
    """Drags the frame's bottom-right corner to the screen point `to` with the left button,
    in quick steps as a hand does, and holds it there a moment before letting go; returns the
    client size the window had while the button was still down."""
    cx, cy, w, h = client_rect(g.x, g.window)
    _, right, _, bottom = frame_extents(g.x, g.window)
    corner = (cx + w + right - 2, cy + h + bottom - 2)
    # The pauses are the hand's pace, which the window manager reads the drag from: they wait
    # for nothing that could be polled.
    g.x.move_pointer(*corner)
    time.sleep(0.2)
    g.x.press(LEFT)
    time.sleep(0.2)
    for i in range(1, 6):
        g.x.move_pointer(corner[0] + (to[0] - corner[0]) * i // 5,
                         corner[1] + (to[1] - corner[1]) * i // 5)
        time.sleep(0.03)
    time.sleep(hold)
    during = client_rect(g.x, g.window)[2:]
    g.x.release(LEFT)
    return during


@case
def minimum_size(run):
    """Under a window manager a fast drag of the border cannot make the window smaller than
    the 16-pixel board's, nor can xdotool; grown back, the window snaps to an even cell size
    with the whole board drawn and nothing beside it left unpainted."""
    need_tools("openbox", "xwininfo", "xprop")
    sf = run.first_save()
    smallest = window_size_for(16)
    wm = WindowManager(run.x)
    try:
        g = run.game().start(sf)
        cx, cy, _, _ = client_rect(g.x, g.window)
        during = drag_corner(g, (cx + 40, cy + 60))
        check(during[0] >= smallest[0] and during[1] >= smallest[1],
              f"the window was {during[0]} x {during[1]} during the drag")
        wait_for(lambda: g.geometry()[2:] == smallest, "the window to snap to cell size 16")
        g.x.xdotool("windowsize", g.window, 50, 87)
        # Nothing tells when the window manager is done with the request, which may leave
        # the size as it is: a moment for a wrong size to show.
        time.sleep(0.5)
        wait_for(lambda: g.geometry()[2:] == smallest, "the window to keep cell size 16")
        # Grown back by hand to about 32-pixel cells. Where the hand lets go is the window
        # manager's to read from the pointer's last motion, which a loaded machine may take a
        # motion early: what must hold is that the window snaps to an even cell size near it.
        cx, cy, _, _ = client_rect(g.x, g.window)
        aim = window_size_for(32)
        drag_corner(g, (cx + aim[0] + 3, cy + aim[1] - 4))
        snapped = {window_size_for(c): c for c in range(16, 49, 2)}
        try:
            cell = wait_for(lambda: snapped.get(client_rect(g.x, g.window)[2:]),
                            "the window to snap to an even cell size after growing back")
        except Failure as e:
            raise Failure(f"{e}: the window is {client_rect(g.x, g.window)[2:]}") from None
        check(24 <= cell <= 40, f"grown back to cell size {cell}, far from the hand's 32")
        want = window_size_for(cell)
        settle(lambda: holds(check_screen_shows, g.board_image(), sf, cell))
        shot = g.screenshot()
        run.keep("grown", shot)
        check_screen_shows(g.board_image(shot), sf, cell)
        # The board's frame reaches the window's right and bottom edges: no strip beside it.
        for px, py in ((want[0] - 1, want[1] // 2), (want[0] // 2, want[1] - 1)):
            check(shot.pixel(px, py) != BLACK, f"nothing painted at {px}, {py} of the window")
        saved = g.close()
        check(saved.cell_size == cell, f"cell size {saved.cell_size} saved, not {cell}")
    finally:
        wm.close()


def net_wm_state(x, window):
    return window_property(x, window, "_NET_WM_STATE")


@case
def maximise(run):
    """A maximise by the window manager leaves the window where it was, at its largest board,
    and not maximised; near the bottom of the screen the window is kept wholly on it."""
    need_tools("openbox", "wmctrl", "xwininfo", "xprop")
    sf = run.first_save()
    twips = 15
    largest = window_size_for(48)
    wm = WindowManager(run.x)
    try:
        for n, (left, top) in enumerate(((100, 60), (300, 400))):
            placed = sf.copy()
            placed.numbers.update(left=left * twips, top=top * twips)
            g = run.game(f"row{n}").start(placed)
            before = client_rect(g.x, g.window)
            _, _, frame_top, frame_bottom = frame_extents(g.x, g.window)
            g.x.xdotool("windowactivate", "--sync", g.window, check=False)
            subprocess.run(["wmctrl", "-i", "-r", str(g.window), "-b",
                            "add,maximized_vert,maximized_horz"], env=g.x.env, check=True,
                           timeout=WAIT)
            wait_for(lambda: client_rect(g.x, g.window)[2:] == largest,
                     f"row {n}: the window at its largest size")
            def settled():
                try:
                    board = g.board_image()
                except Failure:
                    return False  # between a resize and its repaint
                return ("MAXIMIZED" not in net_wm_state(g.x, g.window)
                        and client_rect(g.x, g.window)[0] == before[0]
                        and black_area_shown(board, 48, 5, 9))
            settle(settled)
            x, y, w, h = client_rect(g.x, g.window)
            state = net_wm_state(g.x, g.window)
            check("MAXIMIZED" not in state, f"row {n}: still maximised: {state}")
            check(x == before[0], f"row {n}: the left moved from {before[0]} to {x}")
            if before[1] + h + frame_bottom <= 1024:
                check(y == before[1], f"row {n}: the top moved from {before[1]} to {y}")
            else:
                check(y - frame_top >= 0 and y + h + frame_bottom <= 1024,
                      f"row {n}: the window at {x}, {y}, {w} x {h} is off the screen")
            check(black_area_shown(g.board_image(), 48, 5, 9), f"row {n}: the board at 48")
            saved = g.close()
            check(saved.cell_size == 48, f"row {n}: cell size {saved.cell_size} saved")
    finally:
        wm.close()


@case
def hand_edited_place(run):
    """A state file whose top is damaged keeps its left and opens at the top a start without a
    file has; an odd cell size opens where the file says. With and without a window manager,
    whose frame must not move the window."""
    need_tools("xwininfo")
    sf = run.first_save()
    twips = 15
    placed = sf.copy()
    placed.numbers.update(left=100 * twips, top=60 * twips)
    lines = placed.to_bytes().split(b"\r\n")
    lines[4] = b" high "
    damaged_top = b"\r\n".join(lines)
    odd = placed.copy()
    odd.numbers.update(cell_size=25)

    def play(how):
        def opened(name, state):
            g = run.game(f"{how.replace(' ', '-')}-{name}").start(state)
            return g, client_rect(g.x, g.window)

        g, fresh = opened("no-file", None)
        g.close()
        g, good = opened("good", placed)
        saved = g.close()
        check((saved.left, saved.top) == (100 * twips, 60 * twips),
              f"{how}: a good file's place saved as {saved.left}, {saved.top}")
        g, rect = opened("damaged-top", damaged_top)
        wait_for(lambda: client_rect(g.x, g.window)[:2] == (good[0], fresh[1]),
                 f"{how}: the window at left {good[0]} and top {fresh[1]} (at {rect[:2]} first)")
        g.close(planted=("Tesselka.dat.damaged",))
        g, rect = opened("odd", odd)
        settle(lambda: client_rect(g.x, g.window) == (*good[:2], *window_size_for(26)))
        rect = client_rect(g.x, g.window)
        check(rect[:2] == good[:2], f"{how}: cell size 25 opened at {rect[:2]}, 32 at {good[:2]}")
        check(rect[2:] == window_size_for(26), f"{how}: cell size 25 opened {rect[2:]}")
        saved = g.close()
        check((saved.left, saved.top) == (100 * twips, 60 * twips),
              f"{how}: cell size 25: place saved as {saved.left}, {saved.top}")
        check(saved.cell_size == 26, f"{how}: cell size {saved.cell_size} saved for 25")

    with_and_without_wm(run, play)


@case
def list_keys(run):
    """With a list open, Esc only closes the list and Enter only chooses the entry: neither
    closes the game nor presses Start."""

    def play(how):
        g = run.game(how.replace(" ", "-")).start()
        g.x.focus(g.window)
        before = g.board_image()
        for control in (TYPE_LIST, PIECE_LIST, LEVEL_LIST):
            for _ in range(3):
                open_list(g, control)
                g.x.xdotool("key", "Escape")
                list_closed(g)
                g.handled()
                check(g.proc.poll() is None, f"{how}: Esc in an open list closed the game")
        check(g.board_image() == before, f"{how}: Esc in an open list changed the board")
        # A new pattern chosen with Enter: the same tiles on it, so Start did not run.
        tiles = {c: g.cell_image(*c, before) for c in tile_cells_on_screen(before, 32)}
        choose_entry(g, TYPE_LIST, 1)
        settle(lambda: g.board_image() != before)
        g.handled()
        typed = g.board_image()
        check(typed != before, f"{how}: Enter in the type list chose nothing")
        check({c: g.cell_image(*c, typed) for c in tile_cells_on_screen(typed, 32)} == tiles,
              f"{how}: Enter in the type list also made a new puzzle")
        # A level chosen with Enter is one step: one undo brings back the first puzzle.
        choose_entry(g, LEVEL_LIST, 1)
        wait_for(lambda: black_area_shown(g.board_image(), 32, 5, 10), "the 6 x 6 area")
        g.key("ctrl+z")
        wait_for(lambda: g.board_image() == typed,
                 f"{how}: the first puzzle after one undo of a level chosen with Enter")
        saved = g.close()
        check_puzzle(saved, 5)

    with_and_without_wm(run, play)


@case
def wheel_over_lists(run):
    """A wheel notch over a list the focus is not on changes nothing; a focused list still
    follows the wheel."""

    def play(how):
        g = run.game(how.replace(" ", "-")).start()
        before = g.board_image()
        for control in (TYPE_LIST, PIECE_LIST, LEVEL_LIST):
            point_at(g, control)
            g.x.xdotool("click", "5")
            g.x.xdotool("click", "4")
            g.x.xdotool("click", "5")
        g.handled()
        check(g.board_image() == before, f"{how}: the wheel over an unfocused list changed the board")
        g.key("alt+l")  # the focus to the level list
        point_at(g, LEVEL_LIST)
        g.x.xdotool("click", "5")
        wait_for(lambda: black_area_shown(g.board_image(), 32, 5, 10),
                 f"{how}: the focused level list following the wheel")
        saved = g.close()
        check((saved.type_index, saved.piece_index, saved.level_index) == (0, 3, 2),
              f"{how}: choices {(saved.type_index, saved.piece_index, saved.level_index)}")

    with_and_without_wm(run, play)


def autosaved(g):
    """Whether the state file holds the board the game shows."""
    try:
        with open(g.state_path, "rb") as f:
            sf = StateFile.parse(f.read())
    except Exception:
        return False
    return holds(check_screen_shows, g.board_image(), sf, 32)


@case
def killed_while_playing(run):
    """kill -9 at random moments of play never leaves a torn or empty state file: each time the
    file reads back as a whole, valid game, which the next start shows, and a step the game
    has saved before the kill is in it."""
    rnd = random.Random(int(os.environ.get("TESSELKA_E2E_SEED", "1")))
    g = run.game()
    g.start()
    saved_once = False
    for n in range(24):
        board = g.board_image()
        tiles = tile_cells_on_screen(board, 32)
        free = [(x, y) for y in range(SIZE) for x in range(SIZE) if (x, y) not in tiles]
        action = rnd.choice(["drag", "drag", "drag", "start", "type"])
        if action == "drag" and tiles:
            src = rnd.choice(tiles)
            dst = rnd.choice(free or [src])
            # Until the game has saved once, one tile alone, which any free cell takes: a
            # cluster may not fit where it is let go, and a refused drop is no step to save.
            g.drag(src, dst, rnd.choice([LEFT, RIGHT]) if saved_once else RIGHT)
        elif action == "start":
            g.key("Return")
        else:
            g.choose(TYPE_LIST, rnd.randint(0, 3))
        settled = n % 3 == 0  # every third round waits for the autosave
        if settled:
            g.handled()  # the step shown first, so that the file is held against it
            settle(lambda: autosaved(g))
        else:
            time.sleep(rnd.uniform(0.0, 1.0))  # the kill at a random moment of play
        shown = g.board_image() if settled else None
        g.proc.kill()
        g.proc.wait()
        if not os.path.exists(g.state_path):
            check(not saved_once and not settled, f"round {n}: the state file is gone")
            g.start()
            continue
        saved_once = True
        with open(g.state_path, "rb") as f:
            data = f.read()
        try:
            sf = StateFile.parse(data)
        except Exception as e:
            raise Failure(f"round {n} ({action}): a torn state file after kill -9: {e}") from None
        problems = sf.puzzle_problems()
        check(not problems, f"round {n}: the saved game is not whole: {problems[:3]}")
        if shown is not None:
            check_screen_shows(shown, sf, 32)
        g.start()
        check_screen_shows(g.board_image(), sf, 32)
    saved = g.close()
    check(not saved.puzzle_problems(), "the last closing saved a broken game")


@case
def second_game_in_folder(run):
    """A second start in a folder where the game runs says so and leaves without touching the
    state file; after the first one has closed, the folder is free again."""
    first = run.game().start(run.first_save("before"))
    with open(first.state_path, "rb") as f:
        data = f.read()
    log = open(os.path.join(first.folder, "second.log"), "wb")
    second = subprocess.Popen([first.binary], cwd=first.folder, env=run.x.env,
                              stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
    try:
        note = wait_for(lambda: run.x.find_windows(".", pid=second.pid), "the second start's message")
        check(not run.x.find_windows(TITLE_MAIN, pid=second.pid),
              "the second start opened a game window")
        run.x.key(note[0], "Return")
        code = second.wait(timeout=30)
        check(code != 0, "the second start exited as if it had played")
    finally:
        if second.poll() is None:
            second.kill()
            second.wait()
        log.close()
    with open(first.state_path, "rb") as f:
        check(f.read() == data, "the second start changed the state file")
    check(first.proc.poll() is None, "the first game stopped")
    first.close()
    again = run.game().start()
    again.close()


TITLE_MAIN = "^Tesselka$"


# --- the end of a session, and the folder's lock ------------------------------------------

LOCK_FILE = "Tesselka.dat.lock"


def drop_then(run, end):
    """A tile carried into the area, and `end(game)` as soon as the drop shows, well inside
    the autosave's quarter second: the drop is in the state file afterwards, the lock is
    gone, and the game ended with the status `end` returns as expected."""
    sf = run.first_save()
    g = run.game().start(sf)
    first, _ = sf.area
    target = (first, first)
    source = next((x, y) for y in range(SIZE) for x in range(SIZE)
                  if sf.tile(x, y) and not sf.in_area(x, y))
    tile = sf.tile(*source)
    check(os.path.exists(os.path.join(g.folder, LOCK_FILE)), "no lock while the game runs")
    picture = g.cell_image(*source)
    g.drag(source, target, RIGHT)
    g.wait_cell(*target, lambda img: img == picture, "the tile in its area cell")
    expected_status = end(g)
    try:
        code = g.proc.wait(timeout=WAIT)
    except subprocess.TimeoutExpired:
        raise Failure("the game did not end") from None
    check(code in expected_status, f"the game ended with status {code}:\n{g.log()}")
    check(not os.path.exists(os.path.join(g.folder, LOCK_FILE)), "the lock was left behind")
    leftovers = [f for f in os.listdir(g.folder) if f != "Tesselka.dat" and not f.endswith(".log")]
    check(not leftovers, f"the end left {leftovers}")
    saved = g.saved()
    expected = sf.copy()
    expected.put(*source, None)
    expected.put(*target, tile)
    check_board(saved, expected, "the board saved at the end")


def signal_case(signum):
    def run_signal(run):
        def send(g):
            g.proc.send_signal(signum)
            return (0,)
        drop_then(run, send)
    run_signal.__doc__ = (f"{signal.Signals(signum).name} within a quarter second of a drop: "
                          "the closing save keeps the drop, the lock goes, status 0.")
    return run_signal


for _signum in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
    CASES[f"end_by_{signal.Signals(_signum).name.lower()}"] = signal_case(_signum)


@case
def end_by_display_lost(run):
    """The X server killed under the game within a quarter second of a drop: the game keeps
    the drop in its state file, removes its lock and exits without a crash."""
    def kill_server(g):
        run.x.kill_server()
        return range(0, 126)  # exit(), not a signal or an abort
    drop_then(run, kill_server)


HELP_TITLE = "^Tesselka Help$"


def end_button_image(g):
    x, y = control_in_window(g, END_BUTTON)
    _, _, w, h = END_BUTTON
    return g.screenshot().crop(x - w // 2, y - h // 2, w, h)


def close_by(g, how, end_button):
    """Closes the game's window as a player or the system would; `end_button` is the End
    button as the game showed it before anything covered it."""
    if how == "Esc":
        g.key("Escape")
    elif how == "End":
        # A side window may stand over the tool bar where the screen has no room beside it.
        g.x.xdotool("windowraise", g.window)
        wait_for(lambda: end_button_image(g) == end_button, "the End button to show")
        point_at(g, END_BUTTON)
        g.x.xdotool("click", "1")
    elif how == "title bar":
        subprocess.run(["wmctrl", "-i", "-c", str(g.window)], env=g.x.env, check=True,
                       timeout=WAIT)
    else:
        g.proc.send_signal(signal.SIGTERM)


@case
def closing_closes_side_windows(run):
    """With the statistics and help windows open, closing the game's window (Esc, End, a
    signal, and the title bar under a window manager) ends the game: the side windows close
    with it, the state is saved, the process exits with status 0 and the lock is gone."""
    def play(how_wm):
        ways = ["Esc", "End", "SIGTERM"] + (["title bar"] if how_wm == "openbox" else [])
        for how in ways:
            g = run.game(f"side-{how_wm}-{how}".replace(" ", "-")).start()
            end_button = end_button_image(g)
            g.key("F3")
            wait_for(lambda: g.x.find_windows(STATISTICS_TITLE, pid=g.proc.pid),
                     "the statistics window after F3")
            g.key("F1")
            wait_for(lambda: g.x.find_windows(HELP_TITLE, pid=g.proc.pid),
                     "the help window after F1")
            close_by(g, how, end_button)
            try:
                code = g.proc.wait(timeout=WAIT)
            except subprocess.TimeoutExpired:
                left = [t for t in (STATISTICS_TITLE, HELP_TITLE)
                        if g.x.find_windows(t, pid=g.proc.pid)]
                raise Failure(f"{how_wm}, {how}: the game kept running with {left}") from None
            check(code == 0, f"{how_wm}, {how}: status {code}:\n{g.log()}")
            check(not os.path.exists(os.path.join(g.folder, LOCK_FILE)),
                  f"{how_wm}, {how}: the lock was left behind")
            check(os.path.exists(g.state_path), f"{how_wm}, {how}: nothing saved")
    need_tools("wmctrl")
    with_and_without_wm(run, play)


def cell_on_screen(g, cell):
    """The screen position of a board cell's centre, under a window manager too."""
    left, top, _, _ = client_rect(g.x, g.window)
    s = g.cell_size
    return (left + g.board_left() + FRAME + cell[0] * s + s // 2,
            top + BOARD_TOP + FRAME + cell[1] * s + s // 2)


def inside(rect, point):
    x, y, w, h = rect
    return x <= point[0] < x + w and y <= point[1] < y + h


@case
def failed_save_note_beside_the_board(run):
    """A state file made read-only: the autosave after a drop fails and its note stands
    beside the game, clear of the board, without taking the keyboard from it; a press on the
    board, also on a tile where the note would cover it, still lifts and drops the tile.
    With and without a window manager."""
    def play(how_wm):
        sf = run.first_save(f"first-{how_wm}".replace(" ", "-"))
        g = run.game(f"note-{how_wm}".replace(" ", "-"))
        g.write_state(sf)
        os.chmod(g.state_path, 0o444)
        g.start()
        free = [c for c in sf.area_cells() if not sf.tile(*c)]
        margin = [(x, y) for y in range(SIZE) for x in range(SIZE)
                  if sf.tile(x, y) and not sf.in_area(x, y)]
        moves = []

        def move(source, target):
            picture = g.cell_image(*source)
            g.x.drag(cell_on_screen(g, source), cell_on_screen(g, target), RIGHT)
            g.wait_cell(*target, lambda img: img == picture,
                        f"{how_wm}: the tile from {source} in {target}")
            moves.append((source, target))

        move(margin.pop(0), free.pop(0))

        def note():
            g._check_running()
            return [w for w in g.x.find_windows(TITLE_MAIN, pid=g.proc.pid) if w != g.window]

        shown = wait_for(note, f"{how_wm}: the note that the autosave failed")[0]
        wait_for(lambda: client_rect(g.x, shown)[2] > 1, f"{how_wm}: the note's size")
        gx, gy, _, _ = client_rect(g.x, g.window)
        s = g.cell_size
        board = (gx + g.board_left() + FRAME, gy + BOARD_TOP + FRAME, SIZE * s, SIZE * s)
        bx, by, bw, bh = board

        def outer():
            """The note as it stands on the screen, its window manager's frame included."""
            x, y, w, h = client_rect(g.x, shown)
            if how_wm != "openbox":
                return x, y, w, h
            left, right, top, bottom = frame_extents(g.x, shown)
            return x - left, y - top, w + left + right, h + top + bottom

        def clear(rect):
            nx, ny, nw, nh = rect
            return nx >= bx + bw or nx + nw <= bx or ny >= by + bh or ny + nh <= by

        settle(lambda: clear(outer()))  # a window manager frames the note after it shows
        note_rect = outer()
        check(clear(note_rect), f"{how_wm}: the note {note_rect} stands over the board {board}")
        focused = g.x.xdotool("getwindowfocus").stdout.strip()
        check(focused == str(g.window), f"{how_wm}: the note took the keyboard focus")
        # The tile that a note centred over the game would have covered, if any.
        under = [c for c in margin if inside((bx, by + 140, 480, 100), cell_on_screen(g, c))]
        move((under or margin)[0], free.pop(0))

        os.chmod(g.state_path, 0o644)
        saved = g.close()
        expected = sf.copy()
        for source, target in moves:
            expected.put(*target, sf.tile(*source))
            expected.put(*source, None)
        check_board(saved, expected, f"{how_wm}: the board saved after the note")
    need_tools("xwininfo")
    with_and_without_wm(run, play)


def plain_start(run, g, within=2.0):
    """Starts the game in its folder and checks that its window came within `within` s."""
    started = time.monotonic()
    g.start()
    took = time.monotonic() - started
    check(took < within, f"the window took {took:.1f} s")
    return g


def lock_holder(folder):
    with open(os.path.join(folder, LOCK_FILE), "rb") as f:
        return f.read().split(b"\n")


@case
def lock_left_behind(run):
    """What a power cut or a crash leaves as the lock (empty, garbage, a folder, a FIFO, a dead
    game of this machine) is taken over: the game starts within two seconds, and closing
    removes its lock."""
    dead = subprocess.Popen(["true"])
    dead.wait()
    host = socket.gethostname()
    plants = {
        "empty": lambda p: open(p, "wb").close(),
        "garbage": lambda p: open(p, "wb").write(bytes(range(256)) * 4),
        "folder": os.mkdir,
        "fifo": os.mkfifo,
        "dead": lambda p: open(p, "wb").write(f"{dead.pid}\ntesselka\n{host}\n\n\n".encode()),
    }
    for name, plant in plants.items():
        g = run.game(name)
        plant(os.path.join(g.folder, LOCK_FILE))
        try:
            plain_start(run, g)
        except Failure as e:
            raise Failure(f"{name}: {e}") from None
        holder = lock_holder(g.folder)
        check(holder[0] == str(g.proc.pid).encode(), f"{name}: the lock names {holder[:3]}")
        g.close()
        check(not os.path.exists(os.path.join(g.folder, LOCK_FILE)), f"{name}: lock left")


@case
def lock_of_another_host(run):
    """A lock naming another machine asks whether to start anyway: No leaves with status 1 and
    everything as it was, Yes starts the game, which takes the lock over."""
    text = b"4242\ntesselka\nfar-away.example\n\n\n"
    for answer in ("n", "y"):
        g = run.game(f"answer-{answer}")
        g.write_state(run.first_save(f"before-{answer}").to_bytes())
        with open(g.state_path, "rb") as f:
            state = f.read()
        lock = os.path.join(g.folder, LOCK_FILE)
        with open(lock, "wb") as f:
            f.write(text)
        log = open(os.path.join(g.folder, "start.log"), "wb")
        proc = subprocess.Popen([g.binary], cwd=g.folder, env=run.x.env, stdin=subprocess.DEVNULL,
                                stdout=log, stderr=subprocess.STDOUT)
        try:
            box = wait_for(lambda: run.x.find_windows("may be running elsewhere", pid=proc.pid),
                           "the question about the other machine")
            check(not run.x.find_windows(TITLE_MAIN, pid=proc.pid), "a game window before the answer")
            shot = wait_for(lambda: (lambda s: s if len(set(s.rgb)) > 6 else None)(
                run.x.screenshot(box[0])), "the question to be drawn")
            run.keep(f"question-{answer}", shot)
            run.x.key(box[0], answer)
            if answer == "n":
                code = proc.wait(timeout=WAIT)
                check(code == 1, f"No: status {code}")
                with open(lock, "rb") as f:
                    check(f.read() == text, "No: the other machine's lock changed")
                with open(g.state_path, "rb") as f:
                    check(f.read() == state, "No: the state file changed")
            else:
                window = wait_for(lambda: run.x.find_windows(TITLE_MAIN, pid=proc.pid),
                                  "the game window after Yes")
                check(lock_holder(g.folder)[0] == str(proc.pid).encode(),
                      "Yes: the lock was not taken over")
                run.x.key(window[0], "Escape")
                code = proc.wait(timeout=WAIT)
                check(code == 0, f"Yes: the game ended with {code}")
                check(not os.path.exists(lock), "Yes: the lock was left behind")
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
            log.close()


@case
def lock_of_a_live_game(run):
    """A second start beside a live game says so and leaves with status 1."""
    first = plain_start(run, run.game())
    second = subprocess.Popen([first.binary], cwd=first.folder, env=run.x.env,
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    try:
        note = wait_for(lambda: run.x.find_windows("already running", pid=second.pid),
                        "the second start's message")
        run.x.key(note[0], "Return")
        code = second.wait(timeout=WAIT)
        check(code == 1, f"the second start ended with {code}")
    finally:
        if second.poll() is None:
            second.kill()
            second.wait()
    check(lock_holder(first.folder)[0] == str(first.proc.pid).encode(),
          "the second start touched the first game's lock")
    first.close()


STATISTICS_TITLE = "^Tesselka statistics$"


def walk(start, end):
    """The arrow keys that carry the keyboard cursor from one cell to another."""
    (x0, y0), (x1, y1) = start, end
    return (["Right"] * max(x1 - x0, 0) + ["Left"] * max(x0 - x1, 0) +
            ["Down"] * max(y1 - y0, 0) + ["Up"] * max(y0 - y1, 0))


def statistics_lines(run):
    """The record's summary lines, with each puzzle as the journal beside it last left it:
    until a game folds the journal in at its close, the latest drops are only there."""
    path = os.path.join(run.x.env["XDG_CONFIG_HOME"], "tesselka", "statistics")
    lines = []
    if os.path.exists(path):
        with open(path, encoding="ascii") as f:
            lines = [line.split() for line in f if line.strip() and not line.startswith("#")]
    try:
        with open(path + ".journal", encoding="ascii") as f:
            journal = [line.split() for line in f if line.endswith("\n")]
    except FileNotFoundError:
        journal = []
    for w in journal[1:]:
        if len(w) == 10:
            lines = [x for x in lines if not (x[0] == "puzzle" and x[1] == w[1])]
            lines.append(["puzzle"] + w[1:7] + (["hinted"] if w[7] == "1" else []))
    return lines


def statistics_lines_or_none(run):
    """The record's lines, none while it is not there yet or is being replaced."""
    try:
        return statistics_lines(run)
    except (OSError, ValueError):
        return []


@case
def keyboard_solve(run):
    """A whole puzzle solved with keys alone: the first arrow shows the cursor on the area's
    first cell, the arrows walk it, Shift+Space lifts one tile and Space drops it where the
    cursor is. The banner shows, the board is saved solved, a mouse press takes the cursor
    away, and F3 shows the record, which counts one solved puzzle and one drop per tile."""
    sf = run.first_save()
    first, _ = sf.area
    # Away from the window: nothing but keys reaches the game.
    run.x.move_pointer(1279, 1023)
    g = run.game().start(sf)
    before = g.board_image()
    g.key("Right")

    def cursor_shown():
        b = g.board_image()
        return b if b != before else None

    shown = wait_for(cursor_shown, "the keyboard cursor")
    run.keep("cursor", shown)
    changed = [(x, y) for y in range(SIZE) for x in range(SIZE)
               if g.cell_image(x, y, shown) != g.cell_image(x, y, before)]
    check(changed == [(first, first)], f"the first arrow changed cells {changed}")

    # Every area cell gets its solution tile from the nearest copy of it in the margin.
    board = {(x, y): sf.tile(x, y) for y in range(SIZE) for x in range(SIZE)}
    cursor, moves = (first, first), []
    for target in sf.area_cells():
        want = sf.solution_tile(*target)
        source = min((c for c, t in board.items() if t == want and not sf.in_area(*c)),
                     key=lambda c: abs(c[0] - cursor[0]) + abs(c[1] - cursor[1]))
        moves.append(walk(cursor, source) + ["shift+space"] + walk(source, target) + ["space"])
        board[source], board[target], cursor = None, want, target
    g.key(*[k for m in moves for k in m][:-1])
    # The last tile held over its cell, the cursor's outline on it.
    g.wait_cell(*cursor, lambda img: not img.is_all(BLACK), "the last tile carried home")
    plain = g.board_image()
    run.keep("before-last-drop", plain)
    g.key("space")
    first_frame, _ = wait_banner_frames(run, g, plain)

    # The mouse takes over: a press on a free margin cell lifts nothing and removes the
    # outline (the banner, left alone by a press on a free cell, stays).
    empty = next(c for c, t in board.items() if t is None and not sf.in_area(*c) and
                 c not in BANNER_CELLS)
    g.x.click(*g.cell_point(*empty), LEFT)

    def outline_gone():
        b = g.board_image()
        cell = g.cell_image(*cursor, b)
        gone = cell != g.cell_image(*cursor, first_frame) and cell.pixel(0, 0) != (255, 255, 255)
        return b if gone else None

    clicked = wait_for(outline_gone, "the outline to go at the mouse press")

    g.key("F3")

    def statistics_window():
        g._check_running()
        w = g.x.find_windows(STATISTICS_TITLE, pid=g.proc.pid)
        return w[0] if w else None

    window = wait_for(statistics_window, "the statistics window after F3")
    shot = wait_for(lambda: (lambda s: s if len(set(s.rgb)) > 6 else None)(
        g.x.screenshot(window)), "the statistics window to be drawn")
    run.keep("statistics", shot)
    g.x.key(window, "Escape")
    wait_for(lambda: not statistics_window(), "the statistics window to close")

    saved = g.close()
    check(saved.result == 2, f"result {saved.result} saved after the keyboard solve")
    check_board(saved, sf.solved_board(), "the board solved with keys")
    check_screen_shows(first_frame, saved, 32, skip=BANNER_CELLS | {cursor})
    check_screen_shows(clicked, saved, 32, skip=BANNER_CELLS)

    lines = statistics_lines(run)
    setting = [w for w in lines if w[:3] == ["setting", "5", "11"]]
    check(len(setting) == 1, f"no single record for level 5, pieces 2B: {lines}")
    started, solved, generated, best, drops = setting[0][3:]
    check((started, solved, generated) == ("1", "1", "1"),
          f"started, solved, as generated: {started}, {solved}, {generated}")
    check(best.isdigit() and int(best) > 0, f"best time {best}")
    check(drops == str(len(moves)), f"fewest drops {drops} for {len(moves)} tiles")
    check(not [w for w in lines if w[0] == "news"], "the new best was shown and is still news")


def mean_pixel(a, b):
    return tuple((p + q) // 2 for p, q in zip(a, b))


@case
def refused_key_drop(run):
    """A tile carried with the keys over a taken cell shows that Space would be refused: the
    cursor's ring turns red and the cell's own tile shows through the carried one. Space there
    changes nothing; on a free cell it drops, and the taken cell shows its own tile again."""
    sf = run.first_save()
    first, _ = sf.area
    run.x.move_pointer(1279, 1023)  # nothing but keys reaches the game
    g = run.game().start(sf)
    before = g.board_image()
    tiles = sorted(tile_cells_on_screen(before, 32), key=lambda c: (c[1], c[0]))
    lifted, taken = tiles[0], tiles[1]
    free = (first, first)
    lifted_img, taken_img = g.cell_image(*lifted, before), g.cell_image(*taken, before)
    g.key("Right", *walk(free, lifted), "shift+space", *walk(lifted, taken))

    def refusal_shown():
        cell = g.cell_image(*taken)
        return cell if cell.pixel(0, 0) == (224, 32, 32) else None

    cell = wait_for(refusal_shown, "the red ring over the taken cell")
    run.keep("refused", g.board_image())
    # Away from the rings and the no-entry bar, which runs from the top-right corner: both
    # tiles at half strength.
    for x, y in ((6, 6), (10, 7), (7, 12), (20, 26)):
        want = mean_pixel(lifted_img.pixel(x, y), taken_img.pixel(x, y))
        check(cell.pixel(x, y) == want,
              f"at {x}, {y} of the taken cell: {cell.pixel(x, y)}, not {want}")
    g.key("space")
    g.handled()
    check(g.cell_image(*taken) == cell, "Space over the taken cell changed what it shows")
    g.key(*walk(taken, free), "space")
    # The cursor's outline stays on the cell: the tile inside it.
    g.wait_cell(*free, lambda img: img.crop(4, 4, 24, 24) == lifted_img.crop(4, 4, 24, 24),
                "the tile dropped on the free cell")
    check(g.cell_image(*taken) == taken_img, "the taken cell does not show its own tile")
    saved = g.close()
    expected = sf.copy()
    expected.put(*free, sf.tile(*lifted))
    expected.put(*lifted, None)
    check_board(saved, expected, "the board after the refused and the good drop")


# --- a folder others can write in ---------------------------------------------------------

def stamps(paths):
    """What each entry is, as far as anyone could tell it changed (the time of a device node
    is left out: anyone's write to /dev/null may touch it)."""
    out = {}
    for p in paths:
        try:
            st = os.lstat(p)
        except FileNotFoundError:
            out[p] = None
            continue
        device = stat.S_ISCHR(st.st_mode)
        out[p] = (stat.S_IFMT(st.st_mode), st.st_ino, st.st_size,
                  None if device else st.st_mtime_ns, st.st_rdev)
    return out


def outside_entries(outside):
    paths = ["/dev/null", "/dev/zero"]
    for root, dirs, files in os.walk(outside):
        paths += [os.path.join(root, n) for n in dirs + files]
    return stamps(sorted(paths))


def sparse_file(path, size):
    with open(path, "wb") as f:
        f.truncate(size)


def fifo(path):
    os.mkfifo(path)


STATISTICS = os.path.join("tesselka", "statistics")
SETTINGS = os.path.join("tesselka", "tesselka.ini")

# Each row plants things under the game's names and says which names beside the state file
# it expects after closing. Paths: "S" the state file, "C" the configuration folder, "O" a
# folder standing for the rest of the player's disk, with its "secret" file and "fifo".
HOSTILE_ROWS = [
    ("a damaged state file and a damaged-copy link to the player's file",
     [("garbage", "S"), ("link O/secret", "S.damaged")], ["Tesselka.dat.damaged",
                                                         "Tesselka.dat.damaged-2"]),
    ("the state file a FIFO", [("fifo", "S")], ["Tesselka.dat.damaged"]),
    ("the state file a link to /dev/zero", [("link /dev/zero", "S")], ["Tesselka.dat.damaged"]),
    ("the state file a link to a FIFO", [("link O/fifo", "S")], ["Tesselka.dat.damaged"]),
    ("the state file 50 MB", [("50 MB", "S")], ["Tesselka.dat.damaged"]),
    ("40 temporaries linked to the player's file",
     [("link O/secret", f"S.tmp-{pid}-{i}") for pid in (100, 4242) for i in range(20)],
     [f"Tesselka.dat.tmp-{pid}-{i}" for pid in (100, 4242) for i in range(20)]),
    ("the record a FIFO", [("fifo", "C/" + STATISTICS)], []),
    ("the record a link to /dev/zero", [("link /dev/zero", "C/" + STATISTICS)], []),
    ("a damaged record and a damaged-copy link to the player's file",
     [("garbage", "C/" + STATISTICS), ("link O/secret", "C/" + STATISTICS + ".damaged")], []),
    ("the settings a FIFO", [("fifo", "C/" + SETTINGS)], []),
    ("the settings a link to /dev/zero", [("link /dev/zero", "C/" + SETTINGS)], []),
    ("the settings 50 MB", [("50 MB", "C/" + SETTINGS)], []),
    ("the settings' lock a folder", [("folder", "C/" + SETTINGS + ".lock")], []),
]


def plant(what, where):
    os.makedirs(os.path.dirname(where), exist_ok=True)
    if what == "garbage":
        with open(where, "wb") as f:
            f.write(b"\x01garbage\r\n")
    elif what == "fifo":
        fifo(where)
    elif what == "50 MB":
        sparse_file(where, 50 << 20)
    elif what == "folder":
        os.makedirs(where)
    elif what.startswith("link "):
        os.symlink(what[len("link "):], where)
    else:
        raise ValueError(what)


@case
def hostile_folder(run):
    """Links, FIFOs, devices and huge files planted under the game's names: each start shows
    its window within two seconds, F6 and a drag work, closing saves a whole game, and no
    file outside the game's own folders changes."""
    outside = os.path.join(run.folder, "outside")
    os.makedirs(outside)
    with open(os.path.join(outside, "secret"), "wb") as f:
        f.write(b"the player's own file\n")
    fifo(os.path.join(outside, "fifo"))
    config = run.x.env["XDG_CONFIG_HOME"]
    for n, (name, plants, expected) in enumerate(HOSTILE_ROWS):
        shutil.rmtree(config, ignore_errors=True)
        g = run.game(f"row{n}")

        def place(p):
            p = p.replace("O/", outside + "/", 1).replace("C/", config + "/", 1)
            return g.state_path + p[1:] if p.startswith("S") else p

        for what, where in plants:
            plant(what.replace("O/", outside + "/"), place(where))
        before = outside_entries(outside)
        started = time.monotonic()
        g.start()
        took = time.monotonic() - started
        check(took < 2.0, f"{name}: the window took {took:.1f} s")
        board = g.board_image()
        source = tile_cells_on_screen(board, g.cell_size)[0]
        picture = g.cell_image(*source, board)
        g.drag(source, (5, 5), RIGHT)
        g.wait_cell(5, 5, lambda img: img == picture, f"{name}: the tile dragged into the area")
        g.key("F6")
        wait_for(lambda: g.cell_image(5, 5) != picture, f"{name}: the symbols after F6")
        saved = g.close(planted=expected)
        check(not saved.puzzle_problems(), f"{name}: the saved game is not whole")
        check(saved.tile(5, 5) and not saved.tile(*source),
              f"{name}: the dragged tile is not saved where it went")
        check(stat.S_ISREG(os.lstat(g.state_path).st_mode) or
              os.path.islink(g.state_path) and "tmp" in name,
              f"{name}: the state file is no regular file")
        beside = sorted(f for f in os.listdir(g.folder) if f.startswith("Tesselka.dat."))
        check(beside == sorted(expected), f"{name}: {beside} beside the state file")
        after = outside_entries(outside)
        changed = [p for p in before if before[p] != after.get(p)]
        check(not changed, f"{name}: files outside the game's folders changed: {changed}")


def one_tile_left(sf):
    """The solved board with one area tile moved out to a margin cell with free cells all
    round, so that one drag with the right button solves it; the tile's cell and where it is."""
    board = sf.solved_board()
    free = [(x, y) for y in range(1, SIZE - 1) for x in range(1, SIZE - 1)
            if not sf.in_area(x, y) and all(not sf.in_area(x + dx, y + dy)
                                            for dx in (-1, 0, 1) for dy in (-1, 0, 1))]
    home = sf.area_cells()[0]
    board.put(*free[0], board.tile(*home))
    board.put(*home, None)
    return board, home, free[0]


@case
def two_games_share_the_record(run):
    """Two games in two folders sharing one configuration folder each solve a puzzle; whichever
    closes first, the record counts both."""
    config = run.x.env["XDG_CONFIG_HOME"]
    for order in ("first closes first", "second closes first"):
        files = [run.first_save(f"make-{order[:5]}-{i}") for i in range(2)]
        shutil.rmtree(os.path.join(config, "tesselka"), ignore_errors=True)
        games = []
        # Without a window manager the second window covers the first: each is played
        # before the next one starts, and both are running when they close.
        emptied = None  # the cell the last game took its tile from, as it shows now
        for i, sf in enumerate(files):
            board, home, away = one_tile_left(sf)
            g = run.game(f"{order[:5]}-{i}").start(board)
            # Until the new window has drawn itself, the one under it shows through: its cell
            # is already empty, and the drag would seem to change nothing.
            picture = g.wait_cell(*away, lambda img: (emptied is None or img != emptied) and img,
                                  f"{order}: the tile to take in game {i}")
            g.drag(away, home, RIGHT)
            emptied = g.wait_cell(*away, lambda img: img != picture and img,
                                  f"{order}: the last tile lifted")
            games.append(g)
        closing = games if order == "first closes first" else games[::-1]
        for g in closing:
            saved = g.close()
            check(saved.result == 2, f"{order}: result {saved.result} saved")
        lines = statistics_lines(run)
        setting = [w for w in lines if w[:3] == ["setting", "5", "11"]]
        check(len(setting) == 1, f"{order}: no single record for level 5, pieces 2B: {lines}")
        check(setting[0][3:6] == ["2", "2", "2"],
              f"{order}: started, solved, as generated: {setting[0][3:6]}, not 2, 2, 2")
        puzzles = [w for w in lines if w[0] == "puzzle"]
        check(len(puzzles) == 2, f"{order}: {len(puzzles)} puzzles in the record")


@case
def record_kept_while_playing(run):
    """The record of games is written as the player plays: after drops and a kill -9, the
    puzzle in play has its drops in the record, so the next best is not made too good."""
    g = run.game()
    g.start()
    drops = 0
    for _ in range(3):
        board = g.board_image()
        tiles = tile_cells_on_screen(board, 32)
        free = [(x, y) for y in range(SIZE) for x in range(SIZE) if (x, y) not in tiles]
        src = tiles[0]
        dst = next(c for c in free if abs(c[0] - src[0]) + abs(c[1] - src[1]) > 3)
        picture = g.cell_image(*src)
        g.drag(src, dst, RIGHT)
        g.wait_cell(*src, lambda img: img != picture, "the tile carried away")
        drops += 1
    # Until the record's write, which runs beside play, has the drops.
    settle(lambda: [w for w in statistics_lines_or_none(run) if w[0] == "puzzle"
                    and int(w[5]) >= drops])
    g.proc.kill()
    g.proc.wait()
    puzzles = [w for w in statistics_lines(run) if w[0] == "puzzle"]
    check(len(puzzles) == 1, f"{len(puzzles)} puzzles in the record, not 1")
    check(int(puzzles[0][5]) >= drops,
          f"the record keeps {puzzles[0][5]} drops after kill -9, not {drops}")

# An ordinary user for the cases that need permissions to count: as root they count for nothing.
ORDINARY_ID = 65534


def as_ordinary_user():
    """The command prefix that runs a program as an ordinary user, none when we are one."""
    if os.geteuid() != 0:
        return []
    need_tools("setpriv")
    return ["setpriv", f"--reuid={ORDINARY_ID}", f"--regid={ORDINARY_ID}", "--clear-groups",
            "--"]


def ordinary_folder(path, mode=0o755):
    os.makedirs(path, exist_ok=True)
    if os.geteuid() == 0:
        os.chown(path, ORDINARY_ID, ORDINARY_ID)
    os.chmod(path, mode)
    return path


UNWRITABLE_RECORD_ROWS = [
    # name, what the environment sets (relative to the row's folder), what it unsets,
    # folders made read-only (relative again), whether a drop comes first (and its note)
    ("the record's folder read-only", {"XDG_CONFIG_HOME": "config"}, [], ["config/tesselka"],
     False),
    ("HOME read-only", {"HOME": "home"}, ["XDG_CONFIG_HOME"], ["home"], False),
    ("HOME missing", {"HOME": "missing"}, ["XDG_CONFIG_HOME"], ["."], False),
    ("HOME unset", {}, ["HOME", "XDG_CONFIG_HOME"], ["."], False),
    ("the record's folder read-only, its note shown after a drop",
     {"XDG_CONFIG_HOME": "config"}, [], ["config/tesselka"], True),
]


@case
def unwritable_record_at_close(run):
    """With the record of games unwritable (its folder read-only; HOME read-only, missing or
    unset), as an ordinary user, Esc without a drop closes the game, and the process ends within
    a second with status 0, the folder's lock gone: nothing is left on screen to say that the
    record is tried again after each move."""
    base = tempfile.mkdtemp(prefix="tesselka-unwritable-")  # in /tmp, which anyone may enter
    os.chmod(base, 0o755)
    try:
        for n, (name, sets, unsets, read_only, drop) in enumerate(UNWRITABLE_RECORD_ROWS):
            row = ordinary_folder(os.path.join(base, f"row{n}"))
            for sub in ("game", "data", "home", "config", "config/tesselka"):
                ordinary_folder(os.path.join(row, sub))
            ordinary_folder(os.path.join(row, "runtime"), 0o700)
            env = {k: os.path.join(row, v) for k, v in sets.items()}
            env.update(XDG_DATA_HOME=os.path.join(row, "data"),
                       XDG_RUNTIME_DIR=os.path.join(row, "runtime"))
            for folder in read_only:
                os.chmod(os.path.join(row, folder), 0o555)
            unset = [w for k in unsets for w in ("-u", k)]
            g = Game(run.x, run.binary, os.path.join(row, "game"), name.replace(" ", "-"),
                     {"command": ["env", *unset, *as_ordinary_user(), run.binary], "env": env,
                      "logs": base})
            g.start()
            if drop:
                board = g.board_image()
                src = tile_cells_on_screen(board, g.cell_size)[0]
                picture = g.cell_image(*src, board)
                g.drag(src, (5, 5), RIGHT)
                g.wait_cell(5, 5, lambda img: img == picture, f"{name}: the tile dropped")
                wait_for(lambda: len(run.x.windows_of(g.proc.pid)) > 1 or None,
                         f"{name}: the note that the record cannot be saved")
            g.key("Escape")
            pressed = time.monotonic()
            try:
                code = g.proc.wait(timeout=WAIT)
            except subprocess.TimeoutExpired:
                g.proc.kill()
                g.proc.wait()
                raise Failure(f"{name}: the game did not end after Esc:\n{g.log()}") from None
            took = time.monotonic() - pressed
            check(code == 0, f"{name}: the game ended with status {code}:\n{g.log()}")
            check(took < 1.0, f"{name}: the game took {took:.1f} s to end after Esc")
            check(not os.path.exists(os.path.join(g.folder, LOCK_FILE)),
                  f"{name}: the lock was left behind")
    finally:
        for root, dirs, _ in os.walk(base):
            for d in dirs:
                os.chmod(os.path.join(root, d), 0o755)
        shutil.rmtree(base, ignore_errors=True)


def record_row(run, level, piece):
    """The line of `tesselka --statistics` for one setting, split at its tabs; None when the
    record has none for it."""
    out = subprocess.run([run.binary, "--statistics"], env=run.x.env, capture_output=True,
                         text=True, timeout=WAIT)
    check(out.returncode == 0, f"--statistics ended with {out.returncode}: {out.stderr}")
    rows = [line.split("\t") for line in out.stdout.splitlines()[1:]]
    return next((r for r in rows if r[:2] == [str(level), piece]), None)


@case
def record_lock_held_elsewhere(run):
    """With the record's lock held elsewhere (`flock -x statistics.lock sleep 300`), three
    games in three folders that each solve a puzzle, start a new one and close at the same
    moment keep every count (6 started, 3 solved, 3 as generated), and none of them takes a
    second to close."""
    need_tools("flock")
    config = run.x.env["XDG_CONFIG_HOME"]
    files = [run.first_save(f"make-{i}") for i in range(3)]
    record = os.path.join(config, "tesselka")
    shutil.rmtree(record, ignore_errors=True)
    os.makedirs(record)
    lock = os.path.join(record, "statistics.lock")
    # A group of its own: the sleep holds the lock (and our output) after flock itself is gone.
    holder = subprocess.Popen(["flock", "-x", lock, "sleep", "300"], stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              start_new_session=True)
    try:
        wait_for(lambda: subprocess.run(["flock", "-n", lock, "true"]).returncode == 1,
                 "the lock to be held elsewhere")
        games = []
        for i, sf in enumerate(files):
            board, home, away = one_tile_left(sf)
            # Side by side, in twips, so that no window covers another's board.
            board.numbers["left"], board.numbers["top"] = [(0, 0), (9600, 0), (4800, 6600)][i]
            g = run.game(f"held-{i}").start(board)
            picture = g.cell_image(*away)
            g.drag(away, home, RIGHT)
            g.wait_cell(*away, lambda img: img != picture, f"game {i}: the last tile lifted")
            wait_for(lambda: g.saved().numbers["result"] == 2 or None, f"game {i}: the solve saved")
            solved = g.board_image()
            g.key("Return")
            wait_for(lambda: g.board_image() != solved or None, f"game {i}: a new puzzle")
            games.append(g)
        closed = time.monotonic()
        for g in games:
            g.proc.send_signal(signal.SIGTERM)
        for i, g in enumerate(games):
            try:
                code = g.proc.wait(timeout=WAIT)
            except subprocess.TimeoutExpired:
                raise Failure(f"game {i} did not end") from None
            check(code == 0, f"game {i} ended with status {code}:\n{g.log()}")
        took = time.monotonic() - closed
        check(took < 1.0, f"the three closes took {took:.1f} s")
    finally:
        os.killpg(holder.pid, signal.SIGKILL)
        holder.wait()
    row = record_row(run, 5, "2B")
    check(row is not None and row[2:5] == ["6", "3", "3"],
          f"the record keeps {row} for level 5, pieces 2B: not 6 started, 3 solved, 3 as "
          "generated")


@case
def no_invented_solve(run):
    """A result line edited to 2 on a board that is not solved: the game shows the file's
    banner, and the record counts no solve, no best; the puzzle stays started once."""
    sf = run.first_save()  # the record knows the puzzle now, as started
    edited = sf.copy()
    edited.numbers["result"] = 2
    g = run.game("first").start(edited)
    g.close()
    settings = [w for w in statistics_lines(run) if w[:3] == ["setting", "5", "11"]]
    check(len(settings) == 1, f"the record holds {settings} for level 5, pieces 2B")
    started, solved, generated, best = settings[0][3:7]
    check((started, solved, generated, best) == ("1", "0", "0", "-"),
          f"the record counts {started} started, {solved} solved, {generated} as generated, "
          f"best {best}: not 1, 0, 0, -")


def changed_board(g, before, what):
    """Waits until the board differs from `before` and has settled (the same on two looks a
    moment apart, so that a frame caught while the drop is still being drawn is not taken for
    its end); the board then."""
    last = [None]

    def changed():
        b = g.board_image()
        settled = b != before and last[0] is not None and b == last[0]
        last[0] = b
        return b if settled else None
    return wait_for(changed, what)


def board_is(g, expected, what):
    wait_for(lambda: g.board_image() == expected, what)


def settled_board(g, unchanged, what):
    """After a key that must change nothing: still `unchanged` once the game has taken it."""
    g.handled()
    check(g.board_image() == unchanged, what)


@case
def restart_key(run):
    """Ctrl+R puts every tile back where the puzzle began, as one step: Ctrl+Z gives the board
    as it was played, Ctrl+Y the start again, and the file keeps the puzzle as it began."""
    sf = run.first_save()
    first, _ = sf.area
    g = run.game("first").start()  # the same folder: the puzzle's seed file is read too
    start = g.board_image()
    src = next((x, y) for y in range(SIZE) for x in range(SIZE)
               if sf.tile(x, y) and not sf.in_area(x, y))
    g.drag(src, (first, first), RIGHT)
    played = changed_board(g, start, "the drop into the play area")
    run.keep("played", played)
    g.key("ctrl+r")
    board_is(g, start, "the board as the puzzle began after Ctrl+R")
    g.key("ctrl+z")
    board_is(g, played, "the played board back after Ctrl+Z")
    g.key("ctrl+y")
    board_is(g, start, "the start again after Ctrl+Y")
    check_board(g.close(), sf, "the file after Ctrl+R")


CODE_ALPHABET = set("23456789ABCDEFGHJKMNPQRSTUVWXYZ")


def clipboard(run):
    r = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=run.x.env,
                       capture_output=True, text=True, timeout=WAIT)
    return r.stdout if r.returncode == 0 else ""


def set_clipboard(run, text):
    # xclip stays behind to serve the text until another client takes the clipboard or the
    # X server ends with the case.
    subprocess.run(["xclip", "-selection", "clipboard"], env=run.x.env, input=text, text=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=WAIT)


@case
def puzzle_codes(run):
    """Ctrl+C puts the code of the puzzle in play on the clipboard. Given to --puzzle in another
    folder it starts the same board, and that folder's saved game is one Ctrl+Z away; Ctrl+V of
    it (spaces around it) plays the same board too. Text that is no code changes nothing on
    Ctrl+V and ends --puzzle with status 2 and a message before any window."""
    need_tools("xclip")
    sf = run.first_save()
    a = run.game("first").start()
    a.key("ctrl+c")
    code = wait_for(lambda: clipboard(run).strip() or None, "the code on the clipboard")
    check(len(code) == 16 and set(code) <= CODE_ALPHABET, f"the code {code!r}")
    board = a.board_image()
    run.keep("coded", board)
    check_board(a.close(), sf, "Ctrl+C changed the board")

    other = run.first_save("other")
    b = run.game("other", launch={"command": [run.binary, "--puzzle", code]}).start()
    board_is(b, board, "the code's board after --puzzle")
    b.key("ctrl+z")
    changed_board(b, board, "the saved game after Ctrl+Z")
    check_board(b.close(), other, "the saved game one Ctrl+Z away")

    c = run.game("pasted").start()
    fresh = c.board_image()
    check(fresh != board, "a fresh puzzle looks like the coded one")
    for text in ("not a code\n", "", code[:-1] + ("2" if code[-1] != "2" else "3")):
        set_clipboard(run, text)
        c.key("ctrl+v")
        settled_board(c, fresh, f"Ctrl+V of {text!r} changed the board")
        titled = run.x.find_windows("^Tesselka$", pid=c.proc.pid)
        check(titled == [c.window], f"Ctrl+V of {text!r} opened a window titled Tesselka")
    set_clipboard(run, f"  {code.lower()}\n")
    c.key("ctrl+v")
    board_is(c, board, "the code's board after Ctrl+V")
    check_board(c.close(), sf, "the file after Ctrl+V")

    empty = os.path.join(run.folder, "bad")
    os.makedirs(empty)
    for bad in ("hello", code[1:] + code[0]):
        r = subprocess.run([run.binary, "--puzzle", bad, "--folder", empty], env=run.x.env,
                           capture_output=True, text=True, timeout=30)
        check(r.returncode == 2, f"--puzzle {bad}: status {r.returncode}: {r.stderr!r}")
        check(r.stderr.startswith("tesselka: ") and bad in r.stderr,
              f"--puzzle {bad}: the message {r.stderr!r}")
        check(os.listdir(empty) == [], f"--puzzle {bad} left {os.listdir(empty)}")


# --- files the game writes ----------------------------------------------------------------

@case
def planted_seed_link(run):
    """A link planted under the seed file's name is never written through, whether the game
    has a seed to save (a fresh puzzle) or none (a file whose seed it does not know): the
    file the link names keeps its text, the link stays a link, and the game saves as ever."""
    sf = run.first_save()
    victim = os.path.join(run.folder, "victim.txt")
    for name, state in (("fresh", None), ("saved", sf)):
        g = run.game(name)
        with open(victim, "w") as f:
            f.write("precious")
        seed = os.path.join(g.folder, "Tesselka.seed")
        os.symlink(victim, seed)
        g.start(state)
        saved = g.close()
        if state is not None:
            check_board(saved, sf, "the board saved beside a planted link")
        with open(victim) as f:
            text = f.read()
        check(text == "precious", f"{name}: the link's target now holds {text!r}")
        check(os.path.islink(seed), f"{name}: the planted link was replaced")


@case
def largest_file_read_back(run):
    """The largest file the game reads, LF-ended with unpadded numbers and a long line 9, is
    written back as a file the next start reads too: the game is never moved aside."""
    sf = run.first_save()
    lines = sf.to_bytes().split(b"\r\n")[:-1]
    lines = [line.strip() if n < 8 else line for n, line in enumerate(lines)]
    size = len(b"\n".join(lines))
    lines[8] += b"S" * (1048576 - size)
    data = b"\n".join(lines)
    check(len(data) == 1048576, f"{len(data)} bytes")
    g = run.game().start(data)
    saved = g.close()
    check_board(saved, sf, "the board read from the largest file")
    check(saved.mouse.startswith(sf.mouse), f"line 9 saved as {saved.mouse[:40]!r}")
    size = os.path.getsize(g.state_path)
    check(size <= 1048576, f"the game wrote {size} bytes, more than it reads")
    g.start()
    again = g.close()
    damaged = [f for f in os.listdir(g.folder) if f.startswith("Tesselka.dat.damaged")]
    check(not damaged, f"the game it wrote was moved aside as {damaged}")
    check_board(again, sf, "the board at the next start")


@case
def line_breaks_inside_lines(run):
    """A CR inside line 9 or at the end of a solution line is never written back: what the
    game writes is 73 lines, each ended by one CR LF."""
    sf = run.first_save()
    lines = sf.to_bytes().split(b"\r\n")
    lines[8] = b"SJCA\rSSCA"
    lines[72] = lines[72][:15] + b"\r"
    g = run.game().start(b"\r\n".join(lines))
    saved = g.close()  # read as strictly as the game writes: BadFile on any stray CR
    check(saved.mouse == "SJCA?SSCA", f"line 9 saved as {saved.mouse!r}")
    check(saved.sol_links[15][15] == ord("?") - 65,
          f"the solution line's CR saved as {saved.sol_links[15][15] + 65}")


# --- the window at start ---------------------------------------------------------------------

def outer_rect(x, window, wm):
    """The window with its frame, (left, top, right, bottom) on the screen."""
    cx, cy, cw, ch = client_rect(x, window)
    left, right, top, bottom = frame_extents(x, window) if wm else (0, 0, 0, 0)
    return cx - left, cy - top, cx + cw + right, cy + ch + bottom


@case
def whole_window_on_screen(run):
    """A window saved partly off the screen opens wholly on it, moved only as far as it must
    be, with and without a window manager; one that fits opens where it was saved."""
    need_tools("xwininfo", "xprop")
    sf = run.first_save()
    twips = 15
    rows = [  # saved left and top in pixels, cell size
        ((120, 80), 32),
        ((1280 - 300, 100), 32),
        ((100, 700), 32),
        ((-60, 200), 32),
        ((200, 400), 48),
    ]

    def play(how):
        wm = how != "no window manager"
        for n, ((left, top), cell) in enumerate(rows):
            what = f"{how}: saved at {left}, {top}, cell size {cell}"
            placed = sf.copy()
            placed.numbers.update(left=left * twips, top=top * twips, cell_size=cell)
            g = run.game(f"{how.replace(' ', '-')}-{n}")
            try:
                g.start(placed)  # waits for both far corners of the board on the screen
            except Failure as e:
                raise Failure(f"{what}: the board never showed whole: {e}") from None
            w, h = window_size_for(cell)

            def settled():
                r = outer_rect(g.x, g.window, wm)
                return r if r[2] - r[0] >= w and r[3] - r[1] >= h else None

            time.sleep(0.7)  # past the placement that waits for a window manager's frame
            left_, top_, right, bottom = wait_for(settled, f"{what}: the window's size")
            check(0 <= left_ and 0 <= top_ and right <= 1280 and bottom <= 1024,
                  f"{what}: the window at {left_}, {top_} to {right}, {bottom}")
            saved = g.close()
            check(saved.cell_size == cell, f"{what}: cell size {saved.cell_size} saved")
            fits_x = 0 <= left and left + (right - left_) <= 1280
            fits_y = 0 <= top and top + (bottom - top_) <= 1024
            # Only as far as it must: an edge it was within keeps its place, one it was past
            # is met exactly.
            if fits_x:
                check(saved.left == left * twips, f"{what}: left moved to {saved.left // twips}")
            else:
                check(left_ == 0 or right == 1280, f"{what}: moved further than the edge")
            if fits_y:
                check(saved.top == top * twips, f"{what}: top moved to {saved.top // twips}")
            else:
                check(top_ == 0 or bottom == 1024, f"{what}: moved further than the edge")
            check_board(saved, placed, f"{what}: the board")

    with_and_without_wm(run, play)


@case
def whole_window_at_scale_two(run):
    """At a scale of 2 the 1280 x 1024 screen is 640 x 512. A window saved with its bottom past
    it opens wholly on it, its left kept; a board too tall for it opens at the largest cell
    size that fits (28: 500 pixels high), wholly on the screen as well."""
    sf = run.first_save()
    for cell in (28, 32):
        placed = sf.copy()
        placed.numbers.update(left=20 * 15, top=100 * 15, cell_size=cell)
        g = run.game(f"cell{cell}", launch={"env": {"QT_SCALE_FACTOR": "2"}})
        g.write_state(placed)
        g._board_drawn = lambda: True  # the helpers measure cells at a scale of 1
        g.start()
        height = 2 * (window_size_for(28)[1])
        wait_for(lambda: g.geometry()[3] == height, f"cell size {cell}: a window 1000 pixels high")
        time.sleep(0.7)  # past the placement that waits for a window manager's frame
        x, y, w, h = g.geometry()
        check(0 <= x and 0 <= y and x + w <= 1280 and y + h <= 1024,
              f"cell size {cell}: the window at {x}, {y}, {w} x {h} on a 1280 x 1024 screen")
        g.key("Escape")
        code = g.proc.wait(timeout=WAIT)
        check(code == 0, f"the game exited with {code}")
        saved = g.saved()
        check(saved.cell_size == 28, f"cell size {cell}: {saved.cell_size} saved")
        check(saved.left == 20 * 15, f"cell size {cell}: left {saved.left} saved, though it fitted")
        check(saved.top == (512 - 500) * 15, f"cell size {cell}: top {saved.top} saved")


@case
def keys_at_once_without_wm(run):
    """Without a window manager the window takes the keyboard focus when it shows: a key
    pressed at once, with the pointer away from the window, acts."""
    run.x.move_pointer(1279, 1023)
    g = run.game().start(run.first_save())
    run.x.xdotool("key", "Escape")  # no focus given first, as no window manager gives any
    try:
        code = g.proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        raise Failure("Esc right after start did nothing: the window has no focus") from None
    check(code == 0, f"the game exited with {code}")


# --- the first ten minutes -----------------------------------------------------------------

def note_windows(g):
    """The game's windows other than its own: the notes beside it."""
    return [w for w in g.x.windows_of(g.proc.pid) if w != g.window]


def overlaps(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def board_rect(g):
    wx, wy, _, _ = g.geometry()
    side = SIZE * g.cell_size + 2 * FRAME
    return wx + g.board_left(), wy + BOARD_TOP, side, side


def check_note_beside(g, note, what):
    place = g.x.geometry(note)
    check(not overlaps(place, g.geometry()), f"{what} at {place} over the game's window")
    focus = g.x.xdotool("getwindowfocus", check=False).stdout.strip()
    check(focus != str(note), f"{what} took the keyboard focus")


@case
def first_steps_note(run):
    """A first start shows a note beside the game (never over it, never with the focus) until
    the first key; the next start shows none."""
    g = run.game().start()
    note = wait_for(lambda: (note_windows(g) or [None])[0], "the first start's note")
    check_note_beside(g, note, "the first start's note")
    g.key("shift")
    wait_for(lambda: not note_windows(g), "the note to go at the first key")
    g.close()
    g.start()
    time.sleep(1.0)
    check(not note_windows(g), "a note at the second start")
    g.close()


@case
def solve_note(run):
    """The drop that solves the puzzle leaves a note beside the game, and the banner shows as
    it always did."""
    sf = run.first_save()  # the first start's note is behind us
    hole = sf.area_cells()[len(sf.area_cells()) // 2]
    spot = (1, 13)
    prepared = sf.solved_board()
    tile = prepared.tile(*hole)
    prepared.put(*hole, None)
    prepared.put(*spot, tile)
    g = run.game().start(prepared)
    plain = g.board_image()
    check(not note_windows(g), "a note before the solve")
    g.drag(spot, hole, LEFT)
    wait_banner_frames(run, g, plain)
    note = wait_for(lambda: (note_windows(g) or [None])[0], "the solve's note")
    check_note_beside(g, note, "the solve's note")
    check(not overlaps(g.x.geometry(note), board_rect(g)), "the solve's note over the board")
    check(g.close().result == 2, "the solve was not saved")


DAY_MIX = 0x7465737365_6C6B61  # the date's seed: the splitmix64 finaliser of day + this


def daily_seed(day_number):
    z = (day_number + DAY_MIX) & (2**64 - 1)
    z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & (2**64 - 1)
    z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & (2**64 - 1)
    return z ^ (z >> 31)


def seed_of(g):
    with open(os.path.join(g.folder, "Tesselka.seed"), encoding="ascii") as f:
        return int(f.read())


@case
def daily_puzzle(run):
    """--daily plays the date's puzzle: one puzzle in two folders on one date (a Sunday, level
    9), another the next day (a Monday, level 5), whatever the time of day; Ctrl+D plays the
    same as --daily, and the saved game stays one Ctrl+Z away."""
    # The library itself rather than Debian's faketime wrapper, which runs the game as a child
    # of its own: the window would then not be the started process's.
    library = next(iter(glob.glob("/usr/lib/*/faketime/libfaketime.so.1")), None)
    check(library, "no libfaketime (Debian's faketime package)")
    sunday, monday = "2027-01-10 23:58:00", "2027-01-11 00:01:00"
    sunday_number = 20828  # days since 1970-01-01

    def at(when, name, *args):
        return run.game(name, launch={"command": [run.binary, *args],
                                      "env": {"LD_PRELOAD": library, "FAKETIME": "@" + when}})

    first = at(sunday, "one", "--daily").start()
    one = first.close()
    other = at("2027-01-10 00:05:00", "two", "--daily").start()
    two = other.close()
    check((one.sol_color, one.sol_links) == (two.sol_color, two.sol_links),
          "two folders on one date got different puzzles")
    check(one.level == 9, f"level {one.level} on a Sunday")
    check(seed_of(first) == seed_of(other) == daily_seed(sunday_number),
          f"the seeds {seed_of(first)}, {seed_of(other)} are not the date's")
    nxt = at(monday, "next", "--daily").start()
    three = nxt.close()
    check(three.level == 5, f"level {three.level} on a Monday")
    check(three.sol_color != one.sol_color, "the next day's puzzle is the same")
    check(seed_of(nxt) == daily_seed(sunday_number + 1), "the next day's seed")

    keyed = at(sunday, "keyed").start()
    before = keyed.board_image()
    keyed.key("ctrl+d")
    changed_board(keyed, before, "the board after Ctrl+D")
    by_key = keyed.close()
    check((by_key.sol_color, by_key.sol_links) == (one.sol_color, one.sol_links),
          "Ctrl+D played another puzzle than --daily")
    check_board(by_key, one, "the board after Ctrl+D")

    saved = run.first_save("undo")
    back = at(sunday, "undo", "--daily").start()
    daily_board = back.board_image()
    back.key("ctrl+z")
    changed_board(back, daily_board, "the board after Ctrl+Z")
    check_board(back.close(), saved, "the saved game one Ctrl+Z away from --daily")


# --- running -------------------------------------------------------------------------------

def end_of_text_line(shot, n):
    """Where line n (from 0) of the dark text at the top of a window ends: its last dark
    column and its middle row."""
    dark = lambda x, y: sum(shot.pixel(x, y)) < 3 * 100
    lines, run_start = [], None
    for y in range(min(shot.height, 120)):
        inked = any(dark(x, y) for x in range(shot.width))
        if inked and run_start is None:
            run_start = y
        elif not inked and run_start is not None:
            lines.append((run_start, y))
            run_start = None
    check(len(lines) > n, f"only {len(lines)} lines of text at the top of the window")
    first, last = lines[n]
    right = max(x for y in range(first, last) for x in range(shot.width) if dark(x, y))
    return right, (first + last) // 2


@case
def codes_after_restart(run):
    """After a restart in the same folder, the statistics window (F3) shows the very code
    Ctrl+C copies: the short one, since the seed file gave the puzzle its seed back."""
    need_tools("xclip")
    g = run.game().start()
    g.close()
    g.start()
    # The statistics window first: Ctrl+C's note would stand beside the game where that
    # window opens.
    g.key("F3")

    def statistics_window():
        g._check_running()
        w = g.x.find_windows(STATISTICS_TITLE, pid=g.proc.pid)
        return w[0] if w else None

    def second_line(window):
        shot = g.x.screenshot(window)
        try:
            return shot, end_of_text_line(shot, 1)
        except Failure:
            return None

    window = wait_for(statistics_window, "the statistics window after F3")
    shot, (x, y) = wait_for(lambda: second_line(window), "the statistics window's text")
    run.keep("statistics", shot)
    set_clipboard(run, "-")
    # The code is the end of the window's second line of text: a double click there selects
    # it whole, as a player would before copying it.
    left, top, _, _ = g.x.geometry(window)
    g.x.click(left + x - 2, top + y, LEFT, repeat=2)
    g.x.xdotool("key", "--delay", 30, "ctrl+c")
    shown = wait_for(lambda: (lambda t: t if t not in ("", "-") else None)(clipboard(run)),
                     "the statistics window's code on the clipboard")
    g.x.key(window, "Escape")
    wait_for(lambda: not statistics_window(), "the statistics window to close")

    set_clipboard(run, "-")
    g.key("ctrl+c")
    copied = wait_for(lambda: (lambda t: t if t not in ("", "-") else None)(clipboard(run)),
                      "Ctrl+C's code on the clipboard")
    check(len(copied) == 16, f"Ctrl+C copied {copied!r}, not a short code, after the restart")
    check(shown == copied, f"the statistics window shows {shown!r} where Ctrl+C copies "
                           f"{copied!r}")
    g.close()


def keep_evidence(folder, evidence, keep):
    shutil.rmtree(keep, ignore_errors=True)
    shutil.copytree(folder, keep)
    for label, image in evidence.items():
        image.save_png(os.path.join(keep, label + ".png"))


def run_case(name, binary):
    folder = tempfile.mkdtemp(prefix=f"tesselka-e2e-{name}-")
    evidence = {}
    games = []
    started = time.monotonic()
    try:
        with XServer() as x:
            run = Run(x, binary, folder, evidence)
            original = run.game

            def tracked(*a, **k):
                g = original(*a, **k)
                games.append(g)
                return g

            run.game = tracked
            try:
                CASES[name](run)
            finally:
                for g in games:
                    g.kill()
        print(f"PASS {name} ({time.monotonic() - started:.1f} s)", flush=True)
        if os.environ.get("TESSELKA_E2E_KEEP"):
            keep_evidence(folder, evidence, os.path.join(os.environ["TESSELKA_E2E_KEEP"], name))
        return True
    except Exception:
        print(f"FAIL {name} ({time.monotonic() - started:.1f} s)", flush=True)
        traceback.print_exc(file=sys.stdout)
        keep = os.path.join(os.path.dirname(binary), "e2e-failures", name)
        keep_evidence(folder, evidence, keep)
        for g in games:
            log = g.log().strip()
            if log:
                print(f"--- {g.name} log:\n{log}")
        print(f"evidence kept in {keep}")
        return False
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--game", help="the tesselka binary")
    ap.add_argument("--list", action="store_true", help="print the case names")
    ap.add_argument("cases", nargs="*")
    args = ap.parse_args()
    if args.list:
        print("\n".join(CASES))
        return 0
    if not args.game:
        ap.error("--game is required")
    unknown = [c for c in args.cases if c not in CASES]
    if unknown:
        ap.error("unknown cases: " + ", ".join(unknown))
    binary = os.path.abspath(args.game)
    results = [run_case(name, binary) for name in args.cases or CASES]
    print(f"{results.count(True)} passed, {results.count(False)} failed")
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
