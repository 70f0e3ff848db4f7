#!/usr/bin/python3
"""What a screen reader sees of the program, through AT-SPI.

  atspi_tree.py 0 start                 starts the accessibility bus, if need be
  atspi_tree.py PID wait-window TITLE   waits until the window shows in the tree
  atspi_tree.py PID dump                prints the program's tree, one line each
  atspi_tree.py PID check-tree          fails on an object a screen reader would
                                        read as nothing: a nameless one (but a text
                                        marked invisible, which it skips), or one
                                        shown with no size
  atspi_tree.py PID find ROLE NAME      prints the object's description; fails if
                                        there is no such shown object

Run under the session bus that the program uses. The first call starts the
accessibility bus, and the program attaches to it only once it appears, so
each command waits for the program (up to 30 s) before it fails.
"""

import sys
import time

import pyatspi

def application(pid):
    for _ in range(300):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                continue
        time.sleep(0.1)
    sys.exit(f"FAIL: the program (pid {pid}) never appeared on the accessibility bus")


def shown(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def extents(acc):
    try:
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height
    except Exception:
        return None


def walk(acc, depth=0):
    yield acc, depth
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def describe(acc):
    states = acc.getState()
    flags = [name for name, state in (("showing", pyatspi.STATE_SHOWING),
                                      ("focused", pyatspi.STATE_FOCUSED),
                                      ("enabled", pyatspi.STATE_ENABLED))
             if states.contains(state)]
    return (f"[{acc.getRoleName()}] {acc.name!r} description={acc.description!r} "
            f"at {extents(acc)} {' '.join(flags)}")


def main():
    pid = int(sys.argv[1])
    command = sys.argv[2]
    if command == "start":
        pyatspi.Registry.getDesktop(0)
        return
    app = application(pid)
    if command == "wait-window":
        title = sys.argv[3]
        for _ in range(300):
            for acc, depth in walk(app):
                if depth == 1 and acc.name == title and shown(acc):
                    return
            time.sleep(0.1)
        sys.exit(f"FAIL: no window '{title}' in the accessibility tree")
    elif command == "dump":
        for acc, depth in walk(app):
            print("  " * depth + describe(acc))
    elif command == "check-tree":
        bad = []
        for acc, depth in walk(app):
            if depth == 0:
                continue
            ext = extents(acc)
            hidden_text = (acc.getRoleName() == "label"
                           and not acc.getState().contains(pyatspi.STATE_VISIBLE))
            if shown(acc) and ext is not None and (ext[2] <= 0 or ext[3] <= 0):
                bad.append("empty: " + describe(acc))
            elif not acc.name and not hidden_text:
                bad.append("nameless: " + describe(acc))
        if bad:
            sys.exit("FAIL: a screen reader would read these as nothing:\n  " + "\n  ".join(bad))
    elif command == "find":
        role, name = sys.argv[3], sys.argv[4]
        for acc, _ in walk(app):
            if acc.getRoleName() == role and acc.name == name and shown(acc):
                print(acc.description)
                return
        sys.exit(f"FAIL: no shown [{role}] named '{name}' in the accessibility tree")
    elif command == "focused":
        for acc, _ in walk(app):
            if acc.getState().contains(pyatspi.STATE_FOCUSED):
                print(f"{acc.getRoleName()}|{acc.name}")
                return
        sys.exit("FAIL: nothing has the focus in the accessibility tree")
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
