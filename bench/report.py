#!/usr/bin/env python3
"""Turns the benchmark and probe results into one table of figures, ratios and targets.

  report.py RULES.json WINDOW.json PROBE.txt [--json OUT]

The benchmark files are Google Benchmark JSON output with median aggregates; PROBE.txt has one
line per probe run, "<program> name=value ...", as tesselka_x11_probe prints them after the
program's name. Every figure is a median; a ratio divides two medians.
"""

import json
import re
import statistics
import sys


def bench_medians(path):
    """Median CPU time of each benchmark, in ns, keyed by its name without the repeat count."""
    with open(path) as f:
        data = json.load(f)
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    out = {}
    for b in data.get("benchmarks", []):
        if b.get("error_occurred"):
            continue
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = re.sub(r"/repeats:\d+", "", b["run_name"])
        out[name] = b["cpu_time"] * scale[b.get("time_unit", "ns")]
    return out


def probe_medians(path):
    runs = {}
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) < 2:
                continue
            fields = dict(p.split("=", 1) for p in parts[1:] if "=" in p)
            runs.setdefault(parts[0], []).append({k: float(v) for k, v in fields.items()})
    medians = {}
    for program, rs in runs.items():
        keys = set.intersection(*(set(r) for r in rs))
        medians[program] = {k: statistics.median(r[k] for r in rs) for k in keys}
        medians[program]["runs"] = len(rs)
    return medians


