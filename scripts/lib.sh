# SPDX-License-Identifier: MIT
# Shared by the scripts: installing what is missing and building.
# shellcheck shell=bash

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TESSELKA_BUILD:-$ROOT/build}"

# Debian packages the game needs to build and run (ccache only speeds builds up).
BUILD_PACKAGES=(g++ cmake ninja-build ccache pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev fonts-ipafont-gothic)

# What the tests use beyond that: an X server, a window manager and their tools for the
# end-to-end run (wmctrl to maximise, xwininfo and xprop to read the frame, xclip to read the
# clipboard), the validators of the desktop entry and the AppStream metainfo, the manual page's
# checkers, sway with grim for the run under a Wayland compositor, and the accessibility bus
# with pyatspi and the Orca screen reader for the screen-reader tests.
TEST_PACKAGES=(faketime xvfb xdotool xclip x11-apps x11-utils wmctrl openbox python3 desktop-file-utils
  appstream groff-base man-db sway grim qt6-wayland
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi dbus orca)

# What scripts/package needs beyond the build: dpkg-shlibdeps (and file) for the package's
# dependencies, lintian to check it.
PACKAGE_PACKAGES=(dpkg-dev file lintian)

missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
  done
}

# How long apt-get waits for another package manager (an install in another terminal, the
# system's own updates) to let go of its lock before it gives up.
APT_LOCK_SECONDS="${TESSELKA_APT_LOCK_SECONDS:-300}"

# apt-get with the given arguments, through sudo when not root. While another program holds
# the package lock it waits, up to APT_LOCK_SECONDS in all: dpkg's lock through apt's own
# timeout, and the lock of the package lists, which apt-get update does not wait for, by
# trying again every few seconds.
apt_get() {
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  local deadline=$((SECONDS + APT_LOCK_SECONDS)) err status said=0
  err="$(mktemp)"
  while :; do
    status=0
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get \
      -o DPkg::Lock::Timeout="$((deadline > SECONDS ? deadline - SECONDS : 0))" "$@" \
      2>"$err" || status=$?
    if [ "$status" -ne 0 ] && [ "$SECONDS" -lt "$deadline" ] &&
      grep -qE 'Could not get lock|Unable to lock' "$err"; then
      [ "$said" = 1 ] || echo "Waiting for another package manager to let go of its lock..." >&2
      said=1
      sleep 3
      continue
    fi
    cat "$err" >&2
    rm -f "$err"
    return "$status"
  done
}

# Installs the named packages that are not installed yet.
ensure_packages() {
  local missing
  missing=$(missing_packages "$@")
  [ -z "$missing" ] && return 0
  echo "Installing: $missing"
  # shellcheck disable=SC2086
  apt_get update -qq && apt_get install -y -qq --no-install-recommends $missing
}

# The normal build is a Release build, as the package is: the tests then run the code that
# ships, and the package step's compile of the game is the same compile as the normal
# build's, which the compiler cache serves for the second of them. Compiler warnings stop the
# normal build of a test run (and so the package step's); the other builds of the checks only
# look for faults of their own.
NORMAL_BUILD_ARGS=(-DCMAKE_BUILD_TYPE=Release)
TEST_BUILD_ARGS=("${NORMAL_BUILD_ARGS[@]}" -DTESSELKA_WERROR=ON)

# A value of a configured folder's cache, empty when the folder or the entry is missing.
cached_value() {
  local dir="$1" name="$2" line
  [ -f "$dir/CMakeCache.txt" ] || return 0
  while IFS= read -r line; do
    case "$line" in
      "$name":*=*) echo "${line#*=}"; return 0 ;;
    esac
  done <"$dir/CMakeCache.txt"
}

# The project's own options with their defaults, one "NAME=ON" or "NAME=OFF" a line.
project_options() {
  sed -nE 's/^[[:space:]]*option\(([A-Za-z0-9_]+)[[:space:]]+"[^"]*"[[:space:]]+(ON|OFF)\).*/\1=\2/p' \
    "$ROOT/CMakeLists.txt"
}

