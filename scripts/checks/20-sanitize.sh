#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every test, built with AddressSanitizer and UndefinedBehaviorSanitizer (LeakSanitizer
# included) in build-asan/. A sanitizer report anywhere fails the step: the options make every
# report fatal, and the test log is searched as well in case a report went by in a process
# whose exit status nobody checked. The end-to-end suite is left to the normal build, where it
# runs at full speed.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
ensure_packages "${BUILD_PACKAGES[@]}" llvm
ASAN_BUILD="${TESSELKA_ASAN_BUILD:-$ROOT/build-asan}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# No leak suppressions: the widget tests run clean under LeakSanitizer with the offscreen
# platform, so any leak report, the toolkit's included, is a finding to look at.
# Symbolised stacks in reports.
if symbolizer="$(command -v llvm-symbolizer)"; then
  export ASAN_SYMBOLIZER_PATH="$symbolizer"
fi

# Test discovery runs the test programs during the build, so the options above apply there too.
build "$ASAN_BUILD" -DTESSELKA_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSELKA_BENCHMARKS=OFF -DTESSELKA_WITH_QT=ON

LOG="$ASAN_BUILD/Testing/Temporary/LastTest.log"
rm -f "$LOG"
status=0
ctest --test-dir "$ASAN_BUILD" -LE e2e --output-on-failure --parallel "$(nproc)" || status=$?
if [ -f "$LOG" ] && grep -E -n "ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: UndefinedBehaviorSanitizer" "$LOG"; then
  echo "sanitizer reports in $LOG"
  status=1
fi
if [ "$status" -ne 0 ]; then
  echo "sanitizer build: FAILED"
  exit 1
fi
echo "sanitizer build: every test clean"
