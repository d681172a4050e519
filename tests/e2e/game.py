# SPDX-License-Identifier: MIT
"""The game as a player meets it: started in a folder of its own, its window found on the
test's X server, the board's cells turned into pointer positions and pictures, and the
state file it writes when it is closed."""

import os
import subprocess

from state_file import SIZE, StateFile
from x11 import WAIT, Failure, need_tools, wait_for

TITLE = "^Tesselka$"
STATE_FILE = "Tesselka.dat"

# The window's layout: the board surface sits below the 48-pixel tool bar strip, has a
# 2-pixel frame, and is centred when the 305-pixel tool bar is wider than it.
BOARD_TOP = 48
FRAME = 2
TOOL_BAR_WIDTH = 305
# Tool bar controls, from the tool bar's left edge: (left, top, width, height).
TYPE_LIST, PIECE_LIST, LEVEL_LIST = (8, 20, 49, 20), (64, 20, 49, 20), (120, 20, 49, 20)
START_BUTTON, END_BUTTON = (176, 8, 57, 33), (240, 8, 57, 33)
BLACK = (0, 0, 0)


def window_size_for(cell):
    """The client size the window snaps to for a cell size."""
    outer = SIZE * cell + 2 * FRAME
    return max(outer, TOOL_BAR_WIDTH), BOARD_TOP + outer


