#!/usr/bin/env bash
# Dialog mode as users meet it on their desktops. While a generator is open,
# whatever the user does to the start-up window (its taskbar entry, its close
# button, giving it the keyboard) hands them the generator: restored if it
# was minimised, active, with the keyboard; the start-up window stays open.
# And the frame extents any X client may write on the generator neither end
# the program nor swell it nor move the generator for good.
#
# Each step starts the program afresh and runs even when an earlier step
# failed, so that one run shows every step that fails. A step that needs a window
# manager, or an action the window manager does not allow, says so and is
# skipped.
set -euo pipefail
shopt -s inherit_errexit
source "$(dirname "$0")/lib.sh"
e2e_init desktop_dialog "$1"

MAIN="溪岚头像大全- by霁川"
GEN="头像生成器- by霁川"
# The generator's outer rectangle, centred on the screen.
GEN_PLACE=(369 223 286 321)
# Resident memory the program must stay under, whatever is done to it.
MEMORY_LIMIT_MB=400

main=""
gen=""
other=""
OTHER_PID=""
WM="${E2E_WM:-0}"

hex() {
    if [[ -n "$1" ]]; then printf '0x%x' "$1"; fi
}

# "viewable [_NET_WM_STATE ...]" of window ID, for failure messages.
window_state() {
    local id="$1" mapped=unmapped
    window_viewable "$id" && mapped=viewable
    echo "$mapped [$(xprop -id "$id" _NET_WM_STATE 2>/dev/null | sed -n 's/.* = //p' || true)]"
}

desktop_state() {
    local running=ended
    app_running && running=running
    echo "generator $(hex "$gen") $(window_state "$gen"), start-up window $(hex "$main") $(window_state "$main"), active window $(active_window || true), keyboard focus $(hex "$(xdotool getwindowfocus 2>/dev/null || true)"), program $running"
}

# The generator is back in front of the user: shown and not minimised, the
# active window, and the start-up window is still shown behind it.
generator_in_front() {
    window_viewable "$gen" && ! is_minimised "$gen" && same_window "$(active_window)" "$gen" &&
        window_viewable "$main" && ! is_minimised "$main"
}

start_other_program() {
    xmessage -geometry +10+10 "another program" >/dev/null 2>&1 &
    OTHER_PID=$!
    other=$(wait_window xmessage)
}

step_cleanup() {
    stop_app
    if [[ -n "$OTHER_PID" ]]; then
        kill "$OTHER_PID" 2>/dev/null || true
        wait "$OTHER_PID" 2>/dev/null || true
        OTHER_PID=""
    fi
}

open_generator() {
    start_app
    main=$(wait_window "$MAIN")
    press "$main" space
    gen=$(wait_window "$GEN")
    expect_geometry "$gen" "the generator" "${GEN_PLACE[@]}"
}

# Esc closes the generator, Esc in the start-up window ends the program
# cleanly: nothing a step did has left dialog mode in a wrong state.
close_program() {
    press "$gen" Escape
    wait_window_gone "$gen" "the generator"
    press "$main" Escape
    expect_exit_status 0
}

# Shown, or minimised (a window manager may minimise the start-up window
# with its dialog), but not closed.
start_up_window_open() {
    local wm_state
    window_viewable "$main" && return 0
    wm_state="$(xprop -id "$main" WM_STATE 2>/dev/null || true)"
    [[ "$wm_state" == *"window state: Iconic"* ]]
}

program_still_open() {
    sleep 0.3
    app_running || fail "the program ended after $1 ($(desktop_state))"
    start_up_window_open || fail "the start-up window closed after $1 ($(desktop_state))"
}

