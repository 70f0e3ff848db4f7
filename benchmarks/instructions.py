#!/usr/bin/env python3
"""Instructions per event, counted by callgrind, for the program and its
plain-Qt floors: keystrokes, warm openings, the first opening in a process
and start-up (exec to the end of the first paint). Instruction counts do not
depend on the load of a shared machine, where wall time swings by tens of
per cent.

The benchmark programs switch the counting on around what they measure
(BenchSupport.h) and name each count; start-up is counted from exec, and the
probe switches the counting off where it reads the clock.

Usage: instructions.py BIN_DIR WORK_DIR [MOMENT...]
MOMENT is keystroke, open, first or startup; all four where none is given.
Needs DISPLAY (the same X server as the timed runs). Prints one JSON object."""

import glob
import json
import os
import re
import subprocess
import sys

VALGRIND = ["valgrind", "--tool=callgrind", "--quiet"]


def run(work, name, command, at_start):
    """Runs command under callgrind; returns {label: instructions} of its dumps."""
    folder = os.path.join(work, name)
    os.makedirs(folder, exist_ok=True)
    for old in glob.glob(os.path.join(folder, "callgrind.out*")):
        os.remove(old)
    subprocess.run(
        VALGRIND
        + [f"--instr-atstart={'yes' if at_start else 'no'}",
           "--callgrind-out-file=" + os.path.join(folder, "callgrind.out")]
        + command,
        check=True, stdout=subprocess.DEVNULL, timeout=3600)
    counts = {}
    for path in glob.glob(os.path.join(folder, "callgrind.out*")):
        label, total = None, None
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = re.match(r"desc: Trigger: (?:Client Request: )?(.*)", line)
                if m:
                    label = m.group(1).strip()
                m = re.match(r"(?:summary|totals): (\d+)", line)
                if m:
                    total = int(m.group(1))
        if label is not None and total is not None:
            counts[label] = total
    return counts


def per_event(counts, prefix):
    """{(key...): instructions per event} for labels prefix/.../N."""
    out = {}
    for label, total in counts.items():
        parts = label.split("/")
        if parts[0] != prefix:
            continue
        out[tuple(parts[1:-1])] = total / int(parts[-1])
    return out


def main():
    bin_dir, work = sys.argv[1], sys.argv[2]
    moments = set(sys.argv[3:]) or {"keystroke", "open", "first", "startup"}
    os.makedirs(work, exist_ok=True)
    figures = {}
    if "keystroke" in moments:
        keystrokes(bin_dir, work, figures)
    if "open" in moments or "first" in moments:
        openings(bin_dir, work, figures, "open" in moments, "first" in moments)
    if "startup" in moments:
        start_up(bin_dir, work, figures)
    print(json.dumps(figures))


def keystrokes(bin_dir, work, figures):
    # Keystrokes: (window, prefill, side) -> instructions per keystroke.
    keys = per_event(run(work, "keystroke", [os.path.join(bin_dir, "bench_keystroke"),
                                             "--instructions"], False), "keystroke")
    windows = []
    for (window, prefill, side), n in sorted(keys.items()):
        if prefill == "0" and side == "program":
            plain = keys[(window, prefill, "plain")]
            bare = keys[(window, prefill, "bare")]
            windows.append({"window": window, "program": round(n), "plain": round(plain),
                            "bare": round(bare), "ratio_vs_plain": n / plain,
                            "ratio_vs_bare": n / bare})
    figures["keystroke_instr_windows"] = windows
    figures["keystroke_instr_ratio_vs_plain"] = max(w["ratio_vs_plain"] for w in windows)
    figures["keystroke_instr_ratio_vs_bare"] = max(w["ratio_vs_bare"] for w in windows)
    figures["keystroke_instr_scaling"] = {
        f"{window}/{prefill}/{side}": round(n)
        for (window, prefill, side), n in sorted(keys.items()) if prefill != "0"}



def openings(bin_dir, work, figures, warm, first_in_process):
    names = subprocess.run([os.path.join(bin_dir, "bench_open"), "--windows"], check=True,
                           capture_output=True, text=True).stdout.split()
    windows = []
    if warm:
        # Warm openings: (window, side) -> instructions per opening.
        opens = per_event(run(work, "open", [os.path.join(bin_dir, "bench_open"),
                                             "--instructions"], False), "open")
        for window in names:
            n, plain, bare = (opens[(window, s)] for s in ("program", "plain", "bare"))
            windows.append({"window": window, "program": round(n), "plain": round(plain),
                            "bare": round(bare), "ratio_vs_plain": n / plain})
        figures["open_instr_windows"] = windows
        figures["open_instr_ratio_vs_plain"] = max(w["ratio_vs_plain"] for w in windows)
    if not first_in_process:
        return

    # The first opening in a process, one process each.
    windows = []
    for window in names:
        first = {}
        for side in ("program", "plain"):
            command = [os.path.join(bin_dir, "bench_open"), "--instructions", "--first", window]
            if side == "plain":
                command.append("--plain")
            counts = per_event(run(work, f"open-first-{window}-{side}", command, False),
                               "open-first")
            first[side] = counts[(window, side)]
        windows.append({"window": window, "program": round(first["program"]),
                        "plain": round(first["plain"]),
                        "ratio_vs_plain": first["program"] / first["plain"]})
    figures["open_first_instr_windows"] = windows
    figures["open_first_instr_ratio_vs_plain"] = max(w["ratio_vs_plain"] for w in windows)


def start_up(bin_dir, work, figures):
    # Start-up: exec to the end of the first paint.
    startup = {}
    for side, probe in (("program", "startup_probe"), ("plain_menu", "plain_menu_probe"),
                        ("bare", "bare_probe")):
        counts = run(work, f"startup-{side}", [os.path.join(bin_dir, probe)], True)
        startup[side] = max(counts.values())
    figures["startup_instr"] = startup["program"]
    figures["startup_instr_plain_menu"] = startup["plain_menu"]
    figures["startup_instr_bare"] = startup["bare"]
    figures["startup_instr_ratio_vs_plain_menu"] = startup["program"] / startup["plain_menu"]
    figures["startup_instr_ratio_vs_bare"] = startup["program"] / startup["bare"]


if __name__ == "__main__":
    main()
