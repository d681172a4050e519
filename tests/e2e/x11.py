# SPDX-License-Identifier: MIT
"""A private X server for one test, real pointer and key events through XTEST, and
screenshots read straight from the server, all with the Python standard library and the
command-line X tools (Xvfb, xdotool, xwd)."""

import os
import select
import shutil
import struct
import subprocess
import tempfile
import time
import zlib

# Seconds any one awaited condition may take. Generous: a loaded build machine can take
# several seconds to start a Qt program, and a wait ends as soon as its condition holds.
WAIT = float(os.environ.get("TESSELKA_E2E_WAIT", "30"))
POLL = 0.05


class Failure(AssertionError):
    pass


def wait_for(condition, what, timeout=WAIT):
    """Polls condition() until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(POLL)


def need_tools(*names):
    missing = [n for n in names if shutil.which(n) is None]
    if missing:
        raise Failure("missing programs: " + ", ".join(missing))


class XServer:
    """Xvfb on a display number the server picks itself, so that tests may run side by side.
    Without a window manager the client area of a window is the whole window."""

    def __init__(self, width=1280, height=1024):
        need_tools("Xvfb", "xdotool", "xwd")
        self._runtime = tempfile.mkdtemp(prefix="tesselka-xdg-")
        self._log = open(os.path.join(self._runtime, "xvfb.log"), "w+b")
        read_end, write_end = os.pipe()
        self._proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=self._log,
            stderr=subprocess.STDOUT)
        os.close(write_end)
        try:
            self.display = ":" + self._read_display(read_end)
        except BaseException:
            self.close()
            raise
        finally:
            os.close(read_end)
        self.env = dict(os.environ)
        for k in ("WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                  "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_FONT_DPI"):
            self.env.pop(k, None)
        # The widget tests run offscreen; the game here must talk to the X server. Its
        # configuration and data folders (settings, the record of games, --user-data's game)
        # are the test's own, so that the player's own never change what the tests see, nor
        # the tests the player's.
        self.env.update(DISPLAY=self.display, QT_QPA_PLATFORM="xcb",
                        XDG_RUNTIME_DIR=self._runtime,
                        XDG_CONFIG_HOME=os.path.join(self._runtime, "config"),
                        XDG_DATA_HOME=os.path.join(self._runtime, "data"))

    def _read_display(self, fd):
        text = b""
        deadline = time.monotonic() + WAIT
        while not text.endswith(b"\n"):
            if self._proc.poll() is not None:
                raise Failure("Xvfb stopped at start:\n" + self.log())
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failure("Xvfb did not report its display")
            ready, _, _ = select.select([fd], [], [], min(left, 0.5))
            if ready:
                chunk = os.read(fd, 64)
                if not chunk:
                    raise Failure("Xvfb closed its display pipe:\n" + self.log())
                text += chunk
        return text.decode().strip()

    def log(self):
        self._log.flush()
        self._log.seek(0)
        return self._log.read().decode(errors="replace")

    def kill_server(self):
        """Kills the server as a crash or a logout would, under whatever runs on it."""
        self._proc.kill()
        self._proc.wait()

    def close(self):
        if self._proc.poll() is None:
            self._proc.terminate()
            try:
                self._proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._proc.kill()
                self._proc.wait()
        self._log.close()
        shutil.rmtree(self._runtime, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- xdotool -------------------------------------------------------------------------

    def xdotool(self, *args, check=True):
        r = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True,
                           text=True, timeout=WAIT)
        if check and r.returncode != 0:
            raise Failure(f"xdotool {' '.join(map(str, args))} failed: {r.stderr.strip()}")
        return r

    def find_windows(self, name, pid=None):
        """Visible windows whose title matches the regular expression name."""
        args = ["search", "--all", "--onlyvisible"]
        if pid is not None:
            args += ["--pid", pid]
        r = self.xdotool(*args, "--name", name, check=False)
        return [int(w) for w in r.stdout.split()]

    def windows_of(self, pid):
        """Every visible window of a process: top levels, dialogs and popups alike."""
        r = self.xdotool("search", "--all", "--onlyvisible", "--pid", pid, "--class", ".",
                         check=False)
        return [int(w) for w in r.stdout.split()]

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen."""
        out = self.xdotool("getwindowgeometry", "--shell", window).stdout
        v = dict(line.split("=", 1) for line in out.split())
        return int(v["X"]), int(v["Y"]), int(v["WIDTH"]), int(v["HEIGHT"])

    def focus(self, window):
        # No window manager gives the focus away: the test sets it, as a click on a title
        # bar would.
        self.xdotool("windowfocus", "--sync", window)

    def key(self, window, *keys):
        self.focus(window)
        self.xdotool("key", "--delay", 30, *keys)

    def type_text(self, window, text):
        self.focus(window)
        self.xdotool("type", "--delay", 30, text)

    def move_pointer(self, x, y):
        self.xdotool("mousemove", x, y)

    def press(self, button):
        self.xdotool("mousedown", button)

    def release(self, button):
        self.xdotool("mouseup", button)

    def drag(self, start, end, button, steps=6):
        """Press at start, move in a few steps as a hand would, release at end."""
        (x0, y0), (x1, y1) = start, end
        args = ["mousemove", x0, y0, "mousedown", button]
        for i in range(1, steps + 1):
            args += ["mousemove", x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps]
        args += ["mouseup", button]
        self.xdotool(*args)

    def click(self, x, y, button=1, repeat=1):
        self.xdotool("mousemove", x, y, "click", "--repeat", repeat, "--delay", 60, button)

    # --- screenshots ---------------------------------------------------------------------

    def screenshot(self, window):
        """The window's pixels as the server holds them. Read by window rather than from
        the root: with no window manager and no compositor, Qt's message boxes show up in a
        root capture as black rectangles although the server has their pixels."""
        # xwd walks the windows beside this one for their visuals: a note or a tip of the
        # game's that goes at that moment fails the capture of a window that is still there.
        for _ in range(5):
            r = subprocess.run(["xwd", "-silent", "-id", str(window)], env=self.env,
                               capture_output=True, timeout=WAIT)
            if r.returncode == 0:
                return Image.from_xwd(r.stdout)
            gone = self.xdotool("getwindowname", window, check=False).returncode != 0
            if gone or b"BadWindow" not in r.stderr:
                break
            time.sleep(POLL)
        raise Failure("xwd failed: " + r.stderr.decode(errors="replace"))