# Types TEXT wherever the keyboard is, focusing nothing first, and fails
# unless the generator's picture, which shows the name typed into its first
# input, changes.
expect_typing_reaches_generator() {
    local text="$1" when="$2" before="$ARTIFACTS/picture-before.png" after="$ARTIFACTS/picture-after.png"
    local x y w h i changed=0
    read -r x y w h <<<"$(client_area "$gen" 8 8 248 240)"
    shot_stable "$before" "$x" "$y" "$w" "$h"
    xdotool type --delay 80 "$text" || fail "xdotool could not type '$text'"
    for ((i = 0; i < 20; i++)); do
        save_shot "$after" "${w}x${h}+${x}+${y}" || fail "screenshot of the generator's picture failed"
        changed="$(differing_pixels "$before" "$after")"
        # A count (ImageMagick may write it as 1.2e+03), not an error.
        [[ "$changed" =~ ^[0-9.e+]+$ ]] || fail "cannot compare screenshots of the generator's picture: $changed"
        [[ "$changed" != 0 ]] && break
        sleep 0.1
    done
    [[ "$changed" != 0 ]] ||
        fail "'$text' typed $when did not reach the generator: its picture did not change ($(desktop_state))"
    note "'$text' typed $when changed $changed pixels of the generator's picture"
}

# Ends a step (each runs in a subshell of its own) as skipped, saying why.
SKIPPED=77
skip_step() {
    note "skipped: $1"
    exit "$SKIPPED"
}

needs_wm() {
    [[ "$WM" == 1 ]] || skip_step "$1 needs a window manager"
}

# True when the window manager allows ACTION on window ID; says so if not.
allowed() {
    local action="$1" id="$2" what="$3"
    wm_allows "$action" "$id" && return 0
    note "the window manager does not allow $action on $what ($(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS 2>/dev/null || true))"
    return 1
}

needs_allowed() {
    allowed "$@" || skip_step "the step needs $1 on $3"
}

minimise_generator() {
    xdotool windowminimize --sync "$gen" || fail "could not minimise the generator"
    wait_for "is_minimised $gen" "the generator was not minimised (\$(desktop_state))" 5
}

# ---------------------------------------------------------------- the steps

# A taskbar toggles the active window. With the generator minimised the
# window manager activates the start-up window; one click on its entry must
# bring the generator back rather than minimise the start-up window too.
step_taskbar_toggle() {
    needs_wm "a taskbar"
    open_generator
    needs_allowed MINIMIZE "$gen" "the generator"
    minimise_generator
    note "generator minimised; active window $(active_window)"
    taskbar_click "$main"
    wait_for generator_in_front \
        "one click on the start-up window's taskbar entry did not bring the generator back (\$(desktop_state))" 5
    expect_geometry "$gen" "the generator, restored" "${GEN_PLACE[@]}"
    expect_typing_reaches_generator x "after the taskbar click"
    close_program
}

# Minimising the generator while another program was active before it: the
# window manager activates that program. The first click on the start-up
# window's taskbar entry must bring the generator back.
step_after_other_program() {
    needs_wm "activating other programs"
    open_generator
    needs_allowed MINIMIZE "$gen" "the generator"
    start_other_program
    xdotool windowactivate --sync "$other" || fail "could not activate the other program"
    xdotool windowactivate --sync "$gen" || fail "could not activate the generator again"
    minimise_generator
    # shellcheck disable=SC2016 # wait_for evaluates it, each time anew
    wait_for '! same_window "$(active_window)" "$gen"' \
        "the window manager left the minimised generator active (\$(desktop_state))" 5
    note "generator minimised; the window manager activated $(active_window)"
    taskbar_click "$main"
    wait_for generator_in_front \
        "the first click on the start-up window's taskbar entry did not bring the generator back (\$(desktop_state))" 5
    note "the first taskbar click brought the generator back"
    close_program
}

