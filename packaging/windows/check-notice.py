#!/usr/bin/env python3
"""Checks 说明.txt as it is in the zip: that it is there, beside the program;
that it starts with the UTF-8 byte order mark (without it Notepad on a
Chinese Windows reads it as GBK) and ends every line with CRLF; that it
names every library source package at exactly the version that was built
(the lines of build-deps' PREFIX/sources) and, in the Qt notice, Qt's own;
that every DLL in the zip is named in it; and, given the build's list of the
files built into the program as resources, the Debian source package and
version of each of them.

  check-notice.py ZIP SOURCES [EMBEDDED]

Prints what is wrong and exits 1, or exits 0.
"""

import os
import re
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from notice import debian_origin  # noqa: E402  (beside this script)

NAME = "说明.txt"
BOM = b"\xef\xbb\xbf"


def names_package(lines, package, version):
    """The list names each package as "  PACKAGE VERSION", alone or followed
    by its Debian packages in brackets."""
    return any(re.fullmatch(rf"\s+{re.escape(package)} {re.escape(version)}(（.*）)?", line)
               for line in lines)


def problems(zip_path, sources_path, embedded_path=None):
    with zipfile.ZipFile(zip_path) as z:
        names = z.namelist()
        programs = [n for n in names if n.rsplit("/", 1)[-1] == "xilan-avatars.exe"]
        if len(programs) != 1:
            return [f"the zip holds {len(programs)} copies of xilan-avatars.exe"]
        folder = programs[0][: -len("xilan-avatars.exe")]
        if folder + NAME not in names:
            unflagged = [i.filename for i in z.infolist()
                         if not i.flag_bits & 0x800 and not i.filename.isascii()]
            if unflagged:
                return [f"{unflagged[0]} is stored without the zip's UTF-8 flag"
                        f" (Explorer would show {NAME} in the wrong code page)"]
            return [f"no {NAME} beside {programs[0]}"]
        raw = z.read(folder + NAME)
        dlls = [n.rsplit("/", 1)[-1] for n in names if n.lower().endswith(".dll")]

    found = []
    if not raw.startswith(BOM):
        found.append(f"{NAME} does not start with the UTF-8 byte order mark")
    if re.search(rb"(?<!\r)\n", raw) or re.search(rb"\r(?!\n)", raw):
        found.append(f"{NAME} has a line that does not end in CRLF")
    try:
        text = raw.removeprefix(BOM).decode("utf-8")
    except UnicodeDecodeError as e:
        return found + [f"{NAME} is not UTF-8: {e}"]
    lines = text.split("\r\n")

    for entry in open(sources_path, encoding="utf-8").read().split("\n"):
        words = entry.split()
        if not words:
            continue
        package, version = words[0], words[1]
        if not names_package(lines, package, version):
            found.append(f"{NAME} does not name {package} {version}, which was built")
        if package == "qt6-base" and f"qt6-base={version}" not in text:
            found.append(f"{NAME}'s Qt notice does not point at qt6-base {version}")
    # The files of each library are listed on a line of their own:
    # "      文件：Qt6Core.dll, platforms\qwindows.dll".
    listed = set()
    for line in lines:
        if line.lstrip().startswith("文件："):
            for path in line.split("：", 1)[1].split(", "):
                listed.add(path.rsplit("\\", 1)[-1].lower())
    for dll in dlls:
        if dll.lower() not in listed:
            found.append(f"{NAME} does not list {dll}, which is in the zip")
    if embedded_path:
        for path in open(embedded_path, encoding="utf-8").read().split():
            origin = debian_origin(path)
            if origin is None:
                found.append(f"{path}, built into the program, is in no Debian package")
            elif not names_package(lines, origin[0], origin[1]):
                found.append(f"{NAME} does not name {origin[0]} {origin[1]},"
                             f" whose {os.path.basename(path)} is built into the program")
    return found


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    found = problems(*sys.argv[1:])
    for problem in found:
        print(f"FAIL: {problem}", file=sys.stderr)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