def main(argv):
    json_out = None
    if "--json" in argv:
        i = argv.index("--json")
        json_out = argv[i + 1]
        argv = argv[:i] + argv[i + 2:]
    rules_path, window_path, probe_path = argv[1:4]
    b = bench_medians(rules_path)
    b.update({k: v for k, v in bench_medians(window_path).items() if not k.startswith("memcpy")})
    window_memcpy = {k: v for k, v in bench_medians(window_path).items() if k.startswith("memcpy")}
    p = probe_medians(probe_path)

    def get(name):
        return b.get(name, float("nan"))

    def ratio(a, c):
        return a / c if c and c == c and a == a else float("nan")

    def probe(program, key):
        return p.get(program, {}).get(key, float("nan"))

    # The ratios against memcpy take both figures from the same process.
    memcpy = {s: window_memcpy.get(f"memcpy/{s}", get(f"memcpy/{s}")) for s in (16, 32, 48)}
    figures = {}  # name -> (value, unit, target text, met or None)

    def put(name, value, unit, target=None, op=None):
        met = None
        if target is not None and value == value:
            met = value <= target if op == "<=" else value == target
        text = "" if target is None else f"{op} {target:g}"
        figures[name] = (value, unit, text, met)

    for s in (16, 32, 48):
        put(f"memcpy{s}", memcpy[s], "ns")
    for s in (16, 32, 48):
        put(f"paint{s}_ns", get(f"PaintBoard/{s}"), "ns")
        put(f"paint_shown{s}_ns", get(f"PaintBoardShown/{s}"), "ns")
        put(f"paint_bare{s}_ns", get(f"PaintBoardBare/{s}"), "ns")
    put("paint16_ratio", ratio(get("PaintBoard/16"), memcpy[16]), "x")
    put("paint32_ratio", ratio(get("PaintBoard/32"), memcpy[32]), "x", 3, "<=")
    put("paint48_ratio", ratio(get("PaintBoard/48"), memcpy[48]), "x", 2.5, "<=")
    put("paint_bare32_ratio", ratio(get("PaintBoardBare/32"), get("memcpy/32")), "x")
    put("paint_bare48_ratio", ratio(get("PaintBoardBare/48"), get("memcpy/48")), "x")
    put("drag_single48_ns", get("DragMove/48/cluster:0"), "ns")
    put("drag_cluster48_ns", get("DragMove/48/cluster:1"), "ns")
    put("drag_single_shown48_ns", get("DragMoveShown/48/cluster:0"), "ns")
    put("drag_cluster_shown48_ns", get("DragMoveShown/48/cluster:1"), "ns")
    put("drag_cluster48_ratio", ratio(get("DragMove/48/cluster:1"), memcpy[48]), "x", 3, "<=")
    put("drag_single48_ratio", ratio(get("DragMove/48/cluster:0"), get("PaintBoard/48")), "x",
        0.1, "<=")
    pieces = {0: "1A", 1: "1B", 41: "5B"}
    for level in (4, 7, 10):
        for code, piece in pieces.items():
            put(f"newpuzzle{level}_{piece}_us", get(f"NewPuzzle/{level}/{code}") / 1e3, "us")
    put("newpuzzle10_us", max(get("NewPuzzle/10/1"), get("NewPuzzle/10/41")) / 1e3, "us", 20, "<=")
    put("check10_us", get("CheckSolution") / 1e3, "us", 2, "<=")
    put("grade10_us", get("GradeBoard") / 1e3, "us")
    put("pointer_hint_carry100_ns", get("PointerHintCarrying100"), "ns")
    put("open_ends10_us", get("FindOpenEndsFull10") / 1e3, "us")

    put("startup_game_ms", probe("game-start", "map_ms"), "ms")
    put("startup_bare_ms", probe("bare-start", "map_ms"), "ms")
    put("startup_cpu_game_ms", probe("game-start", "map_cpu_ms"), "ms")
    put("startup_cpu_bare_ms", probe("bare-start", "map_cpu_ms"), "ms")
    put("startup_cpu_ratio",
        ratio(probe("game-start", "map_cpu_ms"), probe("bare-start", "map_cpu_ms")), "x")
    put("startup_ratio", ratio(probe("game-start", "map_ms"), probe("bare-start", "map_ms")), "x",
        1.3, "<=")
    put("rss_game_kb", probe("game", "rss_kb"), "KiB")
    put("rss_bare_kb", probe("bare", "rss_kb"), "KiB")
    put("rss_ratio", ratio(probe("game", "rss_kb"), probe("bare", "rss_kb")), "x", 1.3, "<=")
    put("idle_cpu_game_ms", probe("game", "cpu_ms"), "ms")
    put("idle_cpu_bare_ms", probe("bare", "cpu_ms"), "ms")
    put("idle_wakeups_bare", probe("bare", "ctxsw"), "")
    put("idle_wakeups", probe("game", "ctxsw"), "", 0, "==")
    put("banner_cpu_game_ms", probe("banner", "cpu_ms"), "ms")
    put("banner_cpu_bare_ms", probe("bare-timer", "cpu_ms"), "ms")
    put("banner_wakeups_game", probe("banner", "ctxsw"), "")
    put("banner_wakeups_bare", probe("bare-timer", "ctxsw"), "")
    put("banner_cpu_paint_floor_ms", probe("bare-paint", "cpu_ms"), "ms")
    put("banner_cpu_vs_paint_floor", ratio(probe("banner", "cpu_ms"), probe("bare-paint", "cpu_ms")),
        "x")
    put("banner_cpu_ratio", ratio(probe("banner", "cpu_ms"), probe("bare-timer", "cpu_ms")), "x",
        1.5, "<=")

    runs = ", ".join(f"{k} {v['runs']}" for k, v in sorted(p.items()))
    print(f"\nMedians (benchmarks: CPU time of the median repetition; probe runs: {runs})\n")
    print(f"{'figure':<26}{'value':>14} {'unit':<5} {'target':<9} result")
    print("-" * 64)
    missed = []
    for name, (value, unit, target, met) in figures.items():
        if value != value:
            shown = "n/a"
        elif abs(value) >= 100:
            shown = f"{value:,.0f}"
        else:
            shown = f"{value:.3f}"
        result = "" if met is None else ("met" if met else "MISSED")
        if met is False or (target and value != value):
            missed.append(name)
            result = result or "NO DATA"
        print(f"{name:<26}{shown:>14} {unit:<5} {target:<9} {result}")
    targets = [n for n, f in figures.items() if f[2]]
    print(f"\n{len(targets) - len(missed)} of {len(targets)} targets met"
          + (f"; missed: {', '.join(missed)}" if missed else ""))

    if json_out:
        flat = {n: round(v, 4) for n, (v, _, _, _) in figures.items() if v == v}
        with open(json_out, "w") as f:
            json.dump(flat, f, indent=1, sort_keys=True)
            f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
