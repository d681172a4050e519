#!/usr/bin/env bash
# Static analysis of the game's own code (state/ generator/ play/ persist/ display/ platform/
# assets/): clang-tidy with the checked-in .clang-tidy, then cppcheck, both reading the normal
# build's compile_commands.json so that they see the same flags and include paths as the
# compiler. Any finding in those folders fails the step.
#
# A run whose inputs (sources, headers, configuration, tool versions) are the same as those
# of the last clean run is skipped; TESSELKA_STATIC_FORCE=1 runs it anyway.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
CHECKS="$ROOT/scripts/checks"
ensure_packages "${BUILD_PACKAGES[@]}" clang-tidy cppcheck python3

DIRS='state|generator|play|persist|display|platform|assets'
if [ ! -f "$BUILD/compile_commands.json" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja
fi

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# The compile database reduced to the game's own sources, one entry each (the database has
# generated files and tests too, and may list a file twice).
python3 - "$BUILD/compile_commands.json" "$ROOT" "$DIRS" >"$WORK/compile_commands.json" <<'PY'
import json, os, re, sys
db, root, dirs = sys.argv[1:4]
own = re.compile(re.escape(root) + r"/(" + dirs + r")/(?:[^/]+/)*[^/]+\.cpp$")
seen, out = set(), []
for e in json.load(open(db)):
    f = os.path.normpath(os.path.join(e["directory"], e["file"]))
    if own.match(f) and f not in seen:
        seen.add(f)
        out.append(e)
json.dump(out, sys.stdout, indent=1)
PY
mapfile -t SOURCES < <(python3 -c 'import json,sys; [print(e["file"]) for e in json.load(open(sys.argv[1]))]' \
  "$WORK/compile_commands.json")
[ "${#SOURCES[@]}" -gt 0 ] || { echo "no sources of the game in $BUILD/compile_commands.json" >&2; exit 1; }

STAMP="$BUILD/.static-checks.stamp"
fingerprint() {
  {
    clang-tidy --version
    cppcheck --version
    cat "$ROOT/.clang-tidy" "$CHECKS/cppcheck-suppressions.txt" "$WORK/compile_commands.json"
    find "$ROOT" -path "$ROOT/build*" -prune -o \( -name '*.h' -o -name '*.cpp' \) -print |
      grep -E "^$ROOT/($DIRS)/" | sort | xargs cat
  } | sha256sum | cut -d' ' -f1
}
FINGERPRINT="$(fingerprint)"
if [ "${TESSELKA_STATIC_FORCE:-0}" != 1 ] && [ -f "$STAMP" ] && [ "$(cat "$STAMP")" = "$FINGERPRINT" ]; then
  echo "static checks: nothing changed since the last clean run (${#SOURCES[@]} files)"
  exit 0
fi
rm -f "$STAMP"

failed=0

echo "clang-tidy: ${#SOURCES[@]} files"
# run-clang-tidy exits non-zero only when clang-tidy itself fails; the findings are read from
# its output. Diagnostics located outside the game's folders (the analyzer follows a path
# into a toolkit header and reports it there, e.g. a slot object Qt takes ownership of) are
# the toolkit's business; the header filter in .clang-tidy keeps most of them out already.
set +e
run-clang-tidy -p "$WORK" -j "$(nproc)" -quiet "${SOURCES[@]}" >"$WORK/tidy.log" 2>&1
tidy_rc=$?
set -e
sed 's/\x1b\[[0-9;]*m//g' "$WORK/tidy.log" >"$WORK/tidy.txt"
if grep -E "^$ROOT/($DIRS)/[^:]+:[0-9]+:[0-9]+: (warning|error):" "$WORK/tidy.txt" >"$WORK/tidy-findings.txt"; then
  echo "clang-tidy findings:"
  # Each finding with the source line and caret that follow it.
  grep -E -A2 "^$ROOT/($DIRS)/[^:]+:[0-9]+:[0-9]+: (warning|error):" "$WORK/tidy.txt" | grep -v '^--$'
  failed=1
fi
if [ "$tidy_rc" -ne 0 ] || grep -q ": error:" "$WORK/tidy.txt"; then
  echo "clang-tidy could not analyse every file:"
  grep -E ": error:" "$WORK/tidy.txt" || tail -n 30 "$WORK/tidy.txt"
  failed=1
fi
echo "clang-tidy: $(wc -l <"$WORK/tidy-findings.txt") findings"

echo "cppcheck: ${#SOURCES[@]} files"
# warning, style, performance and portability, inconclusive ones included: the few
# inconclusive findings on this code have been real. The toolkit's macros come from cppcheck's
# qt library. The suppressions file lists each exception with its reason.
if ! cppcheck --project="$WORK/compile_commands.json" --std=c++20 --library=qt \
  --enable=warning,style,performance,portability --inconclusive --inline-suppr \
  --suppressions-list="$CHECKS/cppcheck-suppressions.txt" --error-exitcode=1 \
  -j "$(nproc)" --quiet --template='{file}:{line}:{column}: {severity}: {message} [{id}]' \
  2>"$WORK/cppcheck.txt"; then
  echo "cppcheck findings:"
  cat "$WORK/cppcheck.txt"
  failed=1
fi
echo "cppcheck: $(grep -c ': \(error\|warning\|style\|performance\|portability\):' "$WORK/cppcheck.txt" || true) findings"

if [ "$failed" -ne 0 ]; then
  echo "static checks FAILED"
  exit 1
fi
echo "$FINGERPRINT" >"$STAMP"
echo "static checks: clean"
