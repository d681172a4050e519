#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A short fuzzing run as part of every test run: the committed seeds and regression inputs
# replayed, each libFuzzer target for 25 seconds (side by side), and a soak of a million
# random events by the rules plus twenty thousand drawn ones. Fails on any crash, sanitizer
# report or broken invariant. scripts/fuzz runs the same for as long as asked.
set -euo pipefail
exec "$(dirname "$0")/../fuzz" 25 --soak 1000000 --drawn-soak 20000
