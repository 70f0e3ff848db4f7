#!/usr/bin/env python3
"""Assembles the portable Windows folder of the program and checks it.

The folder holds the program, the toolkit plugins it loads and the files it
reads, and then exactly the DLLs that any of those import, found by reading
their PE import tables, recursively; everything is stripped. Finally every
file's imports are checked again: each must be in the folder or be a
Windows system DLL. Anything else is an error, so a DLL that a user's machine
would miss cannot go unnoticed.

  deploy.py --out DIR --exe PROGRAM.exe [--search DIR]... \
            [--copy SOURCE=RELATIVE/DEST]... --objdump TOOL --strip TOOL \
            [--manifest FILE]

--manifest writes where each file in the folder came from, one
"RELATIVE/DEST<tab>SOURCE" line per file, for the record of the libraries'
source versions that goes into the folder too.
"""

import argparse
import os
import shutil
import subprocess
import sys

# DLLs that every Windows installation has; the program may import these and
# must not ship them. Anything imported that is neither here nor found in the
# search folders stops the deployment.
SYSTEM_DLLS = {
    "advapi32.dll", "authz.dll", "bcrypt.dll", "comctl32.dll", "comdlg32.dll",
    "crypt32.dll", "d3d11.dll", "d3d12.dll", "d3d9.dll", "dwmapi.dll", "dwrite.dll",
    "dxgi.dll", "gdi32.dll", "gdiplus.dll", "imm32.dll", "iphlpapi.dll", "kernel32.dll",
    "mpr.dll", "msvcrt.dll", "netapi32.dll", "ntdll.dll", "ole32.dll", "oleacc.dll",
    "oleaut32.dll", "propsys.dll", "psapi.dll", "rpcrt4.dll", "secur32.dll",
    "setupapi.dll", "shcore.dll", "shell32.dll", "shlwapi.dll", "user32.dll",
    "userenv.dll", "usp10.dll", "uxtheme.dll", "version.dll", "winmm.dll",
    "winspool.drv", "ws2_32.dll", "wtsapi32.dll",
}


def is_system(dll):
    name = dll.lower()
    return name in SYSTEM_DLLS or name.startswith(("api-ms-win-", "ext-ms-win-"))


def imports(objdump, path):
    out = subprocess.run([objdump, "-p", path], check=True, capture_output=True,
                         text=True).stdout
    return [line.split("DLL Name:", 1)[1].strip()
            for line in out.splitlines() if "DLL Name:" in line]


def pe_files(folder):
    for root, _, files in os.walk(folder):
        for f in sorted(files):
            if f.lower().endswith((".exe", ".dll")):
                yield os.path.join(root, f)


def find(dll, search):
    for folder in search:
        for candidate in os.listdir(folder) if os.path.isdir(folder) else []:
            if candidate.lower() == dll.lower():
                return os.path.join(folder, candidate)
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--search", action="append", default=[])
    parser.add_argument("--copy", action="append", default=[])
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--strip", required=True)
    parser.add_argument("--manifest")
    args = parser.parse_args()
    origins = {}

    if os.path.exists(args.out):
        shutil.rmtree(args.out)
    os.makedirs(args.out)
    shutil.copy2(args.exe, args.out)
    origins[os.path.basename(args.exe)] = os.path.abspath(args.exe)
    for item in args.copy:
        source, dest = item.split("=", 1)
        target = os.path.join(args.out, dest)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(source, target)
        origins[dest] = os.path.abspath(source)

    # Every DLL goes beside the program, where Windows looks first.
    present = {f.lower() for f in os.listdir(args.out)}
    queue = list(pe_files(args.out))
    while queue:
        path = queue.pop()
        for dll in imports(args.objdump, path):
            if dll.lower() in present or is_system(dll):
                continue
            found = find(dll, args.search)
            if not found:
                sys.exit(f"deploy: {os.path.basename(path)} imports {dll}, which is neither in "
                         f"the search folders nor a Windows system DLL")
            shutil.copy2(found, args.out)
            origins[os.path.basename(found)] = os.path.abspath(found)
            present.add(dll.lower())
            queue.append(os.path.join(args.out, os.path.basename(found)))

    for path in pe_files(args.out):
        subprocess.run([args.strip, "--strip-unneeded", path], check=True)

    # The check, on the folder as it will be zipped.
    top = {f.lower() for f in os.listdir(args.out)}
    missing = []
    for path in pe_files(args.out):
        for dll in imports(args.objdump, path):
            if dll.lower() not in top and not is_system(dll):
                missing.append(f"{os.path.relpath(path, args.out)} imports {dll}")
    if missing:
        sys.exit("deploy: imports not satisfied:\n  " + "\n  ".join(missing))

    if args.manifest:
        with open(args.manifest, "w", encoding="utf-8") as f:
            for dest, source in sorted(origins.items()):
                f.write(f"{dest}\t{source}\n")

    total = 0
    for root, _, files in os.walk(args.out):
        for f in sorted(files):
            path = os.path.join(root, f)
            size = os.path.getsize(path)
            total += size
            print(f"  {size / 1e6:7.2f} MB  {os.path.relpath(path, args.out)}")
    print(f"  {total / 1e6:7.2f} MB  in all; every import is in the folder or part of Windows")


if __name__ == "__main__":
    main()
