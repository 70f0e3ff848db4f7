# Helpers for the end-to-end tests and scripts/screenshots: an Xvfb server,
# the program under it, its windows, the keyboard and screenshots. Sourced,
# not run. Everything fails loudly through fail(), which names the step.
#
# Each scenario runs on a server with no window manager, where windows have
# no frame (outer size = X window size) and keyboard focus never follows
# activation, so a window is given the focus explicitly before every key sent
# to it; and, with E2E_WM=1, under openbox with a tint2 taskbar, as users run
# the program, where windows are framed and activated as a user activates
# them. The window-manager scenarios run under GNOME's mutter and KDE's KWin
# as well (E2E_DESKTOP names the desktop). Geometry checks compare the outer
# rectangle, frame included, everywhere.

E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
SCREEN_W=1024
SCREEN_H=768

# The first ImageMagick on PATH may be a stand-in; these are the real ones.
IM_CONVERT=/usr/bin/convert
IM_IMPORT=/usr/bin/import
IM_COMPARE=/usr/bin/compare

APP_PID=""
APP_STATUS=""
ARTIFACTS=""
# Arguments for the program's command line, which it must ignore.
APP_ARGS=()

fail() {
    echo "FAIL: $*" >&2
    if [[ -n "$ARTIFACTS" && -d "$ARTIFACTS" ]]; then
        save_shot "$ARTIFACTS/failure-screen.png" 2>/dev/null || true
        echo "Screenshots and the program's output are kept in $ARTIFACTS" >&2
    fi
    exit 1
}

note() {
    echo "-- $*"
}

require_tools() {
    local t
    for t in Xvfb xdotool xwininfo xprop "$IM_CONVERT" "$IM_IMPORT" "$IM_COMPARE" /usr/bin/python3; do
        command -v "$t" >/dev/null 2>&1 || fail "required tool '$t' is missing (see scripts/packages.txt)"
    done
}

# ---------------------------------------------------------------- servers
#
# One fixture's folder (STATE_DIR) holds the server that the scenarios of one
# desktop share, and what they need to reach it:
#   display         the Xvfb server's display number: the screen that
#                   screenshots are taken of
#   pid             Xvfb's pid
#   desktop         plain, openbox, mutter or kwin
#   client_display  under mutter or KWin, their XWayland display, where a
#                   user's X11 programs run and so where the program and
#                   every X client of a scenario run; without it, Xvfb's
#   xauthority      the cookie file that display asks for ("" for none)
#   session.pid     the compositor's session (it leads a process group)
#   openbox.pid, tint2.pid, *.log, home/ (HOME and the XDG folders of the
#                   desktop's own programs, so that they write nothing
#                   outside the build folder)
#
# GNOME's mutter and KDE's KWin run nested: each draws its output into one
# window on the Xvfb server that covers the screen, and runs a rootless
# XWayland for X11 programs, whose coordinates are the screen's. The picture
# a user sees (frames, title bars, the desktop) is only in that window, and
# the keyboard and pointer reach the compositor through it, so screenshots
# and input go to Xvfb, everything else to XWayland.

# Starts a server on a free display, which the server picks itself
# (-displayfd), so that parallel builds or a developer's own :0 never clash,
# and on it DESKTOP: nothing ("" or plain), openbox (or wm) with a tint2
# taskbar, mutter or kwin. Records all in STATE_DIR.
xvfb_start() {
    local state="$1" desktop="${2:-plain}"
    [[ "$desktop" != wm ]] || desktop=openbox
    case "$desktop" in
    plain | openbox | mutter | kwin) ;;
    *) echo "FAIL: unknown desktop '$desktop' (plain, openbox, mutter or kwin)" >&2; return 1 ;;
    esac
    mkdir -p "$state"
    xvfb_stop "$state"
    rm -f "$state/display" "$state/pid" "$state/client_display" "$state/xauthority"
    echo "$desktop" >"$state/desktop"
    # Detached from the caller's session and output, so that a CTest setup
    # step can finish while the server lives on.
    setsid Xvfb -displayfd 9 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp -noreset \
        9>"$state/display" >"$state/xvfb.log" 2>&1 </dev/null &
    echo $! >"$state/pid"
    local i
    for ((i = 0; i < 200; i++)); do
        if [[ -s "$state/display" ]] && grep -q '^[0-9]\+$' "$state/display"; then
            if DISPLAY=":$(cat "$state/display")" xwininfo -root >/dev/null 2>&1; then
                case "$desktop" in
                plain) return 0 ;;
                openbox) wm_start "$state" && return 0 ;;
                *) compositor_start "$state" "$desktop" && return 0 ;;
                esac
                # Nothing half started is left behind.
                xvfb_stop "$state"
                return 1
            fi
        fi
        kill -0 "$(cat "$state/pid")" 2>/dev/null || break
        sleep 0.1
    done
    cat "$state/xvfb.log" >&2
    echo "FAIL: Xvfb did not start (log above)" >&2
    return 1
}