# Options that change no result a step reports, only whether a build stops: a folder keeps its
# setting unless the caller asks for one.
KEPT_OPTIONS=" TESSELKA_WERROR "

# The compiler a name stands for, as a resolved path, so that c++ and the g++ it links to match.
resolve_compiler() {
  local path
  path="$(command -v "$1")" || return 1
  realpath "$path"
}

# Configures DIR with exactly the options asked for: every project option and BUILD_TESTING
# the caller leaves out is set to its default, and the build type to RelWithDebInfo, so a
# folder configured another way earlier (sanitizers on, a Debug build, tests off) is brought
# back to what is asked. Cheap when nothing changed. A folder made with another compiler
# cannot be switched in place: that stops the script with a message rather than reporting
# results from the wrong build.
configure() {
  local dir="$1"
  shift
  local type=RelWithDebInfo compiler="${CXX:-c++}" arg name
  local -A asked=()
  for arg in "$@"; do
    case "$arg" in
      -DCMAKE_BUILD_TYPE=*) type="${arg#*=}" ;;
      -DCMAKE_CXX_COMPILER=*) compiler="${arg#*=}" ;;
    esac
    if [[ "$arg" == -D*=* ]]; then
      name="${arg#-D}"
      name="${name%%=*}"
      asked["${name%%:*}"]=1
    fi
  done

  local want have
  if ! want="$(resolve_compiler "$compiler")"; then
    echo "error: the compiler $compiler asked for $dir is not installed" >&2
    return 1
  fi
  have="$(cached_value "$dir" CMAKE_CXX_COMPILER)"
  if [ -n "$have" ] && [ "$(resolve_compiler "$have" || echo "$have")" != "$want" ]; then
    echo "error: $dir was configured with the compiler $have, and this step needs $compiler" >&2
    echo "       ($want). CMake cannot switch a folder's compiler in place: remove $dir, or" >&2
    echo "       give the step another folder through its TESSELKA_*BUILD variable." >&2
    return 1
  fi

  # A folder that has its compiler is not told it again: CMake takes any other spelling of
  # the same compiler for a change, deletes the cache and starts over without the options.
  local args=()
  for arg in "$@"; do
    [ -n "$have" ] && [[ "$arg" == -DCMAKE_CXX_COMPILER=* ]] && continue
    args+=("$arg")
  done

  local defaults=() value
  while IFS='=' read -r name value; do
    [ -n "${asked[$name]:-}" ] && continue
    [[ "$KEPT_OPTIONS" == *" $name "* ]] && [ -n "$(cached_value "$dir" "$name")" ] && continue
    defaults+=("-D$name=$value")
  done < <(project_options)
  [ -n "${asked[BUILD_TESTING]:-}" ] || defaults+=(-DBUILD_TESTING=ON)
  [ -n "${asked[CMAKE_BUILD_TYPE]:-}" ] || defaults+=("-DCMAKE_BUILD_TYPE=$type")

  cmake -S "$ROOT" -B "$dir" -G Ninja "${defaults[@]}" "${args[@]}" || return 1

  # What the cache says now is what the build will use.
  have="$(cached_value "$dir" CMAKE_BUILD_TYPE)"
  if [ "$have" != "$type" ]; then
    echo "error: $dir is configured for the build type '$have', not '$type'" >&2
    return 1
  fi
  have="$(cached_value "$dir" CMAKE_CXX_COMPILER)"
  if [ "$(resolve_compiler "$have" || echo "$have")" != "$want" ]; then
    echo "error: $dir is configured with the compiler $have, not $compiler ($want)" >&2
    return 1
  fi
}

# Configures (see configure), then builds incrementally.
build() {
  local dir="$1"
  configure "$@" || return 1
  cmake --build "$dir" --parallel "$(nproc)"
}
