#!/usr/bin/env bash
# The e2e fixtures' set-up and clean-up: xvfb.sh start STATE_DIR [wm], or
# xvfb.sh stop STATE_DIR; with wm, openbox and tint2 run on the server too.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
case "${1:-}" in
start)
    require_tools
    xvfb_start "$2" "${3:-}"
    note "Xvfb on :$(cat "$2/display"), pid $(cat "$2/pid")"
    ;;
stop)
    xvfb_stop "$2"
    ;;
*)
    echo "usage: $0 start STATE_DIR [wm] | stop STATE_DIR" >&2
    exit 2
    ;;
esac