# With the generator minimised, Esc goes to whatever has the keyboard and
# changes nothing; activating the start-up window then brings the generator
# back.
step_activate_after_esc() {
    needs_wm "minimising"
    open_generator
    needs_allowed MINIMIZE "$gen" "the generator"
    minimise_generator
    xdotool key Escape
    program_still_open "Esc with the generator minimised"
    xdotool windowactivate "$main" || fail "could not ask to activate the start-up window"
    wait_for generator_in_front \
        "activating the start-up window after Esc did not bring the minimised generator back (\$(desktop_state))" 5
    note "activating the start-up window after Esc brought the generator back"
    close_program
}

# A close request on the start-up window, which the generator disables, is a
# use of it: the window stays and the generator comes forward.
step_close_disabled() {
    open_generator
    if [[ "$WM" == 1 ]]; then
        needs_allowed CLOSE "$main" "the start-up window"
        close_request "$main"
        program_still_open "a close request on the start-up window"
        wait_for generator_in_front \
            "after a close request on the start-up window the generator is not in front (\$(desktop_state))" 5
        note "a close request left the start-up window open, the generator in front"
        if allowed MINIMIZE "$gen" "the generator"; then
            minimise_generator
            close_request "$main"
            program_still_open "a close request on the start-up window with the generator minimised"
            wait_for generator_in_front \
                "a close request on the start-up window did not bring the minimised generator back (\$(desktop_state))" 5
            note "a close request with the generator minimised brought it back"
        fi
    else
        # Nothing but the program stacks its windows here: the start-up
        # window is put over the generator, the keyboard left with it.
        xdotool windowraise "$main" || fail "could not raise the start-up window"
        focus_window "$gen"
        # shellcheck disable=SC2016 # wait_for evaluates it, each time anew
        wait_for '! stacked_above "$gen" "$main"' "the start-up window could not be raised over the generator" 5
        close_request "$main"
        program_still_open "WM_DELETE_WINDOW on the start-up window"
        # shellcheck disable=SC2016 # wait_for evaluates it, each time anew
        wait_for 'stacked_above "$gen" "$main"' \
            "WM_DELETE_WINDOW on the start-up window did not bring the generator over it (\$(desktop_state))" 5
        expect_typing_reaches_generator ab "after WM_DELETE_WINDOW on the start-up window"
    fi
    close_program
}

# True when window A lies above window B; both children of the root, as
# windows are with no window manager (xwininfo lists the topmost first).
stacked_above() {
    local a b
    a="$(hex "$1")" b="$(hex "$2")"
    xwininfo -root -children | awk -v a="$a" -v b="$b" '
        $1 == a && !seen { found = 1; exit }
        $1 == b { seen = 1 }
        END { exit !found }'
}

# Without a window manager the keyboard goes where a client puts it. Once
# the start-up window is given the focus, the program must hand it to the
# generator, so that what the user types next arrives there.
step_focus_without_wm() {
    [[ "$WM" != 1 ]] || skip_step "with a window manager, focus follows activation (the other steps)"
    open_generator
    xdotool windowfocus --sync "$main" || fail "could not give the start-up window the focus"
    # As a user takes a moment before typing: the program has it to move the
    # keyboard on.
    local i
    for ((i = 0; i < 20; i++)); do
        same_window "$(xdotool getwindowfocus)" "$gen" && break
        sleep 0.1
    done
    expect_typing_reaches_generator abc "after the start-up window was given the focus"
    program_still_open "typing after the start-up window was given the focus"
    close_program
}

set_extents() {
    xprop -id "$gen" -f _NET_FRAME_EXTENTS 32c -set _NET_FRAME_EXTENTS "$1" ||
        fail "could not set _NET_FRAME_EXTENTS $1 on the generator"
}

# What the program wrote that says why it ended: a sanitizer's finding, else
# its last line.
program_said() {
    local log="$ARTIFACTS/program.log" said
    said="$(grep -m 1 -E 'runtime error|Sanitizer|ERROR' "$log" 2>/dev/null || tail -n 1 "$log" 2>/dev/null || true)"
    echo "${said:-nothing}"
}

