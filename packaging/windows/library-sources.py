#!/usr/bin/env python3
"""Writes the record of where the libraries in the portable Windows folder
come from: for each file but the program itself, the Debian source package
and the exact version it was built from, as a short UTF-8 text a Windows user
can open (CRLF line ends, for every Notepad).

  library-sources.py --manifest FILE --cache PREFIX --out FILE --title TEXT

The manifest is deploy.py's ("DEST<tab>SOURCE" per file). A file from
PREFIX/<library>/ (what packaging/windows/build-deps built) takes the version
line of PREFIX/.done-<library>; any other file is looked up with dpkg as the
Debian package that installed it. A library built from an older source than
the newest one listed (see fetch_source in scripts/lib.sh) is marked so in
the record, and said as a warning here, on every run that makes the folder.
A file whose origin is unknown stops the script: the record is complete or
there is none.
"""

import argparse
import os
import subprocess
import sys


def built_origin(cache, source):
    """(package, version, newest or None, "") for a file built into the cache."""
    rel = os.path.relpath(source, cache)
    if rel.startswith(".."):
        return None
    library = rel.split(os.sep, 1)[0]
    stamp = os.path.join(cache, f".done-{library}")
    if not os.path.isfile(stamp):
        return None
    words = open(stamp, encoding="utf-8").read().split()
    if len(words) == 4 and words[2] == "older-than":
        return words[0], words[1], words[3], ""
    if len(words) == 2:
        return words[0], words[1], None, ""
    sys.exit(f"library-sources: {stamp} is not a version line: {' '.join(words)}")


def debian_origin(source):
    """(source package, version, None, binary package and version) of the
    Debian package owning a file: GCC's run-time libraries, say, are versioned
    by their binary package (12.2.0-14+25.2) more plainly than by their
    source (gcc-mingw-w64 25.2)."""
    for path in (source, os.path.realpath(source)):
        found = subprocess.run(["dpkg-query", "-S", path], capture_output=True, text=True)
        if found.returncode == 0:
            package = found.stdout.splitlines()[0].split(":", 1)[0].split(",")[0].strip()
            fields = subprocess.run(
                ["dpkg-query", "-W", "-f=${source:Package} ${source:Version} ${Version}", package],
                check=True, capture_output=True, text=True).stdout.split()
            return fields[0], fields[1], None, f"{package} {fields[2]}"
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--manifest", required=True)
    parser.add_argument("--cache", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--title", required=True)
    parser.add_argument("--program", required=True,
                        help="the program's own file, which is not a library")
    args = parser.parse_args()
    cache = os.path.abspath(args.cache)

    groups = {}
    for line in open(args.manifest, encoding="utf-8"):
        dest, source = line.rstrip("\n").split("\t")
        if dest == args.program:
            continue
        origin = built_origin(cache, source) or debian_origin(source)
        if origin is None:
            sys.exit(f"library-sources: where {dest} ({source}) comes from is unknown")
        groups.setdefault(origin, []).append(dest.replace("/", "\\"))

    lines = [args.title,
             "The libraries in this folder and the Debian source packages (exact versions)"
             " they were built from.",
             "本文件夹中各个库文件及其来源：Debian 源码包和确切的版本。",
             ""]
    for (package, version, newest, binary), files in sorted(groups.items(), key=str):
        lines.append(f"{package} {version}" + (f" (Debian package {binary})" if binary else ""))
        lines.append("    " + ", ".join(sorted(files, key=str.lower)))
        if newest:
            warning = (f"WARNING: {package} {version} is older than {newest}, the newest"
                       f" version listed when this was built; it may lack that version's"
                       f" security fixes.")
            lines.append("    " + warning)
            print(f"WARNING: the Windows package ships {package} {version}, older than"
                  f" {newest}", file=sys.stderr)
    with open(args.out, "w", encoding="utf-8", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
