# SPDX-License-Identifier: MIT
"""Tesselka.dat as a player's disk holds it: reading it strictly, writing prepared copies,
and telling whether it holds a puzzle the game could have made."""

import copy
from collections import Counter

SIZE = 16
LINES = 73
NUMBER_LINES = ("type_index", "piece_index", "level_index", "left", "top", "cell_size", "groups",
                "result")
GRIDS = ("board_color", "board_links", "sol_color", "sol_links")
LEVELS = (4, 5, 6, 7, 8, 9, 10)
DEFAULT_MOUSE = "JSCA,SSCA,CSCA,CSCA"

# Link bits and the step each one points to.
RIGHT, DOWN, LEFT, UP = 1, 2, 4, 8
STEPS = {RIGHT: (1, 0), DOWN: (0, 1), LEFT: (-1, 0), UP: (0, -1)}
OPPOSITE = {RIGHT: LEFT, DOWN: UP, LEFT: RIGHT, UP: DOWN}


class BadFile(AssertionError):
    pass


def format_number(v):
    return (" " if v >= 0 else "") + str(v) + " "


class StateFile:
    def __init__(self, numbers, mouse, grids):
        self.numbers = dict(numbers)
        self.mouse = mouse
        self.grids = grids  # name -> 16 rows of 16 ints, row first

    @staticmethod
    def parse(data):
        """Every line exactly as the game writes it, or BadFile."""
        if not data.endswith(b"\r\n"):
            raise BadFile("the file does not end with CR LF")
        lines = data[:-2].split(b"\r\n")
        if len(lines) != LINES:
            raise BadFile(f"{len(lines)} CR LF lines instead of {LINES}")
        if any(b"\n" in line or b"\r" in line for line in lines):
            raise BadFile("a line ends with something other than CR LF")
        text = [line.decode("ascii") for line in lines]
        numbers = {}
        for i, name in enumerate(NUMBER_LINES):
            line = text[i]
            try:
                v = int(line)
            except ValueError:
                raise BadFile(f"line {i + 1} is not a number: {line!r}") from None
            if line != format_number(v):
                raise BadFile(f"line {i + 1} is {line!r}, not written as {format_number(v)!r}")
            numbers[name] = v
        grids = {}
        for g, name in enumerate(GRIDS):
            rows = []
            for y in range(SIZE):
                line = text[9 + g * SIZE + y]
                if len(line) != SIZE:
                    raise BadFile(f"line {10 + g * SIZE + y} has {len(line)} characters")
                rows.append([ord(c) - 65 for c in line])
            grids[name] = rows
        return StateFile(numbers, text[8], grids)

    def to_bytes(self):
        out = [format_number(self.numbers[n]) for n in NUMBER_LINES] + [self.mouse]
        for name in GRIDS:
            out += ["".join(chr(65 + v) for v in row) for row in self.grids[name]]
        return ("\r\n".join(out) + "\r\n").encode("ascii")

    def copy(self):
        return copy.deepcopy(self)

    def __getattr__(self, name):
        numbers = self.__dict__.get("numbers", {})
        if name in numbers:
            return numbers[name]
        grids = self.__dict__.get("grids", {})
        if name in grids:
            return grids[name]
        raise AttributeError(name)

    # --- the puzzle ----------------------------------------------------------------------

    @property
    def level(self):
        if not 0 <= self.level_index < len(LEVELS):
            raise BadFile(f"level index {self.level_index}")
        return LEVELS[self.level_index]

    @property
    def area(self):
        """First and last cell of the play area, the same in both directions."""
        first = (SIZE - self.level) // 2
        return first, first + self.level - 1

    def in_area(self, x, y):
        first, last = self.area
        return first <= x <= last and first <= y <= last

    def tile(self, x, y):
        """(colour, links) on the board, or None for a free cell."""
        c = self.board_color[y][x]
        return (c, self.board_links[y][x]) if c > 0 else None

    def solution_tile(self, x, y):
        return self.sol_color[y][x], self.sol_links[y][x]

    def put(self, x, y, tile):
        self.board_color[y][x], self.board_links[y][x] = tile if tile else (0, 0)

    def board_tiles(self):
        return Counter(self.tile(x, y) for y in range(SIZE) for x in range(SIZE)
                       if self.tile(x, y))

    def solution_tiles(self):
        return Counter(self.solution_tile(x, y) for y in range(SIZE) for x in range(SIZE)
                       if self.sol_color[y][x] > 0)

    def area_cells(self):
        first, last = self.area
        return [(x, y) for y in range(first, last + 1) for x in range(first, last + 1)]

    def puzzle_problems(self):
        """What keeps this from being a puzzle the game made: the solution fills exactly the
        play area, its pipes meet pipes of their own colour inside it, each colour is one
        network, and the board holds every solution tile once."""
        problems = []
        for y in range(SIZE):
            for x in range(SIZE):
                c, links = self.sol_color[y][x], self.sol_links[y][x]
                if self.in_area(x, y) != (c > 0):
                    problems.append(f"solution cell ({x},{y}) has colour {c}")
                if not self.in_area(x, y) and links:
                    problems.append(f"solution cell ({x},{y}) outside the area has links")
                if not 0 <= self.board_color[y][x] <= 18:
                    problems.append(f"board cell ({x},{y}) has colour {self.board_color[y][x]}")
                if self.board_color[y][x] <= 0 and self.board_links[y][x]:
                    problems.append(f"free board cell ({x},{y}) has links")
        for x, y in self.area_cells():
            for bit, (dx, dy) in STEPS.items():
                if not self.sol_links[y][x] & bit:
                    continue
                nx, ny = x + dx, y + dy
                if not self.in_area(nx, ny):
                    problems.append(f"solution pipe leaves the area at ({x},{y})")
                elif not self.sol_links[ny][nx] & OPPOSITE[bit]:
                    problems.append(f"solution pipe at ({x},{y}) meets no pipe")
                elif self.sol_color[ny][nx] != self.sol_color[y][x]:
                    problems.append(f"solution pipe at ({x},{y}) joins two colours")
        colours = {self.sol_color[y][x] for x, y in self.area_cells()}
        if len(colours) != self.groups:
            problems.append(f"{len(colours)} colours but GroupCount {self.groups}")
        if self.networks() != len(colours):
            problems.append(f"{self.networks()} pipe networks for {len(colours)} colours")
        if self.board_tiles() != self.solution_tiles():
            problems.append("the board's tiles are not the solution's tiles")
        return problems

    def networks(self):
        seen, count = set(), 0
        for start in self.area_cells():
            if start in seen:
                continue
            count += 1
            todo = [start]
            seen.add(start)
            while todo:
                x, y = todo.pop()
                for bit, (dx, dy) in STEPS.items():
                    n = (x + dx, y + dy)
                    if self.sol_links[y][x] & bit and self.in_area(*n) and n not in seen:
                        seen.add(n)
                        todo.append(n)
        return count

    def solved_board(self):
        """A copy whose board is the solution, as a player finishing would leave it."""
        s = self.copy()
        for y in range(SIZE):
            for x in range(SIZE):
                s.put(x, y, self.solution_tile(x, y) if self.in_area(x, y) else None)
        s.numbers["result"] = 0
        return s

    def joined_pairs(self):
        """Pairs of solution cells of one colour whose pipes meet: ((x, y), (dx, dy))."""
        pairs = []
        for x, y in self.area_cells():
            for bit in (RIGHT, DOWN):
                dx, dy = STEPS[bit]
                if (self.in_area(x + dx, y + dy) and self.sol_links[y][x] & bit and
                        self.sol_links[y + dy][x + dx] & OPPOSITE[bit]):
                    pairs.append(((x, y), (dx, dy)))
        return pairs


def pipes_between(a, ta, b, tb):
    """For tiles ta at a and tb at b side by side: (a has a pipe toward b, b toward a)."""
    bit = next(k for k, step in STEPS.items() if step == (b[0] - a[0], b[1] - a[1]))
    return bool(ta[1] & bit), bool(tb[1] & OPPOSITE[bit])
