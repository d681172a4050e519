#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Static analysis of the game's own code (state/ generator/ play/ persist/ display/ geometry/
# platform/ app/ session/ assets/): clang-tidy with the checked-in .clang-tidy, then cppcheck, both reading the normal
# build's compile_commands.json so that they see the same flags and include paths as the
# compiler. Any finding in those folders fails the step.
#
# A run whose inputs (sources, headers, configuration, tool versions) are the same as those
# of the last clean run is skipped; TESSELKA_STATIC_FORCE=1 runs it anyway.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
CHECKS="$ROOT/scripts/checks"
ensure_packages "${BUILD_PACKAGES[@]}" clang-tidy cppcheck python3

# The folders are matched as plain path prefixes, never as patterns: a checkout may sit under
# a folder such as "c++" whose characters mean something to a regular expression.
DIRS=(state generator play persist display geometry platform assets app session)
# The same configuration as the test run's normal build, so that both share one folder.
configure "$BUILD" "${TEST_BUILD_ARGS[@]}" >/dev/null

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# The compile database reduced to the game's own sources, one entry each (the database has
# generated files and tests too, and may list a file twice). The precompiled header the
# compiler's commands force into a file is left out: the tools read each file with its own
# includes only, so a file that leans on the precompiled header for a declaration shows.
python3 - "$BUILD/compile_commands.json" "$ROOT" "${DIRS[@]}" >"$WORK/compile_commands.json" <<'PY'
import json, os, re, shlex, sys
db, root, dirs = sys.argv[1], sys.argv[2], sys.argv[3:]
def own(f):
    for d in dirs:
        prefix = root + "/" + d + "/"
        if f.startswith(prefix) and f.endswith(".cpp"):
            return True
    return False
def without_pch(command):
    command = re.sub(r" -include +\S*cmake_pch\.hxx(?= |$)", "", command)
    return re.sub(r" -Winvalid-pch(?= |$)", "", command)
seen, out = set(), []
for e in json.load(open(db)):
    f = os.path.normpath(os.path.join(e["directory"], e["file"]))
    if own(f) and f not in seen:
        seen.add(f)
        command = e.get("command") or shlex.join(e["arguments"])
        out.append({"directory": e["directory"], "file": e["file"], "command": without_pch(command)})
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
    cat "$ROOT/.clang-tidy" "$CHECKS/cppcheck-suppressions.txt" "$CHECKS/tidy_batches.py" \
      "$WORK/compile_commands.json"
    local d
    for d in "${DIRS[@]}"; do
      [ ! -d "$ROOT/$d" ] || find "$ROOT/$d" \( -name '*.h' -o -name '*.cpp' \) -print
    done | LC_ALL=C sort | xargs -d '\n' cat
  } | sha256sum | cut -d' ' -f1
}
FINGERPRINT="$(fingerprint)"
if [ "${TESSELKA_STATIC_FORCE:-0}" != 1 ] && [ -f "$STAMP" ] && [ "$(cat "$STAMP")" = "$FINGERPRINT" ]; then
  echo "static checks: nothing changed since the last clean run (${#SOURCES[@]} files)"
  exit 0
fi
rm -f "$STAMP"

failed=0

# A file that clang-tidy found clean before with the same inputs is not analysed again: a key
# for each such file is kept in a folder that outlives build folders and clones, as the
# compiler cache does. The key covers the tool's version and configuration, every header of
# the game, the versions of the packages whose headers the game includes, the file's compile
# command (with the checkout's and the build folder's paths taken out) and its text, so that
# a change to any of them analyses the file again.
TIDY_CACHE="${TESSELKA_STATIC_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tesselka/static}/clang-tidy"
mkdir -p "$TIDY_CACHE" "$WORK/tidy-db"
{
  clang-tidy --version
  cat "$ROOT/.clang-tidy" "$CHECKS/tidy_batches.py"
  dpkg-query -W qt6-base-dev libstdc++-12-dev libc6-dev 2>/dev/null || true
  for d in "${DIRS[@]}"; do
    [ ! -d "$ROOT/$d" ] || find "$ROOT/$d" -name '*.h' -print
  done | LC_ALL=C sort | xargs -d '\n' cat
} | sha256sum | cut -d' ' -f1 >"$WORK/tidy-common"
python3 - "$WORK/compile_commands.json" "$ROOT" "$BUILD" "$(cat "$WORK/tidy-common")" \
  "$TIDY_CACHE" "$WORK/tidy-db/compile_commands.json" "$WORK/tidy-keys" <<'PY'
import hashlib, json, os, sys
db, root, build, common, cache, todo_db, keys_out = sys.argv[1:]
todo, keys = [], []
for e in json.load(open(db)):
    command = e.get("command") or " ".join(e["arguments"])
    command = command.replace(os.path.realpath(build), "<build>").replace(build, "<build>")
    command = command.replace(root, "<root>")
    h = hashlib.sha256((common + "\0" + command + "\0").encode())
    h.update(open(e["file"], "rb").read())
    key = h.hexdigest()
    if not os.path.exists(os.path.join(cache, key)):
        todo.append(e)
        keys.append(key)
json.dump(todo, open(todo_db, "w"), indent=1)
open(keys_out, "w").write("".join(k + "\n" for k in keys))
PY
TIDY_COUNT="$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))))' "$WORK/tidy-db/compile_commands.json")"

echo "clang-tidy: ${#SOURCES[@]} files, $TIDY_COUNT to analyse (the others are as a clean run left them)"
# The files of a library are analysed together, one translation unit a batch (see
# tidy_batches.py); the runner exits non-zero only when clang-tidy itself fails, and the
# findings are read from its output. Diagnostics located outside the game's folders (the
# analyzer follows a path into a toolkit header and reports it there, e.g. a slot object Qt
# takes ownership of) are the toolkit's business.
set +e
tidy_rc=0
: >"$WORK/tidy.log"
if [ "$TIDY_COUNT" -gt 0 ]; then
  python3 "$CHECKS/tidy_batches.py" "$WORK/tidy-db/compile_commands.json" "$WORK/tidy-batches" \
    "$ROOT/.clang-tidy" "$(nproc)" >"$WORK/tidy.log" 2>&1
  tidy_rc=$?
fi
set -e
sed 's/\x1b\[[0-9;]*m//g' "$WORK/tidy.log" >"$WORK/tidy.txt"
# Findings in the game's folders, each with the source line and caret that follow it: the
# path is compared as a plain prefix, and only what follows it as a pattern.
python3 - "$WORK/tidy.txt" "$WORK/tidy-findings.txt" "$ROOT" "${DIRS[@]}" >"$WORK/tidy-shown.txt" <<'PY'
import re, sys
log, found, root, dirs = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
where = re.compile(r"[^:]+:[0-9]+:[0-9]+: (warning|error):")
lines = open(log, errors="replace").read().split("\n")
seen = set()  # a header's finding comes once from each translation unit that includes it
with open(found, "w") as findings:
    for i, line in enumerate(lines):
        if any(line.startswith(root + "/" + d + "/") for d in dirs) and where.match(line, len(root) + 1):
            if line in seen:
                continue
            seen.add(line)
            findings.write(line + "\n")
            print("\n".join(lines[i:i + 3]))
PY
if [ -s "$WORK/tidy-findings.txt" ]; then
  echo "clang-tidy findings:"
  cat "$WORK/tidy-shown.txt"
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
# Only a clean run vouches for the files it analysed.
while IFS= read -r key; do
  : >"$TIDY_CACHE/$key"
done <"$WORK/tidy-keys"
echo "static checks: clean"