# For SECONDS, fails as soon as the program ends or its resident memory
# reaches the limit.
watch_program() {
    local seconds="$1" what="$2" i mb
    for ((i = 0; i < ${seconds%.*} * 10 + 1; i++)); do
        if ! app_running || ! mb="$(resident_mb "$APP_PID")"; then
            wait_app_exit 2
            fail "the program ended with status $APP_STATUS after $what: $(program_said)"
        fi
        ((mb < MEMORY_LIMIT_MB)) ||
            fail "the program's resident memory reached $mb MB after $what ($(desktop_state), generator at $(outer_geometry "$gen"))"
        sleep 0.1
    done
    note "after $what: program running, $mb MB resident"
}

# The generator's frame extents as the window manager set them (0 on every
# side without one), as xprop takes them: "L,R,T,B".
original_extents() {
    local extents
    extents="$(xprop -id "$gen" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')"
    echo "${extents:-0,0,0,0}"
}

# Any X client may write _NET_FRAME_EXTENTS on the generator. Values no frame
# can have (beyond what a signed int holds, near 2^32, bigger than the
# window) are ignored: the program neither ends nor swells, and once the
# window manager's values are back the generator is where it was.
step_hostile_extents() {
    local value="$1" original
    open_generator
    original="$(original_extents)"
    set_extents "$value,$value,$value,$value"
    watch_program 3 "frame extents of $value on every side"
    set_extents "$original"
    watch_program 0 "frame extents set back to $original"
    expect_geometry "$gen" "the generator, extents $value set back to $original" "${GEN_PLACE[@]}"
    close_program
}

# Sane extents in quick succession, as a window manager busy reframing may
# write them: whenever the window manager's own are back, the generator has
# not drifted. A drift is a walk that may come back to its start by chance,
# so the place is looked at after each quarter of the two seconds.
step_extents_in_quick_succession() {
    local original flips quarter sane=("0,0,0,0" "2,2,2,2" "1,1,1,1")
    [[ "$WM" == 1 ]] && sane=("1,1,20,1" "4,4,24,4" "2,2,21,3")
    open_generator
    original="$(original_extents)"
    for quarter in 1 2 3 4; do
        flips="$(x11_request extents "$gen" 0.5 90 "${sane[@]}")" ||
            fail "could not set the generator's frame extents in quick succession"
        set_extents "$original"
        watch_program 0 "$flips frame extents in 0.5 s (quarter $quarter), then $original"
        expect_geometry "$gen" "the generator, after quarter $quarter of frame extents in quick succession" "${GEN_PLACE[@]}"
    done
    close_program
}

# ---------------------------------------------------------------- running them

FAILED=()
run_step() {
    local name="$1" rc=0 started=$SECONDS
    shift
    note "step: $name"
    set +e
    (
        set -e
        trap step_cleanup EXIT
        ARTIFACTS="$ARTIFACTS/$name"
        mkdir -p "$ARTIFACTS"
        "$@"
    )
    rc=$?
    set -e
    local outcome=passed
    if ((rc == SKIPPED)); then
        outcome=skipped
    elif ((rc != 0)); then
        FAILED+=("$name")
        outcome=failed
    fi
    note "step $name: $outcome in $((SECONDS - started)) s"
}

note "desktop: ${E2E_DESKTOP:-$([[ "$WM" == 1 ]] && echo openbox || echo none)}"
run_step taskbar-toggle step_taskbar_toggle
run_step after-other-program step_after_other_program
run_step activate-after-esc step_activate_after_esc
run_step close-disabled step_close_disabled
run_step focus-without-wm step_focus_without_wm
for value in 2147483648 4294867296 5000; do
    run_step "frame-extents-$value" step_hostile_extents "$value"
done
run_step frame-extents-in-quick-succession step_extents_in_quick_succession
((${#FAILED[@]} == 0)) || fail "steps that failed: ${FAILED[*]}"