# Runs COMMAND... detached, with HOME and the XDG folders in STATE_DIR/home.
desktop_env() {
    local state="$1"
    shift
    mkdir -p "$state/home/config" "$state/home/cache" "$state/home/data"
    env HOME="$state/home" XDG_CONFIG_HOME="$state/home/config" XDG_CACHE_HOME="$state/home/cache" \
        XDG_DATA_HOME="$state/home/data" DISPLAY=":$(cat "$state/display")" "$@"
}

# The window manager and the taskbar, on the server recorded in STATE_DIR;
# their pids go into STATE_DIR too, and xvfb_stop ends them. Waits until
# openbox manages the screen and tint2 shows its panel.
wm_start() {
    local state="$1" i
    DISPLAY=":$(cat "$state/display")"
    export DISPLAY
    desktop_env "$state" setsid openbox --sm-disable >"$state/openbox.log" 2>&1 </dev/null &
    echo $! >"$state/openbox.pid"
    for ((i = 0; i < 100; i++)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
        { cat "$state/openbox.log" >&2; echo "FAIL: openbox did not start" >&2; return 1; }
    # tint2 copies its default configuration into the (fixture's) home
    # folder and runs with it, as it does for a user.
    desktop_env "$state" setsid tint2 >"$state/tint2.log" 2>&1 </dev/null &
    echo $! >"$state/tint2.pid"
    for ((i = 0; i < 100; i++)); do
        xdotool search --classname tint2 >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    cat "$state/tint2.log" >&2
    echo "FAIL: tint2 did not start" >&2
    return 1
}

# mutter or KWin (DESKTOP), nested in the Xvfb server recorded in STATE_DIR,
# in a D-Bus session of its own as in a desktop session (mutter does not run
# without one; KWin's shortcuts, Alt+F4 among them, need it). Waits until
# its XWayland answers and the window manager manages it, then records that
# display in STATE_DIR.
compositor_start() {
    local state="$1" desktop="$2" run=() tool
    case "$desktop" in
    mutter)
        tool="$(command -v mutter)" || { echo "FAIL: mutter is missing (see scripts/packages.txt)" >&2; return 1; }
        # The nested output's size; without it mutter opens 800x600.
        run=(env MUTTER_DEBUG_DUMMY_MODE_SPECS="${SCREEN_W}x${SCREEN_H}"
            "$tool" --nested --wayland-display=wayland-e2e)
        ;;
    kwin)
        tool="$(command -v kwin_wayland)" || { echo "FAIL: kwin_wayland is missing (see scripts/packages.txt)" >&2; return 1; }
        # Debian's kwin_wayland carries file capabilities (to raise its
        # scheduling priority), and exec of such a file fails where the
        # process may not gain them, as in containers. A plain copy, which
        # cp makes without them, runs anywhere; the system's is left alone.
        cmp -s "$tool" "$state/kwin_wayland" || cp "$tool" "$state/kwin_wayland"
        # KWIN_COMPOSE=Q: the QPainter compositor, which needs no GPU.
        run=(env KWIN_COMPOSE=Q "$state/kwin_wayland" --x11-display ":$(cat "$state/display")"
            --width "$SCREEN_W" --height "$SCREEN_H" --xwayland --socket wayland-e2e --no-lockscreen)
        ;;
    esac
    command -v Xwayland >/dev/null || { echo "FAIL: Xwayland is missing (see scripts/packages.txt)" >&2; return 1; }
    # The compositor's socket and its lock live in STATE_DIR/runtime, and a
    # socket's path is limited to 107 bytes.
    if ((${#state} + 25 > 107)); then
        echo "FAIL: the build folder's path is too long for $desktop's socket ($state/runtime/wayland-e2e.lock)" >&2
        return 1
    fi
    mkdir -p "$state/runtime"
    chmod 700 "$state/runtime"
    rm -f "$state/session.pid"
    # The session's leader writes its own pid (setsid may fork first): it is
    # the session's and process group's id, which xvfb_stop ends as a whole.
    # shellcheck disable=SC2016 # the inner shell expands them
    desktop_env "$state" env -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$state/runtime" \
        setsid bash -c 'echo $$ >"$0"; exec dbus-run-session -- "$@"' "$state/session.pid" "${run[@]}" \
        >"$state/$desktop.log" 2>&1 </dev/null &

    local i session="" xwayland="" args=() display="" auth=""
    for ((i = 0; i < 300; i++)); do
        [[ -n "$session" ]] || session="$(cat "$state/session.pid" 2>/dev/null || true)"
        if [[ -n "$session" && -z "$display" ]]; then
            xwayland="$(pgrep -s "$session" -x Xwayland || true)"
            if [[ -n "$xwayland" ]]; then
                # Its display and cookie file are on its command line.
                mapfile -d '' -t args <"/proc/$xwayland/cmdline" || true
                display="${args[1]:-}"
                local j
                for ((j = 0; j < ${#args[@]} - 1; j++)); do
                    [[ "${args[j]}" == -auth ]] && auth="${args[j + 1]}"
                done
            fi
        fi
        if [[ "$display" == :* ]] &&
            DISPLAY="$display" XAUTHORITY="$auth" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            echo "$display" >"$state/client_display"
            echo "$auth" >"$state/xauthority"
            compositor_check "$state" "$desktop"
            return
        fi
        if [[ -n "$session" ]] && ! kill -0 "$session" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    cat "$state/$desktop.log" >&2
    echo "FAIL: $desktop did not start with an XWayland display under window management (log above)" >&2
    return 1
}

# Fails unless the compositor's window covers the Xvfb screen exactly and its
# XWayland screen is as large, so that both share one set of coordinates.
compositor_check() {
    local state="$1" desktop="$2" children size
    children="$(DISPLAY=":$(cat "$state/display")" xwininfo -root -children | grep -c '^ *0x' || true)"
    size="$(DISPLAY=":$(cat "$state/display")" xwininfo -root -tree |
        sed -n 's/^ *0x[0-9a-f]* .*: ([^)]*) *\([0-9]*x[0-9]*+[0-9-]*+[0-9-]*\) .*/\1/p' | head -n 1)"
    if [[ "$children" != 1 || "$size" != "${SCREEN_W}x${SCREEN_H}+0+0" ]]; then
        echo "FAIL: $desktop's window on the Xvfb server is not the whole ${SCREEN_W}x${SCREEN_H} screen ($children windows, the first at ${size:-nowhere})" >&2
        return 1
    fi
    size="$(DISPLAY="$(cat "$state/client_display")" XAUTHORITY="$(cat "$state/xauthority")" xwininfo -root |
        awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w "x" h }')"
    if [[ "$size" != "${SCREEN_W}x${SCREEN_H}" ]]; then
        echo "FAIL: $desktop's XWayland screen is $size, not ${SCREEN_W}x${SCREEN_H}" >&2
        return 1
    fi
}

# True while process PID runs. One that has ended but is not collected yet
# (a zombie: its parent, the fixture's set-up step, is gone, and init
# collects it later) does not count.
process_running() {
    local stat
    stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 1
    # The state follows the command name, which is in parentheses.
    stat="${stat##*) }"
    [[ "${stat:0:1}" != Z ]]
}

# Ends process PID if it still runs as COMMAND (its comm name): a pid file
# may be stale after a reboot, and another program may have the number now.
stop_own() {
    local pid="$1" comm="$2" i
    [[ -n "$pid" && "$(cat "/proc/$pid/comm" 2>/dev/null)" == "$comm" ]] || return 0
    kill "$pid" 2>/dev/null || true
    for ((i = 0; i < 50; i++)); do
        process_running "$pid" || return 0
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
}

# True while a process of session SID runs; ended ones whose parent has not
# collected them yet (zombies) do not count.
session_running() {
    # pgrep would count the zombies too.
    # shellcheck disable=SC2009
    ps -o stat= -s "$1" 2>/dev/null | grep -qv '^Z'
}

xvfb_stop() {
    local state="$1" helper session i
    for helper in tint2 openbox; do
        if [[ -f "$state/$helper.pid" ]]; then
            stop_own "$(cat "$state/$helper.pid")" "$helper"
            rm -f "$state/$helper.pid"
        fi
    done
    if [[ -f "$state/session.pid" ]]; then
        session="$(cat "$state/session.pid")"
        # The whole session: D-Bus, the compositor and its XWayland; only if
        # its leader is still the dbus-run-session we started.
        if [[ -n "$session" && "$(cat "/proc/$session/comm" 2>/dev/null)" == dbus-run-sessio ]]; then
            kill -- "-$session" 2>/dev/null || true
            for ((i = 0; i < 50; i++)); do
                session_running "$session" || break
                sleep 0.1
            done
            kill -9 -- "-$session" 2>/dev/null || true
        fi
        rm -f "$state/session.pid" "$state/client_display" "$state/xauthority"
    fi
    [[ -f "$state/pid" ]] && stop_own "$(cat "$state/pid")" Xvfb
    rm -f "$state/pid" "$state/display"
}

# Points DISPLAY at the display of the fixture recorded in STATE_DIR where
# programs run, E2E_SCREEN_DISPLAY at the one screenshots are taken of, and
# E2E_INPUT_DISPLAY at the one the keyboard and pointer are driven on; sets
# E2E_DESKTOP if the environment does not.
use_display() {
    local state="$1"
    [[ -s "$state/display" ]] || fail "no Xvfb server recorded in $state (did the e2e_xvfb_start fixture run?)"
    E2E_SCREEN_DISPLAY=":$(cat "$state/display")"
    E2E_DESKTOP="${E2E_DESKTOP:-$(cat "$state/desktop" 2>/dev/null || echo plain)}"
    if [[ -s "$state/client_display" ]]; then
        DISPLAY="$(cat "$state/client_display")"
        XAUTHORITY="$(cat "$state/xauthority")"
        E2E_INPUT_DISPLAY="$E2E_SCREEN_DISPLAY"
        export XAUTHORITY
    else
        DISPLAY="$E2E_SCREEN_DISPLAY"
        E2E_INPUT_DISPLAY=""
    fi
    export DISPLAY E2E_SCREEN_DISPLAY E2E_INPUT_DISPLAY E2E_DESKTOP
    if ! xwininfo -root >/dev/null 2>&1; then
        [[ -s "$state/client_display" ]] &&
            fail "XWayland on $DISPLAY does not answer: $E2E_DESKTOP has ended? (its log: $state/$E2E_DESKTOP.log)"
        fail "the X server on $DISPLAY does not answer"
    fi
    [[ "$DISPLAY" == "$E2E_SCREEN_DISPLAY" ]] || DISPLAY="$E2E_SCREEN_DISPLAY" xwininfo -root >/dev/null 2>&1 ||
        fail "the Xvfb server on $E2E_SCREEN_DISPLAY does not answer"
}

# Keys and the pointer as a user's: under a nested compositor they go to the
# Xvfb server, whose input the compositor reads, so that its own shortcuts
# (Alt+F4) and its frames see them. xdotool's XTEST input on XWayland would
# reach X clients directly, behind the compositor's back. Typed text stays on
# XWayland, whose keyboard map xdotool can extend for characters a keyboard
# lacks; the compositor keeps a keyboard map of its own. Window commands
# (search, activate, minimise, focus) ask XWayland's window manager.
xdotool() {
    if [[ -n "${E2E_INPUT_DISPLAY:-}" ]]; then
        case "${1:-}" in
        key | keydown | keyup | mousemove | mousedown | mouseup | click)
            DISPLAY="$E2E_INPUT_DISPLAY" command xdotool "$@"
            return
            ;;
        esac
    fi
    command xdotool "$@"
}

# ---------------------------------------------------------------- test set-up

# Call first in every test: TEST_NAME, then the program's binary.
# Needs E2E_STATE (the fixture's folder) and E2E_ARTIFACTS from the test's
# environment.
e2e_init() {
    local name="$1"
    APP_BIN="$2"
    require_tools
    [[ -x "$APP_BIN" ]] || fail "program binary '$APP_BIN' not found"
    [[ -n "${E2E_STATE:-}" ]] || fail "E2E_STATE is not set; run the tests through ctest"
    use_display "$E2E_STATE"
    ARTIFACTS="${E2E_ARTIFACTS:-$PWD/e2e-artifacts}/$name"
    rm -rf "$ARTIFACTS"
    mkdir -p "$ARTIFACTS"
    trap e2e_exit EXIT
    note "display $DISPLAY, artefacts in $ARTIFACTS"
}

e2e_exit() {
    local rc=$?
    stop_app
    # Keep what a failure left behind; a passing test leaves nothing.
    if [[ $rc -eq 0 && -n "$ARTIFACTS" ]]; then
        rm -rf "$ARTIFACTS"
    fi
    exit $rc
}

# ---------------------------------------------------------------- the program

# Starts the program; extra arguments are NAME=VALUE pairs for its
# environment (PATH for a stand-in xdg-open).
# shellcheck disable=SC2120 # called without them too
start_app() {
    local log="${ARTIFACTS:-/tmp}/program.log"
    [[ -z "$APP_PID" ]] || stop_app
    APP_STATUS=""
    local runtime="${ARTIFACTS:-/tmp}/runtime"
    mkdir -p "$runtime" && chmod 700 "$runtime"
    env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" "$@" \
        "$APP_BIN" "${APP_ARGS[@]}" >>"$log" 2>&1 </dev/null &
    APP_PID=$!
}

app_running() {
    [[ -n "$APP_PID" ]] && kill -0 "$APP_PID" 2>/dev/null
}

# Waits up to TIMEOUT seconds for the program to end and sets APP_STATUS to its
# exit status; fails if it is still running.
wait_app_exit() {
    local timeout="${1:-10}" i
    for ((i = 0; i < timeout * 10; i++)); do
        app_running || break
        sleep 0.1
    done
    app_running && fail "the program is still running ${timeout}s after it should have ended"
    # bash keeps the status of a finished background job for wait.
    APP_STATUS=0
    wait "$APP_PID" || APP_STATUS=$?
    APP_PID=""
}

expect_exit_status() {
    local want="$1" timeout="${2:-10}"
    wait_app_exit "$timeout"
    [[ "$APP_STATUS" == "$want" ]] || fail "the program ended with status $APP_STATUS, expected $want"
    note "the program ended with status $APP_STATUS"
}

stop_app() {
    if app_running; then
        kill "$APP_PID" 2>/dev/null || true
        local i
        for ((i = 0; i < 30; i++)); do
            app_running || break
            sleep 0.1
        done
        kill -9 "$APP_PID" 2>/dev/null || true
        wait "$APP_PID" 2>/dev/null || true
    fi
    APP_PID=""
}

# ---------------------------------------------------------------- windows

window_viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# Prints the id of the viewable window titled exactly TITLE, waiting up to
# TIMEOUT seconds for it. Several ids may carry the title (a toolkit keeps
# helper windows); only a mapped one counts.
wait_window() {
    local title="$1" timeout="${2:-15}" i id
    for ((i = 0; i < timeout * 10; i++)); do
        for id in $(xdotool search --name "^${title}\$" 2>/dev/null); do
            if window_viewable "$id"; then
                echo "$id"
                return 0
            fi
        done
        app_running || fail "the program ended while waiting for window '$title'"
        sleep 0.1
    done
    fail "no window titled '$title' appeared within ${timeout}s"
}

# True when no viewable window is titled TITLE.
no_window() {
    local id
    for id in $(xdotool search --name "^${1}\$" 2>/dev/null); do
        window_viewable "$id" && return 1
    done
    return 0
}

wait_window_gone() {
    local id="$1" what="$2" timeout="${3:-10}" i
    for ((i = 0; i < timeout * 10; i++)); do
        window_viewable "$id" || return 0
        sleep 0.1
    done
    fail "$what is still on the screen ${timeout}s after it should have closed"
}

# Prints "X Y W H" of a window on the screen.
window_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}

# Prints "LEFT RIGHT TOP BOTTOM" of the frame a window manager put around a
# window ("0 0 0 0" without one).
frame_extents() {
    local extents
    extents="$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ,)"
    echo "${extents:-0 0 0 0}"
}

# Prints "X Y W H" of a window's outer rectangle, frame and title bar included.
outer_geometry() {
    local x y w h l r t b
    read -r x y w h <<<"$(window_geometry "$1")"
    read -r l r t b <<<"$(frame_extents "$1")"
    echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}

# Fails unless window ID's outer rectangle is at X,Y with size WxH. A window
# manager may still be moving the window (openbox animates a restore), so the
# place is given a moment to settle.
expect_geometry() {
    local id="$1" what="$2" want="$3 $4 $5 $6" got i
    for ((i = 0; i < 30; i++)); do
        got="$(outer_geometry "$id")"
        [[ "$got" == "$want" ]] && break
        sleep 0.1
    done
    [[ "$got" == "$want" ]] ||
        fail "$what: outer place and size are '$got' (x y w h), expected '$want' (client area $(window_geometry "$id"), frame $(frame_extents "$id"))"
    note "$what at $3,$4 size $5x$6, frame included"
}

# Prints the ids of the windows a taskbar lists, as tint2 chooses them: the
# managed windows that neither ask to be left out nor are transient for a
# window it lists.
taskbar_windows() {
    local ids id listed=()
    ids="$(xprop -root _NET_CLIENT_LIST | sed -n 's/.*# //p' | tr -d ,)"
    for id in $ids; do
        xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR && continue
        listed+=("$id")
    done
    for id in "${listed[@]}"; do
        local parent
        parent="$(xprop -id "$id" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # //p')"
        if [[ -n "$parent" ]] && printf '%s\n' "${listed[@]}" | grep -qix "$parent"; then
            continue
        fi
        echo "$id"
    done
}

# Waits up to TIMEOUT seconds until COMMAND (a string for eval) succeeds;
# fails naming WHAT otherwise, which is expanded only then (so that it can
# report the state at that moment).
wait_for() {
    local command="$1" what="$2" timeout="${3:-10}" i
    for ((i = 0; i < timeout * 10; i++)); do
        eval "$command" && return 0
        sleep 0.1
    done
    fail "$(eval "echo \"$what\"") (waited ${timeout}s)"
}