class Image:
    """RGB pixels, three bytes each, rows from the top."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, bytes(rgb)
        assert len(self.rgb) == width * height * 3

    @staticmethod
    def from_xwd(data):
        header = struct.unpack(">25I", data[:100])
        (header_size, _version, pixmap_format, _depth, width, height, _xoffset, byte_order,
         _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual, red_mask,
         green_mask, blue_mask, _bits_rgb, _cmap_entries, ncolors) = header[:20]
        # 24 bits a pixel, packed: what xwd writes of a window that other windows of another
        # visual (a window manager's frames) stand beside.
        if pixmap_format != 2 or bits_per_pixel not in (24, 32):
            raise Failure(f"unexpected xwd image: format {pixmap_format}, {bits_per_pixel} bpp")
        if (red_mask, green_mask, blue_mask) != (0xFF0000, 0xFF00, 0xFF):
            raise Failure("unexpected xwd colour masks")
        start = header_size + ncolors * 12
        rgb = bytearray(width * height * 3)
        # Pixels are 32-bit words or 24-bit triples; LSBFirst (0) stores them blue, green,
        # red (then pad).
        step = bits_per_pixel // 8
        r_at, g_at, b_at = (2, 1, 0) if byte_order == 0 else (step - 3, step - 2, step - 1)
        for y in range(height):
            row = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
            out = y * width * 3
            rgb[out:out + width * 3:3] = row[r_at::step]
            rgb[out + 1:out + width * 3:3] = row[g_at::step]
            rgb[out + 2:out + width * 3:3] = row[b_at::step]
        return Image(width, height, rgb)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def crop(self, x, y, w, h):
        if x < 0 or y < 0 or x + w > self.width or y + h > self.height:
            raise Failure(f"crop {w}x{h}+{x}+{y} outside a {self.width}x{self.height} image")
        rows = [self.rgb[((y + r) * self.width + x) * 3:((y + r) * self.width + x + w) * 3]
                for r in range(h)]
        return Image(w, h, b"".join(rows))

    def __eq__(self, other):
        return (self.width, self.height, self.rgb) == (other.width, other.height, other.rgb)

    def __hash__(self):
        return hash((self.width, self.height, self.rgb))

    def differing_pixels(self, other):
        assert (self.width, self.height) == (other.width, other.height)
        a, b = self.rgb, other.rgb
        return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])

    def is_all(self, color):
        return self.rgb == bytes(color) * (self.width * self.height)

    def save_png(self, path):
        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
        stride = self.width * 3
        raw = b"".join(b"\0" + self.rgb[y * stride:(y + 1) * stride] for y in range(self.height))
        png = (b"\x89PNG\r\n\x1a\n" +
               chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)) +
               chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(png)
        os.replace(tmp, path)
