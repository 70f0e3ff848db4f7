#!/usr/bin/env python3
"""Start-up time: process start to the first paint of the start-up window,
for the program, for a bare Qt program with an empty window of the same
size, and for a plain Qt program showing the same menu (its buttons and
label with the same texts, sizes and places), started in turn so that a
noisy machine affects all alike.

Usage: startup.py PROGRAM_PROBE BARE_PROBE PLAIN_MENU_PROBE [RUNS]
Prints one JSON object with the figures."""

import json
import statistics
import subprocess
import sys
import time


def start_once(probe):
    before = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
    out = subprocess.run([probe], capture_output=True, text=True, timeout=60, check=True).stdout
    line = [l for l in out.splitlines() if l.startswith("{")][-1]
    figures = json.loads(line)
    return (figures["painted_ns"] - before) / 1e6, figures["rss_kb"]


def main():
    probes = {"program": sys.argv[1], "bare": sys.argv[2], "plain_menu": sys.argv[3]}
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 20
    for probe in probes.values():
        start_once(probe)  # fill the page cache and the font cache first
    ms = {name: [] for name in probes}
    rss = {name: [] for name in probes}
    for _ in range(runs):
        for name, probe in probes.items():
            t, r = start_once(probe)
            ms[name].append(t)
            rss[name].append(r)
    p = statistics.median(ms["program"])
    b = statistics.median(ms["bare"])
    m = statistics.median(ms["plain_menu"])
    def spread(values):
        q = statistics.quantiles(values, n=10)
        return q[-1] - q[0]  # the 90th percentile less the 10th

    print(json.dumps({
        "startup_ms": p,
        "startup_bare_ms": b,
        "startup_plain_menu_ms": m,
        "startup_spread_ms": spread(ms["program"]),
        "startup_plain_menu_spread_ms": spread(ms["plain_menu"]),
        "startup_ratio_vs_bare": p / b,
        "startup_ratio_vs_plain_menu": p / m,
        "startup_rss_mb": statistics.median(rss["program"]) / 1024,
        "rss_mb_bare": statistics.median(rss["bare"]) / 1024,
        "rss_mb_plain_menu": statistics.median(rss["plain_menu"]) / 1024,
    }))


if __name__ == "__main__":
    main()