# True when two window ids (decimal or hexadecimal) name the same window.
same_window() {
    [[ -n "$1" && -n "$2" ]] && (($1 == $2))
}

active_window() {
    xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # //p'
}

# True when the window manager shows window ID minimised.
is_minimised() {
    xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN
}

# True when a window manager runs and lists ACTION (MINIMIZE, CLOSE, ...,
# with or without the _NET_WM_ACTION_ prefix) among what it allows window ID.
# Window managers differ here (mutter allows no minimising of a window that
# asks to be left off the taskbar), so a scenario asks rather than assumes;
# without a window manager there is no one to ask, and nothing is allowed.
wm_allows() {
    local action="_NET_WM_ACTION_${1#_NET_WM_ACTION_}" id="$2" actions
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || return 1
    actions="$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')" || return 1
    [[ ",$actions," == *",$action,"* ]]
}

# The tint2 panel's window, if a tint2 runs.
tint2_panel() {
    local id
    for id in $(xdotool search --classname '^tint2$' 2>/dev/null); do
        window_viewable "$id" && { echo "$id"; return 0; }
    done
    return 1
}

# Prints "X Y W H" of window ID's button on the tint2 panel, waiting until
# tint2 has laid out its buttons: tint2 writes each button's place into its
# window's _NET_WM_ICON_GEOMETRY. Fails unless the button lies on the panel
# and the buttons stand left to right in the order taskbar_windows gives
# (tint2 adds them in _NET_CLIENT_LIST order), so that what the scenarios
# believe of the taskbar is what tint2 shows.
tint2_button() {
    local id="$1" panel px py pw ph i w x y bw bh place="" last listed ok
    panel="$(tint2_panel)" || fail "no tint2 panel is shown"
    read -r px py pw ph <<<"$(window_geometry "$panel")"
    for ((i = 0; i < 50; i++)); do
        read -r -a listed <<<"$(taskbar_windows | tr '\n' ' ')"
        ok=1 last=-1 place=""
        for w in "${listed[@]}"; do
            read -r x y bw bh <<<"$(xprop -id "$w" _NET_WM_ICON_GEOMETRY 2>/dev/null | sed -n 's/.* = //p' | tr -d ,)"
            if [[ -z "${bh:-}" ]] || ((x < px || y < py || x + bw > px + pw || y + bh > py + ph || bw <= 0 || x <= last)); then
                ok=0
                break
            fi
            last=$x
            same_window "$w" "$id" && place="$x $y $bw $bh"
        done
        ((ok)) && [[ -n "$place" ]] && { echo "$place"; return 0; }
        sleep 0.1
    done
    fail "tint2 shows no button for window $id in the order of the taskbar's windows (${listed[*]:-none}) on its panel at $px,$py ${pw}x$ph"
}

