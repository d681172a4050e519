# Shared by the scripts: installing what is missing and building.
# shellcheck shell=bash

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TESSELKA_BUILD:-$ROOT/build}"

# Debian packages the game needs to build and run.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev fonts-ipafont-gothic)

# What the tests use beyond that: an X server and its tools for the end-to-end run, and the
# validators of the desktop entry and the AppStream metainfo.
TEST_PACKAGES=(xvfb xdotool x11-apps python3 desktop-file-utils appstream)

# What scripts/package needs beyond the build: dpkg-shlibdeps (and file) for the package's
# dependencies, lintian to check it.
PACKAGE_PACKAGES=(dpkg-dev file lintian)

missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
  done
}

# Installs the named packages that are not installed yet, through sudo when not root.
ensure_packages() {
  local missing
  missing=$(missing_packages "$@")
  [ -z "$missing" ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: $missing"
  # shellcheck disable=SC2086
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# Configures once, then builds incrementally.
build() {
  local dir="$1"
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
  fi
  cmake --build "$dir" --parallel "$(nproc)"
}
