#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns the benchmark and probe results into one table of figures, ratios and targets.

  report.py --probe PROBE.txt [--json OUT] BENCH.json [BENCH.json ...]

Each BENCH.json is one benchmark program's Google Benchmark JSON output, best with median
aggregates; PROBE.txt has one line per probe run, "<program> name=value ...", as
tesselka_x11_probe prints them after the program's name. Every figure is a median; a ratio
divides two medians. A figure whose benchmark or probe field is not there (its feature not
built yet, or the probe without the DAMAGE extension) is shown as "missing" and written to
the JSON file as null: never as zero, and never counted as met or missed.

Benchmarks are found by name, with or without a "BM_" in front and with the repetition,
iteration and timing suffixes ("/repeats:7", "/iterations:1", "/process_time") taken off.
"""

import json
import math
import re
import statistics
import sys

MISSING = float("nan")


def load_benchmarks(path):
    """name -> {"cpu_ns": median CPU time, counter: median value}, for one benchmark file."""
    with open(path) as f:
        data = json.load(f)
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    runs, medians = {}, {}
    skip = {"name", "run_name", "run_type", "aggregate_name", "aggregate_unit", "family_index",
            "per_family_instance_index", "repetitions", "repetition_index", "threads",
            "iterations", "real_time", "cpu_time", "time_unit", "error_occurred",
            "error_message", "label"}
    for b in data.get("benchmarks", []):
        if b.get("error_occurred"):
            continue
        name = re.sub(r"/(repeats|iterations):\d+|/(process|real|manual)_time", "", b["run_name"])
        entry = {"cpu_ns": b["cpu_time"] * scale[b.get("time_unit", "ns")]}
        entry.update({k: v for k, v in b.items() if k not in skip and isinstance(v, (int, float))})
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                medians[name] = entry
        else:
            runs.setdefault(name, []).append(entry)
    out = {}
    for name, rs in runs.items():
        keys = set.intersection(*(set(r) for r in rs))
        out[name] = {k: statistics.median(r[k] for r in rs) for k in keys}
    out.update(medians)  # a median the library worked out over repetitions wins
    return out


def probe_runs(path):
    """program -> its runs in order, each {field: value}."""
    runs = {}
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) < 2:
                continue
            fields = dict(p.split("=", 1) for p in parts[1:] if "=" in p)
            runs.setdefault(parts[0], []).append({k: float(v) for k, v in fields.items()})
    return runs


def quartiles(values):
    """The first quartile, the median and the third quartile, or None for too few values."""
    if len(values) < 2:
        return None
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], statistics.median(values), q[2]


def probe_medians(path):
    medians = {}
    for program, rs in probe_runs(path).items():
        keys = set.intersection(*(set(r) for r in rs))
        medians[program] = {k: statistics.median(r[k] for r in rs) for k in keys}
        medians[program]["runs"] = len(rs)
    return medians


def parse_args(argv):
    probe, json_out, benches = None, None, []
    i = 1
    while i < len(argv):
        if argv[i] in ("--probe", "--json") and i + 1 < len(argv):
            if argv[i] == "--probe":
                probe = argv[i + 1]
            else:
                json_out = argv[i + 1]
            i += 2
        else:
            benches.append(argv[i])
            i += 1
    if probe is None or not benches:
        sys.exit(__doc__)
    return probe, json_out, benches


def main(argv):
    probe_path, json_out, bench_paths = parse_args(argv)
    files = [load_benchmarks(p) for p in bench_paths]
    p = probe_medians(probe_path)
    runs_of = probe_runs(probe_path)
    spreads = []  # lines printed under the table: medians with their interquartile ranges

    def spread(key, game, bare, field, unit):
        """The medians and interquartile ranges of both programs' starts, and of the ratio of
        each start of the game to the floor's start beside it (they run in turn)."""
        a = [r[field] for r in runs_of.get(game, []) if field in r]
        b = [r[field] for r in runs_of.get(bare, []) if field in r]
        qa, qb = quartiles(a), quartiles(b)
        pairs = [x / y for x, y in zip(a, b) if y]
        qr = quartiles(pairs)
        if not (qa and qb and qr):
            return
        spreads.append(
            f"{key}: {qa[1]:,.2f} {unit} (IQR {qa[0]:,.2f}-{qa[2]:,.2f}) against "
            f"{qb[1]:,.2f} {unit} (IQR {qb[0]:,.2f}-{qb[2]:,.2f}), {len(a)} and {len(b)} starts; "
            f"paired ratio {qr[1]:.3f} (IQR {qr[0]:.3f}-{qr[2]:.3f})")

    def find(name):
        """The file and entry of a benchmark, whichever program ran it."""
        bare = name[3:] if name.startswith("BM_") else name
        for candidate in (name, bare, "BM_" + bare):
            for f in files:
                if candidate in f:
                    return f, f[candidate]
        return None, None

    def get(name, field="cpu_ns"):
        _, entry = find(name)
        return entry.get(field, MISSING) if entry else MISSING

    def memcpy_beside(name, size):
        """memcpy of the board's bytes measured in the same process as `name`."""
        f, _ = find(name)
        if f is not None and f"memcpy/{size}" in f:
            return f[f"memcpy/{size}"]["cpu_ns"]
        return get(f"memcpy/{size}")

    def ratio(a, c):
        return a / c if not (math.isnan(a) or math.isnan(c)) and c != 0 else MISSING

    def probe(program, key):
        return p.get(program, {}).get(key, MISSING)

    figures = {}  # name -> (value, unit, target text, met or None)

    def put(name, value, unit, target=None, op=None):
        met = None
        if target is not None and not math.isnan(value):
            met = value <= target if op == "<=" else value == target
        text = "" if target is None else f"{op} {target:g}"
        figures[name] = (value, unit, text, met)

    for s in (16, 32, 48):
        put(f"memcpy{s}", memcpy_beside(f"PaintBoard/{s}", s), "ns")
    for s in (16, 32, 48):
        put(f"paint{s}_ns", get(f"PaintBoard/{s}"), "ns")
        put(f"paint_shown{s}_ns", get(f"PaintBoardShown/{s}"), "ns")
        put(f"paint_bare{s}_ns", get(f"PaintBoardBare/{s}"), "ns")
    put("paint16_ratio", ratio(get("PaintBoard/16"), memcpy_beside("PaintBoard/16", 16)), "x")
    put("paint32_ratio", ratio(get("PaintBoard/32"), memcpy_beside("PaintBoard/32", 32)), "x", 3,
        "<=")
    put("paint48_ratio", ratio(get("PaintBoard/48"), memcpy_beside("PaintBoard/48", 48)), "x",
        2.5, "<=")
    # A board of cell size 32 on a screen of ratio 2 is 1024 x 1024 screen pixels: memcpy/64.
    put("paint2x_ns", get("PaintBoardRatio2/32"), "ns")
    put("paint2x_ratio", ratio(get("PaintBoardRatio2/32"), memcpy_beside("PaintBoardRatio2/32", 64)),
        "x", 2.5, "<=")
    put("first_paint2x48_ms", get("FirstPaintRatio2/48") / 1e6, "ms")
    put("paint_bare32_ratio",
        ratio(get("PaintBoardBare/32"), memcpy_beside("PaintBoardBare/32", 32)), "x")
    put("paint_bare48_ratio",
        ratio(get("PaintBoardBare/48"), memcpy_beside("PaintBoardBare/48", 48)), "x")
    put("paint48_symbols_ratio",
        ratio(get("PaintBoardSymbols/48/symbols:1"), get("PaintBoardSymbols/48/symbols:0")),
        "x", 1.3, "<=")
    put("drag_single48_ns", get("DragMove/48/cluster:0"), "ns")
    put("drag_cluster48_ns", get("DragMove/48/cluster:1"), "ns")
    put("drag_single_shown48_ns", get("DragMoveShown/48/cluster:0"), "ns")
    put("drag_cluster_shown48_ns", get("DragMoveShown/48/cluster:1"), "ns")
    put("drag_cluster48_ratio",
        ratio(get("DragMove/48/cluster:1"), memcpy_beside("DragMove/48/cluster:1", 48)), "x", 3,
        "<=")
    put("drag_single48_ratio", ratio(get("DragMove/48/cluster:0"), get("PaintBoard/48")), "x",
        0.1, "<=")
    # Both benchmarks run 200 motions per iteration.
    put("drag_motion48_us", get("DragMotion48") / 200 / 1e3, "us")
    put("bare_motion512_us", get("BareMotion512") / 200 / 1e3, "us")
    put("drag_motion48_ratio", ratio(get("DragMotion48"), get("BareMotion512")), "x", 0.8, "<=")

    pieces = {0: "1A", 1: "1B", 41: "5B"}
    for level in (4, 7, 10):
        for code, piece in pieces.items():
            put(f"newpuzzle{level}_{piece}_us", get(f"NewPuzzle/{level}/{code}") / 1e3, "us")
    # The slower of the two pieces that take longest at level 10.
    slowest = [get("NewPuzzle/10/1"), get("NewPuzzle/10/41")]
    put("newpuzzle10_us", MISSING if any(map(math.isnan, slowest)) else max(slowest) / 1e3, "us",
        30, "<=")
    put("check10_us", get("CheckSolution") / 1e3, "us", 2, "<=")
    put("grade10_us", get("GradeBoard") / 1e3, "us")
    put("pointer_hint_carry100_ns", get("PointerHintCarrying100"), "ns")
    put("open_ends10_us", get("FindOpenEndsFull10") / 1e3, "us")

    put("undo_step_us", get("BM_UndoClusterDrop") / 1e3, "us", 50, "<=")
    put("undo_mem_kb_1000", get("BM_UndoMemory1000", "kb"), "KiB", 2048, "<=")
    put("autosave_ui_us", get("AutosaveText") / 1e3, "us", 200, "<=")
    # Every thread's CPU for one drop's journal line, appended and synced, over a played game.
    put("record_cpu_per_drop_us", get("RecordDrop") / 1e3, "us", 100, "<=")
    put("autosave_drop_latency_ratio",
        ratio(get("BM_DropWithAutosave"), get("BM_DropWithoutAutosave")), "x", 1.1, "<=")

    put("startup_game_ms", probe("game-start", "map_ms"), "ms")
    put("startup_bare_ms", probe("bare-start", "map_ms"), "ms")
    put("startup_cpu_game_ms", probe("game-start", "map_cpu_ms"), "ms")
    put("startup_cpu_bare_ms", probe("bare-start", "map_cpu_ms"), "ms")
    put("startup_cpu_ratio",
        ratio(probe("game-start", "map_cpu_ms"), probe("bare-start", "map_cpu_ms")), "x")
    put("startup_ratio", ratio(probe("game-start", "map_ms"), probe("bare-start", "map_ms")), "x",
        1.08, "<=")
    spread("startup_ratio", "game-start", "bare-start", "map_ms", "ms")
    put("first_frame_game_ms", probe("game-start", "frame_ms"), "ms")
    put("first_frame_bare_ms", probe("bare-start", "frame_ms"), "ms")
    put("first_frame_ratio",
        ratio(probe("game-start", "frame_ms"), probe("bare-start", "frame_ms")), "x", 1.08, "<=")
    spread("first_frame_ratio", "game-start", "bare-start", "frame_ms", "ms")
    # Resident memory 2 s after the first frame, read while both run: no closing save or
    # teardown in it, the same moment for both programs.
    put("rss_game_kb", probe("game-start", "rss_at_kb"), "KiB")
    put("rss_bare_kb", probe("bare-start", "rss_at_kb"), "KiB")
    put("rss_ratio", ratio(probe("game-start", "rss_at_kb"), probe("bare-start", "rss_at_kb")),
        "x", 1.08, "<=")
    spread("rss_ratio", "game-start", "bare-start", "rss_at_kb", "KiB")
    put("rss2x_game_kb", probe("game-start2x", "rss_at_kb"), "KiB")
    put("rss2x_bare_kb", probe("bare-start2x", "rss_at_kb"), "KiB")
    put("rss2x_ratio",
        ratio(probe("game-start2x", "rss_at_kb"), probe("bare-start2x", "rss_at_kb")), "x", 1.10,
        "<=")
    spread("rss2x_ratio", "game-start2x", "bare-start2x", "rss_at_kb", "KiB")
    # The peak after the closing signal, as read before: the save and teardown included.
    put("rss_peak_game_kb", probe("game", "rss_kb"), "KiB")
    put("rss_peak_bare_kb", probe("bare", "rss_kb"), "KiB")
    # A disk sync on the event thread stalls the window for as long as the disk takes; the
    # save that closing makes is not counted.
    put("event_thread_syncs", probe("play", "event_syncs"), "", 0, "==")
    # One whole move (press, 10 motions, release and its saves) against the bare window's
    # same 12 events with one full repaint.
    put("move_cpu_game_ms", probe("game-move", "cpu_ms"), "ms")
    put("move_cpu_bare_ms", probe("bare-move", "cpu_ms"), "ms")
    put("move_cpu_ratio", ratio(probe("game-move", "cpu_ms"), probe("bare-move", "cpu_ms")), "x",
        1.5, "<=")
    # Against the floor that does what a move must: the tile's squares repainted at each
    # motion, the whole picture on the release and one atomic save on a thread.
    put("move_cpu_saving_floor_ms", probe("saving-move", "cpu_ms"), "ms")
    put("move_cpu_vs_saving_floor",
        ratio(probe("game-move", "cpu_ms"), probe("saving-move", "cpu_ms")), "x", 1.3, "<=")
    spread("move_cpu_vs_saving_floor", "game-move", "saving-move", "cpu_ms", "ms")
    put("idle_cpu_game_ms", probe("game", "cpu_ms"), "ms")
    put("idle_cpu_bare_ms", probe("bare", "cpu_ms"), "ms")
    put("idle_wakeups_bare", probe("bare", "ctxsw"), "")
    put("idle_wakeups", probe("game", "ctxsw"), "", 0, "==")
    put("banner_cpu_game_ms", probe("banner", "cpu_ms"), "ms")
    put("banner_cpu_bare_ms", probe("bare-timer", "cpu_ms"), "ms")
    put("banner_wakeups_game", probe("banner", "ctxsw"), "")
    put("banner_wakeups_bare", probe("bare-timer", "ctxsw"), "")
    put("banner_cpu_paint_floor_ms", probe("bare-paint", "cpu_ms"), "ms")
    put("banner_cpu_vs_paint_floor",
        ratio(probe("banner", "cpu_ms"), probe("bare-paint", "cpu_ms")), "x", 1.2, "<=")
    # Against a timer that paints nothing: below what any repainting widget reaches, so for
    # information only.
    put("banner_cpu_ratio", ratio(probe("banner", "cpu_ms"), probe("bare-timer", "cpu_ms")), "x")

    runs = ", ".join(f"{k} {v['runs']}" for k, v in sorted(p.items()))
    print(f"\nMedians (benchmarks: CPU time of the median repetition; probe runs: {runs})\n")
    print(f"{'figure':<28}{'value':>14} {'unit':<5} {'target':<9} result")
    print("-" * 66)
    missed, missing, met = [], [], []
    for name, (value, unit, target, ok) in figures.items():
        if math.isnan(value):
            shown, result = "missing", ""
            missing.append(name)
        else:
            shown = f"{value:,.0f}" if abs(value) >= 100 else f"{value:.3f}"
            result = "" if ok is None else ("met" if ok else "MISSED")
        if ok is True:
            met.append(name)
        elif ok is False:
            missed.append(name)
        print(f"{name:<28}{shown:>14} {unit:<5} {target:<9} {result}")
    if spreads:
        print("\nMedians with interquartile ranges")
        for line in spreads:
            print("  " + line)
    targets = [n for n, f in figures.items() if f[2]]
    missing_targets = [n for n in targets if n in missing]
    print(f"\n{len(met)} of {len(targets) - len(missing_targets)} measured targets met"
          + (f"; missed: {', '.join(missed)}" if missed else "")
          + (f"; missing (not built or not measured): {', '.join(missing_targets)}"
             if missing_targets else ""))

    if json_out:
        flat = {n: (None if math.isnan(v) else round(v, 4)) for n, (v, _, _, _) in figures.items()}
        with open(json_out, "w") as f:
            json.dump(flat, f, indent=1, sort_keys=True)
            f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
