#!/usr/bin/env python3
"""Zips a folder for Windows users: PARENT/NAME into ZIP, with NAME as the one
top folder in it, deflated at the highest level, the files in sorted order.

  zip-folder.py PARENT NAME ZIP

Info-ZIP's zip marks no file name as UTF-8 (it adds a Unicode extra field
that Explorer does not read), so Explorer on a Chinese Windows would show
说明.txt in the wrong code page. Python's zipfile sets the UTF-8 flag on every
name that is not plain ASCII.
"""

import os
import sys
import zipfile


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    parent, name, out = sys.argv[1:]
    paths = []
    for root, dirs, files in os.walk(os.path.join(parent, name)):
        dirs.sort()
        paths += [os.path.join(root, f) for f in sorted(files)]
    with zipfile.ZipFile(out + ".new", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for path in paths:
            z.write(path, os.path.relpath(path, parent).replace(os.sep, "/"))
    os.replace(out + ".new", out)


if __name__ == "__main__":
    main()