# One click on window ID's taskbar entry. Under openbox with tint2, a real
# click of the pointer on tint2's button; elsewhere what a taskbar such as
# tint2 sends on that click: a request to activate the window if it is not
# the active one, to minimise it if it is (source 2, as from a pager or
# taskbar). Without a window manager there is no taskbar to click.
taskbar_click() {
    local id="$1" x y w h
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
        fail "no taskbar entry to click without a window manager"
    if tint2_panel >/dev/null; then
        read -r x y w h <<<"$(tint2_button "$id")"
        # Not --sync: it waits for a motion, and none comes when the pointer
        # is already there; the server handles the move before the click.
        xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1 ||
            fail "could not click the taskbar button of window $id at $x,$y ${w}x$h"
    elif same_window "$(active_window)" "$id"; then
        xdotool windowminimize "$id" || fail "could not ask to minimise window $id"
    else
        xdotool windowactivate "$id" || fail "could not ask to activate window $id"
    fi
}

# Prints "X Y W H" on the screen of the rectangle LEFT TOP WIDTH HEIGHT in
# window ID's client area (the places the definitions give, inside any frame).
client_area() {
    local id="$1" x y
    read -r x y _ <<<"$(window_geometry "$id")"
    echo $((x + $2)) $((y + $3)) "$4" "$5"
}

