#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manual page formats without a single warning from groff or man, and, given the binary,
# names every option the binary's --help names and the version --version prints.
#   check_manual.sh MANUAL [BINARY]
set -euo pipefail
manual=$1
binary=${2:-}
fail=0
problem() {
  echo "FAIL: $*"
  fail=1
}

warnings=$(groff -ww -z -man -t "$manual" 2>&1 >/dev/null) || problem "groff failed"
[ -z "$warnings" ] || problem "groff warns about $manual:"$'\n'"$warnings"
if command -v man >/dev/null; then
  warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$manual" 2>&1 >/dev/null) || problem "man failed"
  [ -z "$warnings" ] || problem "man warns about $manual:"$'\n'"$warnings"
fi

if [ -n "$binary" ]; then
  # The page's source writes each dash of an option as \-.
  text=$(sed 's/\\-/-/g' "$manual")
  options=$("$binary" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
  [ -n "$options" ] || problem "$binary --help names no options"
  for option in $options; do
    grep -q -- "$option" <<<"$text" || problem "the manual page does not explain $option"
  done
  version=$("$binary" --version)
  grep -q "^\.TH TESSELKA 6 \"[^\"]*\" \"Tesselka ${version#tesselka }\"" "$manual" ||
    problem "the manual page's heading does not name $version"
fi

[ "$fail" = 0 ] && echo "$manual: no warnings${binary:+, every option of --help explained}"
exit "$fail"
