#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The tests that use threads, built with ThreadSanitizer in build-tsan/: the background
# writer, the record of games merged from threads and through the writer, the session, the
# autosave and the record's window. Only those test programs are built, so the step stays
# quick. A report anywhere fails the step: the options make every report end its process with
# an error, and the test log is searched as well in case a report went by in a process whose
# exit status nobody checked.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
ensure_packages "${BUILD_PACKAGES[@]}"
TSAN_BUILD="${TESSELKA_TSAN_BUILD:-$ROOT/build-tsan}"
SUPPRESSIONS="$ROOT/scripts/checks/tsan-suppressions.txt"

TARGETS=(background_writer_test persist_test session_test record_writer_test window_safety_test
  play_record_widget_test)
# The CTest names of their cases: the persist program's record-of-games cases only, as the
# rest of it runs on one thread.
TESTS='^(BackgroundWriterTest\.|AutosaveTest\.|RecordJournal\.|RecordWriterTest\.|GameSessionTest\.|StartUpTest\.|window_safety_test$|play_record_widget_test$)'

export QT_QPA_PLATFORM=offscreen
export TSAN_OPTIONS="halt_on_error=1:exitcode=66:second_deadlock_stack=1:suppressions=$SUPPRESSIONS"

# Test discovery runs the test programs during the build, so the options above apply there too.
configure "$TSAN_BUILD" -DTESSELKA_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSELKA_BENCHMARKS=OFF -DTESSELKA_WITH_QT=ON
cmake --build "$TSAN_BUILD" --parallel "$(nproc)" --target "${TARGETS[@]}"

LOG="$TSAN_BUILD/Testing/Temporary/LastTest.log"
rm -f "$LOG"
status=0
ctest --test-dir "$TSAN_BUILD" -R "$TESTS" --no-tests=error --output-on-failure \
  --parallel "$(nproc)" || status=$?
if [ -f "$LOG" ] && grep -E -n "WARNING: ThreadSanitizer|ERROR: ThreadSanitizer" "$LOG"; then
  echo "thread sanitizer reports in $LOG"
  status=1
fi
if [ "$status" -ne 0 ]; then
  echo "thread sanitizer build: FAILED"
  exit 1
fi
echo "thread sanitizer build: every threaded test clean"