# Where a window of size WxH lies when centred on the screen.
centred_place() {
    echo $(((SCREEN_W - $1) / 2)) $(((SCREEN_H - $2) / 2))
}

# ---------------------------------------------------------------- keyboard

# Gives window ID the keyboard focus as its user would: under a window
# manager by activating it, without one directly.
focus_window() {
    if [[ "${E2E_WM:-0}" == 1 ]]; then
        xdotool windowactivate --sync "$1" || fail "could not activate window $1"
    else
        xdotool windowfocus --sync "$1" || fail "could not give window $1 the focus"
    fi
}

# Gives window ID the focus and presses the keys (xdotool key names).
press() {
    local id="$1"
    shift
    focus_window "$id"
    xdotool key --delay 60 "$@" || fail "xdotool could not press $*"
}

# Gives window ID the focus and types TEXT, Chinese characters included.
type_text() {
    local id="$1" text="$2"
    focus_window "$id"
    xdotool type --delay 80 "$text" || fail "xdotool could not type '$text'"
}

# Prints "Tab Tab ..." N times (nothing for 0).
tabs() {
    local n="$1" i keys=()
    for ((i = 0; i < n; i++)); do keys+=(Tab); done
    echo "${keys[@]}"
}

# ---------------------------------------------------------------- screenshots

