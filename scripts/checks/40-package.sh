#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package as a player gets it: scripts/package builds it, lintian finds no error
# in it, and the game unpacked from it (dpkg-deb -x into a temporary root) starts from its
# desktop entry's command line on an X server of its own, closes on Esc and leaves a sound
# Tesselka.dat in the user's data folder, nothing in the folder it ran in. Its data and
# configuration folders are this step's own, never the tester's.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
ensure_packages "${PACKAGE_PACKAGES[@]}" xvfb xdotool python3

deb=$("$ROOT/scripts/package" "${TEST_BUILD_ARGS[@]}" | tail -n 1)
echo "package: $deb"

work=$(mktemp -d)
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "package: FAILED - $*"
  exit 1
}

# Errors fail the step; warnings and the rest are shown.
if ! lintian --fail-on error "$deb" >"$work/lintian.txt" 2>&1; then
  cat "$work/lintian.txt"
  fail "lintian reports errors"
fi
grep -v 'running with root privileges' "$work/lintian.txt" || true
echo "lintian: no errors"

unpacked="$work/root"
dpkg-deb -x "$deb" "$unpacked"
for f in usr/games/tesselka usr/share/applications/org.tesselka.Tesselka.desktop \
  usr/share/metainfo/org.tesselka.Tesselka.metainfo.xml usr/share/man/man6/tesselka.6.gz \
  usr/share/doc/tesselka/copyright; do
  [ -f "$unpacked/$f" ] || fail "the package has no /$f"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package's section is not games"

# The entry's command line, found on a PATH that leads into the unpacked root (as /usr/games
# is on Debian's PATH).
exec_line=$(sed -n 's/^Exec=//p' "$unpacked/usr/share/applications/org.tesselka.Tesselka.desktop")
read -r -a command <<<"$exec_line"
[ "${command[0]}" = tesselka ] || fail "the desktop entry runs ${command[0]}, not tesselka"

# An X server of this step's own, on a display number it picks itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  grep -q '[0-9]' "$work/display" 2>/dev/null && break
  sleep 0.1
done
grep -q '[0-9]' "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
display=":$(tr -d '[:space:]' <"$work/display")"

mkdir "$work/launcher"
(
  cd "$work/launcher"
  exec env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    XDG_RUNTIME_DIR="$work" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
    PATH="$unpacked/usr/games:$PATH" \
    "${command[@]}"
) >"$work/game.log" 2>&1 &
game=$!

window=$(DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --pid "$game" \
  --name '^Tesselka$' | head -n 1) || true
[ -n "$window" ] || fail "no game window appeared: $(cat "$work/game.log")"
DISPLAY=$display xdotool windowfocus --sync "$window" key Escape
for _ in $(seq 300); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game" 2>/dev/null; then
  kill "$game"
  fail "the game did not close on Esc"
fi
status=0
wait "$game" || status=$?
[ "$status" = 0 ] || fail "the game exited with $status: $(cat "$work/game.log")"

[ -z "$(ls -A "$work/launcher")" ] || fail "the game wrote $(ls -A "$work/launcher") in its current folder"
python3 - "$ROOT/tests/e2e" "$work/data/tesselka/Tesselka.dat" <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
from state_file import StateFile
try:
    with open(sys.argv[2], "rb") as f:
        state = StateFile.parse(f.read())
except (OSError, ValueError, AssertionError) as e:  # BadFile is an AssertionError
    sys.exit(f"package: FAILED - no sound state file in the data folder: {e}")
problems = state.puzzle_problems()
if problems:
    sys.exit("package: FAILED - the saved puzzle is broken: " + "; ".join(problems[:5]))
PY
echo "package: the unpacked game started from its desktop entry and saved a sound Tesselka.dat"
