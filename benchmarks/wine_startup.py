#!/usr/bin/env python3
"""Start-up time of Windows builds under Wine: from just before Wine is asked
to start the program's start-up probe (benchmarks/startup_probe.cpp, built
for Windows) to the end of the start-up window's first paint, with the peak
working set at that moment. The builds are started in turn, RUNS times each,
so that a noisy machine affects all alike; Wine's own start-up is in every
figure, the same for each build.

Usage: wine_startup.py WINE RUNS NAME=PROBE.exe [NAME=PROBE.exe]...
(WINEPREFIX, DISPLAY and the rest come from the environment; the prefix's
wineserver should be kept running, `wineserver -p`, so that it is not
started anew for every run.) Prints one JSON object: per name the median
milliseconds, the spread (90th less 10th percentile), the median peak
working set in MB and the runs themselves.
"""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time


def start_once(wine, probe):
    # Into a file, not a pipe: the Wine services the first start brings up
    # inherit the output and hold a pipe open long after the probe ended.
    with tempfile.TemporaryFile(mode="w+", dir=os.path.dirname(probe)) as output:
        before = time.time_ns()
        subprocess.run([wine, probe], cwd=os.path.dirname(probe), stdout=output,
                       stderr=subprocess.DEVNULL, timeout=120, check=True)
        output.seek(0)
        out = output.read()
    lines = [line for line in out.splitlines() if line.startswith("{")]
    if not lines:
        sys.exit(f"wine_startup: {probe} printed no figures: {out!r}")
    figures = json.loads(lines[-1])
    return (figures["painted_unix_ns"] - before) / 1e6, figures["rss_kb"] / 1024


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    wine, runs = sys.argv[1], int(sys.argv[2])
    probes = dict(arg.split("=", 1) for arg in sys.argv[3:])
    for probe in probes.values():
        start_once(wine, probe)  # fill the page cache and Wine's caches first
    ms = {name: [] for name in probes}
    mb = {name: [] for name in probes}
    for _ in range(runs):
        for name, probe in probes.items():
            t, m = start_once(wine, probe)
            ms[name].append(t)
            mb[name].append(m)
    result = {}
    for name in probes:
        q = statistics.quantiles(ms[name], n=10)
        result[name] = {
            "startup_ms": statistics.median(ms[name]),
            "startup_spread_ms": q[-1] - q[0],
            "peak_working_set_mb": statistics.median(mb[name]),
            "runs_ms": [round(t, 1) for t in ms[name]],
        }
    print(json.dumps(result, indent=1))


if __name__ == "__main__":
    main()
