#!/usr/bin/env python3
"""Merges the benchmark programs' JSON lines into one file and prints the
table of figures against their targets.

Usage: report.py OUT.json IN.json..."""

import json
import platform
import sys
import time

TARGETS = [
    # figure, unit, target (None: information). Instructions are the
    # figures the targets are set on: wall time on a shared machine swings
    # by more than the differences that matter, and is reported beside them.
    ("keystroke_instr_ratio_vs_plain", "×", ("<=", 0.75)),  # worst window
    ("keystroke_ratio_vs_plain", "×", None),  # time, worst window
    ("keystroke_instr_ratio_vs_bare", "×", None),
    ("keystroke_ratio_vs_bare", "×", None),
    ("keystroke_p50_us", "µs", None),
    ("keystroke_p99_us", "µs", None),
    ("keystroke_growth_10000_vs_10", "×", ("<=", 1000)),  # linear: 1000× the text
    ("keystroke_hostile_p50_us", "µs", None),
    ("keystroke_hostile_plain_p50_us", "µs", None),
    ("keystroke_hostile_ratio_vs_plain", "×", ("<=", 1.0)),
    ("keystroke_hostile_bare_p50_us", "µs", None),
    ("open_instr_ratio_vs_plain", "×", ("<=", 1.05)),  # worst window, warm
    ("open_first_instr_ratio_vs_plain", "×", ("<=", 1.0)),  # worst window
    ("open_ratio_vs_plain", "×", None),  # time, worst window
    ("open_ratio_vs_floor", "×", None),  # decoding and an empty window
    ("open_ms_max", "ms", None),
    ("startup_instr_ratio_vs_plain_menu", "×", ("<=", 1.02)),
    ("startup_instr", "", None),
    ("startup_instr_plain_menu", "", None),
    ("startup_instr_bare", "", None),
    ("startup_ratio_vs_plain_menu", "×", None),  # time
    ("startup_ms", "ms", None),
    ("startup_spread_ms", "ms", None),
    ("startup_plain_menu_ms", "ms", None),
    ("startup_plain_menu_spread_ms", "ms", None),
    ("startup_bare_ms", "ms", None),
    ("startup_ratio_vs_bare", "×", None),
    ("rss_mb", "MB", None),
    ("rss_mb_bare", "MB", None),
    ("rss_mb_plain_menu", "MB", None),
    ("rss_growth_kb_100_cycles", "KB", ("<", 512)),
]


def meets(value, target):
    op, limit = target
    return value < limit if op == "<" else value <= limit


def main():
    out, inputs = sys.argv[1], sys.argv[2:]
    figures = {}
    for path in inputs:
        with open(path) as f:
            for line in f:
                line = line.strip()
                if line.startswith("{"):
                    figures.update(json.loads(line))
    figures["machine"] = {
        "date": time.strftime("%Y-%m-%d"),
        "cpus": __import__("os").cpu_count(),
        "system": platform.platform(),
    }
    with open(out, "w") as f:
        json.dump(figures, f, indent=2, ensure_ascii=False)

    missed = 0
    print(f"{'figure':34} {'value':>14}  target")
    for name, unit, target in TARGETS:
        value = figures.get(name)
        if value is None:
            print(f"{name:34} {'missing':>14}")
            missed += 1
            continue
        verdict = ""
        if target:
            ok = meets(value, target)
            missed += 0 if ok else 1
            verdict = f"{target[0]} {target[1]}  {'met' if ok else 'MISSED'}"
        print(f"{name:34} {value:14.3f} {unit:2}  {verdict}")
    for key, title in (("keystroke_instr_windows", "keystroke, instructions"),
                       ("open_instr_windows", "warm opening, instructions"),
                       ("open_first_instr_windows", "first opening, instructions")):
        print(f"\n{title}:")
        for w in figures.get(key, []):
            print(f"  {w['window']:20} {w['program']:>12} {w['plain']:>12} "
                  f"{w['ratio_vs_plain']:6.3f}")
    print(f"\nwritten: {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