# The screen as the user sees it: under a nested compositor, Xvfb's, which
# shows the compositor's output (a rootless XWayland has no picture of the
# screen at all).
save_shot() {
    local out="$1" geometry="${2:-}" screen="${E2E_SCREEN_DISPLAY:-$DISPLAY}"
    if [[ -n "$geometry" ]]; then
        "$IM_IMPORT" -display "$screen" -window root -crop "$geometry" +repage "$out"
    else
        "$IM_IMPORT" -display "$screen" -window root "$out"
    fi
}

# Screenshot of the screen rectangle X Y W H into OUT, taken once two
# captures in a row agree, so that a repaint still under way is not caught
# half done. Gives up waiting after about 5 s and keeps the last capture.
shot_stable() {
    stable_capture "$1" shot_area "${4}x${5}+${2}+${3}"
}

shot_area() {
    save_shot "$2" "$1"
}

# stable_capture OUT COMMAND [ARGUMENTS...]: runs COMMAND ARGUMENTS... FILE,
# which takes a screenshot into FILE, until two captures in a row agree, and
# keeps the last in OUT; gives up waiting after about 5 s.
stable_capture() {
    local out="$1" prev="$1.prev.png" i
    shift
    "$@" "$prev" || fail "screenshot into $prev failed: $*"
    for ((i = 0; i < 25; i++)); do
        sleep 0.2
        "$@" "$out" || fail "screenshot into $out failed: $*"
        if [[ "$("$IM_COMPARE" -metric AE "$prev" "$out" null: 2>&1)" == 0 ]]; then
            rm -f "$prev"
            return 0
        fi
        mv -f "$out" "$prev"
    done
    mv -f "$prev" "$out"
}

