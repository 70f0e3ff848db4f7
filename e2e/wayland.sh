#!/usr/bin/env bash
# The program in a Wayland session, under a headless sway of this script's own
# with XWayland on, started with only the environment such a session gives
# its programs:
#  (a) DISPLAY and WAYLAND_DISPLAY both set: it runs through XWayland, where
#      window managers keep dialog mode working, and Esc ends it;
#  (b) WAYLAND_DISPLAY alone: it falls back to Wayland itself; Space on the
#      menu's first button opens 三角形, typing redraws the name on the
#      picture and nothing else, Esc closes the generator, Esc on the menu
#      ends the program with status 0.
# sway refuses to run as root, and its XWayland admits only its own user's
# clients: run as root, the script runs sway and the program as nobody.
# Exits 77 (skipped) only when sway cannot start on the machine at all.
#
#   e2e/wayland.sh PROGRAM
set -euo pipefail
shopt -s inherit_errexit
source "$(dirname "$0")/lib.sh"

APP_BIN="$1"
MAIN="溪岚头像大全- by霁川"
GEN="头像生成器- by霁川"
# 三角形 in its client coordinates: size, the picture box, and the area
# where its name is drawn (as e2e/generators.sh has them).
GEN_SIZE="286 321"
PICTURE="8 8 248 240"
TEXT="56 160 160 32"

# Keys typed here must never reach the developer's own session.
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK

for t in sway swaymsg grim wtype setpriv pgrep xdotool /usr/bin/python3 "$IM_CONVERT" "$IM_COMPARE"; do
    command -v "$t" >/dev/null 2>&1 || fail "required tool '$t' is missing (see scripts/packages.txt)"
done
[[ -x "$APP_BIN" ]] || fail "program binary '$APP_BIN' not found"

ARTIFACTS="${E2E_ARTIFACTS:-$PWD/e2e-artifacts}/wayland"
rm -rf "$ARTIFACTS"
mkdir -p "$ARTIFACTS"

AS=()
SESSION_UID=$EUID
if [[ $EUID -eq 0 ]]; then
    SESSION_UID=65534
    AS=(setpriv "--reuid=$SESSION_UID" "--regid=$SESSION_UID" --clear-groups)
fi

# The session's folders live in a short temporary folder rather than the
# build folder: a Wayland socket's path must fit in 108 bytes, and the
# unprivileged user may not be able to reach the build folder at all.
WORK="$(mktemp -d "${TMPDIR:-/tmp}/xilan-wayland.XXXXXX")"
chmod 755 "$WORK"
mkdir -m 700 "$WORK/run"
mkdir -m 700 "$WORK/home"
if [[ $EUID -eq 0 ]]; then
    chown 65534:65534 "$WORK/run" "$WORK/home"
fi
SWAY_PID=""
XDISPLAY=""
SWAY_LOG="$ARTIFACTS/sway.log"
APP_LOG="$ARTIFACTS/program.log"

