#!/usr/bin/env bash
# The e2e fixtures' set-up and clean-up: xvfb.sh start STATE_DIR [DESKTOP],
# or xvfb.sh stop STATE_DIR. DESKTOP is plain (the default: no window
# manager), openbox (openbox with a tint2 taskbar), mutter or kwin (GNOME's
# or KDE's compositor nested in the server, X11 programs on its XWayland).
set -euo pipefail
shopt -s inherit_errexit
source "$(dirname "$0")/lib.sh"
case "${1:-}" in
start)
    require_tools
    started=$(date +%s%N)
    xvfb_start "$2" "${3:-}"
    took=$((($(date +%s%N) - started) / 1000000))
    note "$(cat "$2/desktop") on Xvfb :$(cat "$2/display") (pid $(cat "$2/pid"))${3:+, programs on $(cat "$2/client_display" 2>/dev/null || echo ":$(cat "$2/display")")}, ready in $took ms"
    ;;
stop)
    xvfb_stop "$2"
    ;;
*)
    echo "usage: $0 start STATE_DIR [plain|openbox|mutter|kwin] | stop STATE_DIR" >&2
    exit 2
    ;;
esac