# Compares two screenshots of one area: prints "inside OUTSIDE_BOX" counts of
# changed pixels inside the rectangle X Y W H (in the shots' coordinates)
# grown by MARGIN, and outside it.
changed_pixels() {
    local before="$1" after="$2" x="$3" y="$4" w="$5" h="$6" margin="${7:-0}"
    /usr/bin/python3 "$E2E_DIR/regiondiff.py" \
        <("$IM_CONVERT" "$before" -alpha off -depth 8 ppm:-) \
        <("$IM_CONVERT" "$after" -alpha off -depth 8 ppm:-) \
        "$x" "$y" "$w" "$h" "$margin"
}

# ---------------------------------------------------------------- clipboard
#
# `xdotool type` drops characters that are not on the keyboard map (李 and
# some Arabic letters among them), in a race with the server's keymap, and
# says nothing. Where the exact text matters it goes in through the clipboard
# instead, and is read back from the input the same way.

CLIP_PID=""

clipboard_contents() {
    xclip -o -selection clipboard -target UTF8_STRING 2>/dev/null
}

# Ends the xclip serving the clipboard, if it has not already ended because
# something else took the clipboard.
clipboard_stop() {
    if [[ -n "$CLIP_PID" ]]; then
        kill "$CLIP_PID" 2>/dev/null || true
        wait "$CLIP_PID" 2>/dev/null || true
        CLIP_PID=""
    fi
}

# Puts TEXT on the clipboard, served by an xclip of ours until the next call,
# clipboard_stop, or something else taking the clipboard.
clipboard_set() {
    local text="$1" i
    command -v xclip >/dev/null 2>&1 || fail "required tool 'xclip' is missing (see scripts/packages.txt)"
    clipboard_stop
    printf '%s' "$text" | xclip -quiet -selection clipboard -target UTF8_STRING -i >/dev/null 2>&1 &
    CLIP_PID=$!
    for ((i = 0; i < 50; i++)); do
        [[ "$(clipboard_contents)" == "$text" ]] && return 0
        sleep 0.1
    done
    fail "the clipboard does not hold '$text'"
}

# Gives window ID the focus and pastes TEXT into its focused input.
paste_text() {
    local id="$1" text="$2"
    clipboard_set "$text"
    press "$id" ctrl+v
}

# Fails unless the focused input of window ID holds exactly TEXT, read back by
# selecting all of it and copying it (then End, which leaves the selection).
# WHAT names the input in the failure.
expect_input_text() {
    local id="$1" want="$2" what="$3" got="" i
    # No owner left, so that an input that copies nothing reads back empty
    # rather than as the text last put on the clipboard.
    clipboard_stop
    press "$id" ctrl+a ctrl+c End
    for ((i = 0; i < 30; i++)); do
        got="$(clipboard_contents)"
        [[ "$got" == "$want" ]] && break
        sleep 0.1
    done
    [[ "$got" == "$want" ]] || fail "$what holds '$got', expected '$want'"
    note "$what holds '$got'"
}

# Prints how many pixels differ between two screenshots of the same size.
differing_pixels() {
    # compare prints the count on standard error and exits 1 when they differ.
    "$IM_COMPARE" -metric AE "$1" "$2" null: 2>&1 || true
}

# ---------------------------------------------------------------- desktops
#
# The requests and properties any X client can send or set on the program's
# windows. The X requests go through libX11 from Python's ctypes, which every
# X desktop has, rather than through one more tool.

