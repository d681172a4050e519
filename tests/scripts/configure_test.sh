#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The scripts' configure step (scripts/lib.sh): a build folder configured one way and then
# asked for another ends up exactly as asked, or the step stops and says why; it never goes on
# to build the old configuration. The folder sits under a name full of characters that mean
# something to patterns and to the shell.
set -uo pipefail
source "$(dirname "$0")/../../scripts/lib.sh"

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
DIR="$WORK/c++ [a*b]/build"
# Without the toolkit the project configures in a few seconds; the options under test are the
# same either way.
QUICK=(-DTESSELKA_WITH_QT=OFF)

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
step() {
  echo "-- $*"
}
run_configure() {
  configure "$DIR" "${QUICK[@]}" "$@" >"$WORK/out.txt" 2>&1
}
expect_cache() {
  local have
  have="$(cached_value "$DIR" "$1")"
  [ "$have" = "$2" ] || fail "$1 is '$have', not '$2'"
}

step "a Debug folder with sanitizers, asked for a Release build without tests"
run_configure -DCMAKE_BUILD_TYPE=Debug -DTESSELKA_SANITIZE=ON || fail "first configure: $(cat "$WORK/out.txt")"
expect_cache CMAKE_BUILD_TYPE Debug
expect_cache TESSELKA_SANITIZE ON
run_configure -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF || fail "second configure: $(cat "$WORK/out.txt")"
expect_cache CMAKE_BUILD_TYPE Release
expect_cache TESSELKA_SANITIZE OFF
expect_cache BUILD_TESTING OFF

step "then asked for nothing: every option back to its default"
run_configure -DTESSELKA_BENCHMARKS=OFF -DTESSELKA_FUZZ=OFF || fail "configure: $(cat "$WORK/out.txt")"
run_configure || fail "configure: $(cat "$WORK/out.txt")"
expect_cache CMAKE_BUILD_TYPE RelWithDebInfo
expect_cache BUILD_TESTING ON
expect_cache TESSELKA_BENCHMARKS ON
expect_cache TESSELKA_SANITIZE OFF

step "warnings as errors stay as set when not asked, and go when asked off"
run_configure -DTESSELKA_WERROR=ON || fail "configure: $(cat "$WORK/out.txt")"
run_configure || fail "configure: $(cat "$WORK/out.txt")"
expect_cache TESSELKA_WERROR ON
run_configure -DTESSELKA_WERROR=OFF || fail "configure: $(cat "$WORK/out.txt")"
expect_cache TESSELKA_WERROR OFF

step "the same compiler by another name is the same compiler"
compiler="$(cached_value "$DIR" CMAKE_CXX_COMPILER)"
run_configure -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$(resolve_compiler "$compiler")" ||
  fail "the folder's own compiler refused: $(cat "$WORK/out.txt")"
expect_cache CMAKE_BUILD_TYPE Debug
expect_cache CMAKE_CXX_COMPILER "$compiler"
grep -qF "cache to be deleted" "$WORK/out.txt" && fail "CMake started the folder over"

step "another compiler is refused with a message naming the folder"
other=""
for candidate in clang++ g++; do
  path="$(resolve_compiler "$candidate")" || continue
  [ "$path" != "$(resolve_compiler "$compiler")" ] && other="$candidate" && break
done
if [ -z "$other" ]; then
  echo "   (skipped: no second compiler installed)"
else
  if run_configure -DCMAKE_CXX_COMPILER="$other"; then
    fail "$other accepted for a folder made with $compiler"
  fi
  grep -qF "$DIR was configured with the compiler" "$WORK/out.txt" ||
    fail "no message naming the folder: $(cat "$WORK/out.txt")"
  expect_cache CMAKE_CXX_COMPILER "$compiler"
  CXX="$other" run_configure && fail "CXX=$other accepted for a folder made with $compiler"
fi

step "a compiler that is not installed is refused before CMake runs"
rm -rf "$DIR"
run_configure -DCMAKE_CXX_COMPILER=no-such-compiler++ && fail "a missing compiler accepted"
grep -qF "no-such-compiler++" "$WORK/out.txt" || fail "no message naming it: $(cat "$WORK/out.txt")"
[ ! -e "$DIR/CMakeCache.txt" ] || fail "a folder was configured anyway"

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "configure: every case as expected"
