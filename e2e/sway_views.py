#!/usr/bin/python3
"""Lists the windows in a sway layout tree (the JSON of `swaymsg -t get_tree`,
on standard input), tiled and floating alike.

Usage: sway_views.py [TITLE]
Prints one line per window, or per window titled exactly TITLE:
SHELL X Y W H FOCUSED PID TITLE, where SHELL is "xdg_shell" for a native
Wayland window and "xwayland" for an X11 one, X Y W H is the window's own
area on the screen (without the border and title bar sway draws) and
FOCUSED is 1 for the window that has the keyboard focus.
"""
import json
import sys


def views(node):
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        # Windows are the leaves that have a shell; workspaces and
        # containers have none.
        if child.get("shell"):
            yield child
        yield from views(child)


def main():
    if len(sys.argv) > 2:
        sys.exit(__doc__)
    title = sys.argv[1] if len(sys.argv) == 2 else None
    for view in views(json.load(sys.stdin)):
        name = view.get("name") or ""
        if title is not None and name != title:
            continue
        rect, inner = view["rect"], view["window_rect"]
        print(view["shell"], rect["x"] + inner["x"], rect["y"] + inner["y"],
              inner["width"], inner["height"], int(bool(view.get("focused"))),
              view.get("pid", 0), name)


if __name__ == "__main__":
    main()