# x11_request message DESTINATION WINDOW TYPE [DATA...]: sends a client
# message of TYPE about WINDOW; DATA are up to five numbers or atom names.
# DESTINATION "root" sends it to the root window, as requests to the window
# manager go; a window id sends it to the client that owns that window.
# x11_request extents WINDOW SECONDS RATE L,R,T,B [L,R,T,B...]: sets
# _NET_FRAME_EXTENTS on WINDOW RATE times a second for SECONDS, cycling
# through the values given, and prints how many times it set them.
x11_request() {
    /usr/bin/python3 - "$@" <<'PY'
import ctypes
import random
import sys
import time

c_ulong, c_long, c_int, c_void_p = ctypes.c_ulong, ctypes.c_long, ctypes.c_int, ctypes.c_void_p


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int),
                ("display", c_void_p), ("window", c_ulong), ("message_type", c_ulong),
                ("format", c_int), ("data", c_long * 5)]


class Event(ctypes.Union):
    # XEvent is 24 longs, whatever member is used.
    _fields_ = [("xclient", ClientMessage), ("pad", c_long * 24)]


x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = c_ulong
x.XInternAtom.argtypes = [c_void_p, ctypes.c_char_p, c_int]
x.XDefaultRootWindow.restype = c_ulong
x.XDefaultRootWindow.argtypes = [c_void_p]
x.XSendEvent.argtypes = [c_void_p, c_ulong, c_int, c_long, ctypes.POINTER(Event)]
x.XChangeProperty.argtypes = [c_void_p, c_ulong, c_ulong, c_ulong, c_int, c_int, c_void_p, c_int]
x.XFlush.argtypes = [c_void_p]
x.XSync.argtypes = [c_void_p, c_int]

display = x.XOpenDisplay(None)
if not display:
    sys.exit("x11_request: cannot open the display")


def value(text):
    return int(text, 0) if text[:1].isdigit() else x.XInternAtom(display, text.encode(), 0)


command, window = sys.argv[1], int(sys.argv[3] if sys.argv[1] == "message" else sys.argv[2], 0)
if command == "message":
    root = x.XDefaultRootWindow(display)
    destination = root if sys.argv[2] == "root" else int(sys.argv[2], 0)
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = value(sys.argv[4])
    event.xclient.format = 32
    for i, item in enumerate(sys.argv[5:10]):
        event.xclient.data[i] = value(item)
    # SubstructureRedirect | SubstructureNotify for the window manager; no
    # mask sends the event to the window's own client.
    mask = (1 << 19) | (1 << 20) if destination == root else 0
    if not x.XSendEvent(display, destination, 0, mask, ctypes.byref(event)):
        sys.exit("x11_request: XSendEvent failed")
    x.XSync(display, 0)
elif command == "extents":
    seconds, rate = float(sys.argv[3]), float(sys.argv[4])
    values = [(c_long * 4)(*(int(v) for v in item.split(","))) for item in sys.argv[5:]]
    atom = x.XInternAtom(display, b"_NET_FRAME_EXTENTS", 0)
    # RATE a second on average, but in runs of four a few milliseconds
    # apart, as a window manager busy reframing a window writes them: each
    # run meets the window still handling the one before. The intervals are
    # uneven, to meet it in every phase of that, and the same on every run.
    intervals, run = random.Random(17), 4
    start, count, due = time.monotonic(), 0, 0.0
    while time.monotonic() - start < seconds:
        x.XChangeProperty(display, window, atom, 6, 32, 0, values[count % len(values)], 4)  # CARDINAL, replace
        x.XFlush(display)
        count += 1
        if count % run:
            due += intervals.uniform(0.0, 0.005)
        else:
            due = count / rate
        time.sleep(max(0.0, start + due - time.monotonic()))
    x.XSync(display, 0)
    print(count)
else:
    sys.exit("x11_request: unknown request " + command)
PY
}

# Asks for window ID to be closed, as its close button and Alt+F4 do: through
# the window manager if one runs, else with the WM_DELETE_WINDOW message the
# window manager would have sent.
close_request() {
    local id="$1"
    if [[ "${E2E_WM:-0}" == 1 ]]; then
        # _NET_CLOSE_WINDOW: time 0, source 2 (on the user's behalf).
        x11_request message root "$id" _NET_CLOSE_WINDOW 0 2 ||
            fail "could not ask the window manager to close window $id"
    else
        x11_request message "$id" "$id" WM_PROTOCOLS WM_DELETE_WINDOW 0 ||
            fail "could not send WM_DELETE_WINDOW to window $id"
    fi
}

# Prints the resident memory of process PID in MB; status 1 if there is none
# to read, as for a process that has ended but is not yet waited for.
resident_mb() {
    local kb
    kb="$(awk '$1 == "VmRSS:" { print $2 }' "/proc/$1/status" 2>/dev/null || true)"
    [[ "$kb" =~ ^[0-9]+$ ]] || return 1
    echo $((kb / 1024))
}