class Game:
    def __init__(self, x, binary, folder, name="game", launch=None):
        """`folder` holds the state file. By default the game is started there, by its path
        alone; `launch` starts it as a launcher would: a dict with the `command` list, the
        `cwd` to run in, `env` additions and a `logs` folder (the run's output goes there
        instead of into `folder`)."""
        self.x, self.binary, self.folder, self.name = x, binary, folder, name
        self.launch = launch or {}
        self.proc = None
        self.window = None
        self.runs = 0
        self.log_path = None

    @property
    def state_path(self):
        return os.path.join(self.folder, STATE_FILE)

    def write_state(self, content):
        data = content.to_bytes() if isinstance(content, StateFile) else content
        with open(self.state_path, "wb") as f:
            f.write(data)

    def start(self, state=None):
        """Starts the game, from `state` (a StateFile or raw bytes) when given, and waits until
        its board is on the screen."""
        if state is not None:
            self.write_state(state)
        self.runs += 1
        logs = self.launch.get("logs", self.folder)
        self.log_path = os.path.join(logs, f"{self.name}-{self.runs}.log")
        command = self.launch.get("command", [self.binary])
        env = dict(self.x.env, **self.launch.get("env", {}))
        with open(self.log_path, "wb") as log:
            self.proc = subprocess.Popen(command, cwd=self.launch.get("cwd", self.folder),
                                         env=env, stdin=subprocess.DEVNULL, stdout=log,
                                         stderr=subprocess.STDOUT)
        self.window = wait_for(self._find_window, "the game window")
        wait_for(self._board_drawn, "the board to be drawn")
        return self

    def _check_running(self):
        if self.proc.poll() is not None:
            raise Failure(f"the game exited with {self.proc.returncode}:\n{self.log()}")

    def _find_window(self):
        self._check_running()
        # The game's window is its largest of the name: a tip or a note shown at once may
        # carry the same name and comes and goes.
        sized = []
        for w in self.x.find_windows(TITLE, pid=self.proc.pid):
            try:
                _, _, width, height = self.x.geometry(w)
            except (Failure, ValueError, KeyError):
                continue  # gone in between
            sized.append((width * height, w))
        return max(sized)[1] if sized else None

    def _board_drawn(self):
        # The canvas starts black and the whole board is drawn before it is shown, so once
        # the two opposite corner cells (never in the play area) show something, it all does.
        self._check_running()
        try:
            board = self.board_image()
        except Failure:
            return False  # between a resize and its repaint
        s = self.cell_size
        return not any(board.crop(x * s, y * s, s, s).is_all(BLACK)
                       for x, y in ((0, 0), (SIZE - 1, SIZE - 1)))

    def log(self):
        if not self.log_path:
            return ""
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def kill(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()

    # --- geometry ------------------------------------------------------------------------

    def geometry(self):
        return self.x.geometry(self.window)

    @property
    def cell_size(self):
        """The cell size the window shows, from its height."""
        _, _, _, h = self.geometry()
        cell, rest = divmod(h - BOARD_TOP - 2 * FRAME, SIZE)
        if rest:
            raise Failure(f"a window {h} pixels high fits no cell size")
        return cell

    def board_left(self):
        """The board surface's left edge in the window."""
        _, _, w, _ = self.geometry()
        return (w - (SIZE * self.cell_size + 2 * FRAME)) // 2

    def cell_point(self, x, y):
        """The screen position of the centre of board cell (x, y)."""
        wx, wy, _, _ = self.geometry()
        s = self.cell_size
        return (wx + self.board_left() + FRAME + x * s + s // 2,
                wy + BOARD_TOP + FRAME + y * s + s // 2)

    def control_point(self, control):
        """The screen position of the centre of a tool bar control."""
        wx, wy, w, _ = self.geometry()
        left, top, width, height = control
        return wx + (w - TOOL_BAR_WIDTH) // 2 + left + width // 2, wy + top + height // 2

    # --- pictures ------------------------------------------------------------------------

    def screenshot(self):
        return self.x.screenshot(self.window)

    def board_image(self, shot=None):
        """The board surface's interior: cell (x, y) at (x * S, y * S)."""
        shot = shot or self.screenshot()
        s = self.cell_size
        return shot.crop(self.board_left() + FRAME, BOARD_TOP + FRAME, SIZE * s, SIZE * s)

    def cell_image(self, x, y, board=None):
        board = board or self.board_image()
        s = self.cell_size
        return board.crop(x * s, y * s, s, s)

    def wait_cell(self, x, y, condition, what):
        return wait_for(lambda: condition(self.cell_image(x, y)), what)

    # --- play ----------------------------------------------------------------------------

    def drag(self, src, dst, button):
        self.x.drag(self.cell_point(*src), self.cell_point(*dst), button)

    def key(self, *keys):
        self.x.key(self.window, *keys)

    def handled(self):
        """Returns once the game has taken every input sent to it before: the toolkit stamps
        the time of each key press it takes into its window's _NET_WM_USER_TIME, so a Shift,
        which does nothing in the game, seen stamped was taken after all of them. Done twice,
        so that what the earlier inputs queued (a repaint) has run too. Returns at once when
        the game has ended, which the caller's own checks then tell."""
        need_tools("xprop")
        for _ in range(2):
            before = self._user_time()
            self.key("shift")
            wait_for(lambda: self.proc.poll() is not None or self._user_time() != before,
                     "the game to take a key press")

    def _user_time(self):
        r = subprocess.run(["xprop", "-id", str(self.window), "_NET_WM_USER_TIME"],
                           env=self.x.env, capture_output=True, text=True, timeout=WAIT)
        return r.stdout.strip() if r.returncode == 0 else None

    def choose(self, control, steps):
        """Opens a tool bar list with a click and moves `steps` entries down in it with the
        keyboard, then Enter."""
        self.x.click(*self.control_point(control))
        wait_for(lambda: len(self.x.windows_of(self.proc.pid)) > 1, "the list to open")
        self.x.xdotool("key", "--delay", 30, *["Down"] * steps, "Return")
        wait_for(lambda: len(self.x.windows_of(self.proc.pid)) == 1, "the list to close")

    def close(self, how="Esc", planted=()):
        """Leaves as a player does, with Esc or a click on End; returns the state file the
        game wrote. `planted` names files beside the state file that the case put there or
        expects (a damaged copy under a later name), not taken for leftovers."""
        self._check_running()
        before = self._file_stamp()
        if how == "Esc":
            self.key("Escape")
        else:
            self.x.click(*self.control_point(END_BUTTON))
        try:
            code = self.proc.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            raise Failure(f"the game did not close on {how}") from None
        if code != 0:
            raise Failure(f"the game exited with {code} on {how}:\n{self.log()}")
        if self._file_stamp() == before:
            raise Failure("closing did not write " + STATE_FILE)
        # The copy kept of a file the game could not read is meant to stay.
        leftovers = [f for f in os.listdir(self.folder)
                     if f.startswith(STATE_FILE + ".") and f != STATE_FILE + ".damaged"
                     and f not in planted]
        if leftovers:
            raise Failure(f"closing left temporary files behind: {leftovers}")
        return self.saved()

    def saved(self):
        with open(self.state_path, "rb") as f:
            return StateFile.parse(f.read())

    def _file_stamp(self):
        try:
            st = os.stat(self.state_path)
            return st.st_ino, st.st_mtime_ns, st.st_size
        except FileNotFoundError:
            return None