cleanup() {
    local rc=$?
    local i pid xwayland=()
    stop_app
    if [[ -n "$SWAY_PID" ]] && [[ "$(cat "/proc/$SWAY_PID/comm" 2>/dev/null)" == sway ]]; then
        # sway's XWayland is detached from it and ends shortly after it; it
        # is known by the display it serves, which is ours while sway runs.
        if [[ -n "$XDISPLAY" ]]; then
            mapfile -t xwayland < <(pgrep -u "$SESSION_UID" -x -a Xwayland |
                awk -v d="$XDISPLAY" '$3 == d { print $1 }')
        fi
        kill "$SWAY_PID" 2>/dev/null || true
        for pid in "$SWAY_PID" "${xwayland[@]}"; do
            for ((i = 0; i < 50; i++)); do
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.1
            done
            kill -9 "$pid" 2>/dev/null || true
        done
    fi
    wait 2>/dev/null || true
    rm -rf "$WORK"
    # Keep what a failure left behind.
    if [[ $rc -eq 0 || $rc -eq 77 ]]; then
        rm -rf "$ARTIFACTS"
    fi
    exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Tools acting on the session (swaymsg, grim, wtype) run as the caller: the
# sockets are open to it when it is root, and to its own user otherwise.
in_session() {
    env XDG_RUNTIME_DIR="$WORK/run" WAYLAND_DISPLAY="$WAYLAND" "$@"
}

views() {
    swaymsg -s "$SWAYSOCK" -t get_tree | /usr/bin/python3 "$E2E_DIR/sway_views.py" "$@"
}

fail() {
    echo "FAIL: $*" >&2
    if [[ -n "${SWAYSOCK:-}" ]]; then
        echo "windows (shell x y w h focused pid title):" >&2
        views >&2 || true
        in_session grim "$ARTIFACTS/failure-screen.png" 2>/dev/null || true
    fi
    # Where a program that should have ended hangs.
    if app_running && command -v gdb >/dev/null 2>&1; then
        echo "--- the program's threads" >&2
        gdb -p "$APP_PID" -batch -ex "thread apply all bt" 2>&1 | grep '^\(#\|Thread\)' >&2 || true
    fi
    echo "--- the program's output" >&2
    cat "$APP_LOG" >&2 2>/dev/null || true
    echo "--- sway's log (end)" >&2
    tail -n 30 "$SWAY_LOG" >&2 2>/dev/null || true
    echo "Screenshots and logs are kept in $ARTIFACTS" >&2
    exit 1
}

# ------------------------------------------------------------------ sway

note "sway as user $SESSION_UID, in $WORK"
# Once sway has set up its sockets, it runs the config's exec lines with the
# session's variables; their values come back through a file (in sway's
# working folder, so that no path needs quoting in the config).
cat >"$WORK/config" <<'EOF'
output HEADLESS-1 resolution 1024x768
xwayland enable
exec printenv WAYLAND_DISPLAY DISPLAY SWAYSOCK >session.tmp && mv session.tmp session
EOF
(
    cd "$WORK/run"
    exec env -i PATH="$PATH" HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run" \
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        "${AS[@]}" sway -c "$WORK/config"
) >"$SWAY_LOG" 2>&1 </dev/null &
SWAY_PID=$!

for ((i = 0; i < 150; i++)); do
    [[ -s "$WORK/run/session" ]] && break
    if ! kill -0 "$SWAY_PID" 2>/dev/null; then
        cat "$SWAY_LOG" >&2
        echo "SKIP: sway cannot start on this machine (its log above)" >&2
        exit 77
    fi
    sleep 0.1
done
[[ -s "$WORK/run/session" ]] || fail "sway runs but did not report its session within 15s (no XWayland?)"
mapfile -t session <"$WORK/run/session"
[[ ${#session[@]} -eq 3 ]] || fail "sway's session is incomplete: ${session[*]}"
WAYLAND="${session[0]}"
XDISPLAY="${session[1]}"
SWAYSOCK="${session[2]}"
note "Wayland display $WAYLAND, XWayland display $XDISPLAY"

# ------------------------------------------------------------------ program

# The unprivileged user may not reach the build folder; the program needs
# nothing from it but the binary itself.
if ! "${AS[@]}" /usr/bin/test -r "$APP_BIN" -a -x "$APP_BIN"; then
    mkdir "$WORK/bin"
    cp "$APP_BIN" "$WORK/bin/xilan-avatars"
    chmod 755 "$WORK/bin" "$WORK/bin/xilan-avatars"
    APP_BIN="$WORK/bin/xilan-avatars"
    note "user $SESSION_UID cannot read the binary where it is: running a copy"
fi

# The sanitizer pass's settings (its leak suppressions among them) reach the
# program; a session would not have them, and they change nothing else.
SANITIZER_ENV=()
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    [[ -n "${!name:-}" ]] && SANITIZER_ENV+=("$name=${!name}")
done

# Starts the program with what a sway session gives its programs, plus the
# NAME=VALUE arguments.
start_session_app() {
    echo "--- started with $*" >>"$APP_LOG"
    env -i PATH="$PATH" HOME="$WORK/home" LANG=C.UTF-8 XDG_RUNTIME_DIR="$WORK/run" \
        XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway SWAYSOCK="$SWAYSOCK" \
        WAYLAND_DISPLAY="$WAYLAND" "${SANITIZER_ENV[@]}" "$@" \
        "${AS[@]}" "$APP_BIN" >>"$APP_LOG" 2>&1 </dev/null &
    APP_PID=$!
}

# Prints "SHELL X Y W H" of the program's window titled TITLE once sway shows
# it with the keyboard focus, at a place that has held for 0.3s: sway may
# still move it by the height of a title bar once the window has asked for
# sway's decorations.
wait_view() {
    local title="$1" i line last="" same=0 shell x y w h focused pid
    for ((i = 0; i < 150; i++)); do
        line="$(views "$title")"
        if [[ -n "$line" ]]; then
            read -r shell x y w h focused pid _ <<<"$line"
            [[ "$pid" == "$APP_PID" ]] ||
                fail "window '$title' belongs to process $pid, not to the program ($APP_PID)"
            if [[ "$focused" == 1 && "$line" == "$last" ]]; then
                same=$((same + 1))
                if [[ $same -ge 3 ]]; then
                    echo "$shell $x $y $w $h"
                    return 0
                fi
            else
                same=0
            fi
            last="$line"
        fi
        app_running || fail "the program ended while waiting for window '$title'"
        sleep 0.1
    done
    fail "no window '$title' with the keyboard focus at a steady place within 15s"
}

wait_view_gone() {
    local title="$1" i
    for ((i = 0; i < 100; i++)); do
        [[ -z "$(views "$title")" ]] && return 0
        sleep 0.1
    done
    fail "window '$title' is still there 10s after it should have closed"
}

# Types with wtype; the start delay keeps the first key from being lost.
keys() {
    in_session wtype -s 300 "$@" || fail "wtype could not type $*"
}

# Screenshot of the screen rectangle X Y W H, taken once two captures in a
# row agree (a repaint may be under way).
grim_stable() {
    stable_capture "$1" in_session grim -g "$2,$3 ${4}x$5"
}

# ------------------------------------------------------------------ (a)

note "(a) DISPLAY and WAYLAND_DISPLAY set"
start_session_app DISPLAY="$XDISPLAY"
view="$(wait_view "$MAIN")"
read -r shell _ <<<"$view"
[[ "$shell" == xwayland ]] ||
    fail "with an X server at hand (XWayland $XDISPLAY) the program runs on '$shell', expected xwayland"
# The X server itself, asked as the program's user, knows the window too.
"${AS[@]}" env DISPLAY="$XDISPLAY" xdotool search --name "^${MAIN}\$" >/dev/null ||
    fail "XWayland ($XDISPLAY) has no window '$MAIN'"
note "the menu is an X11 window on XWayland"
keys -k Escape
expect_exit_status 0

# ------------------------------------------------------------------ (b)

note "(b) WAYLAND_DISPLAY alone"
start_session_app
view="$(wait_view "$MAIN")"
read -r shell _ <<<"$view"
[[ "$shell" == xdg_shell ]] || fail "without an X server the program runs on '$shell', expected xdg_shell"
note "the menu is a Wayland window"

# The menu opens with the focus on its first button, 三角形.
keys -k space
view="$(wait_view "$GEN")"
read -r shell x y w h <<<"$view"
[[ "$shell" == xdg_shell ]] || fail "the generator runs on '$shell', expected xdg_shell"
[[ "$w $h" == "$GEN_SIZE" ]] || fail "the generator is ${w}x$h, expected 三角形's size ${GEN_SIZE/ /x}"
note "三角形 open at $x,$y"

read -r px py pw ph <<<"$PICTURE"
read -r tx ty tw th <<<"$TEXT"
before="$ARTIFACTS/before.png"
after="$ARTIFACTS/after.png"
grim_stable "$before" $((x + px)) $((y + py)) "$pw" "$ph"
# The first input has the focus on opening.
keys abc
grim_stable "$after" $((x + px)) $((y + py)) "$pw" "$ph"
# Anti-aliased edges may touch the pixel next to the area.
result="$(changed_pixels "$before" "$after" $((tx - px)) $((ty - py)) "$tw" "$th" 1)"
read -r inside outside bbox <<<"$result"
note "typing 'abc' changed $inside pixels where the name is drawn, $outside elsewhere in the picture (changes span $bbox)"
[[ "$inside" -gt 0 ]] || fail "typing 'abc' did not change the picture (see $before, $after)"
[[ "$outside" -eq 0 ]] || fail "typing 'abc' changed $outside pixels of the picture outside the name's area (changes span $bbox)"

keys -k Escape
wait_view_gone "$GEN"
wait_view "$MAIN" >/dev/null
note "the generator closed, the menu has the focus"
keys -k Escape
wait_view_gone "$MAIN"
# Told apart from not ending at all: a process that lingers once its
# windows have gone is one the user can no longer see or close.
for ((i = 0; i < 100; i++)); do
    app_running || break
    sleep 0.1
done
app_running && fail "the program's windows are gone, but it has not ended 10s later"
expect_exit_status 0
note "done in ${SECONDS}s"
