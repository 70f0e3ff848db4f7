#!/usr/bin/env bash
# A generator is a dialog of the program, owned by an invisible owner: it has
# no taskbar entry of its own, and its outer rectangle, frame included, keeps
# its size and its centred place, also after it is minimised and restored.
# While it is open the start-up window takes no keys, however it comes to have
# the keyboard; reaching for it (a click, its taskbar entry, a close request)
# brings the generator forward instead, restored if it was minimised, and the
# start-up window stays open. A minimised generator takes the start-up window
# with it. Steps the window manager does not allow (minimising the generator,
# under mutter) are left out by asking it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init dialog_owner "$1"

MAIN="溪岚头像大全- by霁川"
GEN="头像生成器- by霁川"

start_app
main=$(wait_window "$MAIN")
press "$main" space
gen=$(wait_window "$GEN")
expect_geometry "$gen" "TriangleWindow" 369 223 286 321

xprop -id "$gen" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
    fail "the generator does not ask to be left off the taskbar: $(xprop -id "$gen" _NET_WM_STATE)"

# What the window manager says of the generator, for failure messages.
generator_state() {
    echo "generator: $(xprop -id "$gen" _NET_WM_STATE | sed 's/.*= //'), active window: $(active_window)"
}

menu_survives() {
    app_running || fail "the program ended after $1 reached the disabled start-up window"
    window_viewable "$main" || fail "the start-up window was closed by $1 while the generator was open"
}

# The generator back in front: shown, not minimised, the active window.
generator_in_front() {
    ! is_minimised "$gen" && window_viewable "$gen" && same_window "$(active_window)" "$gen"
}

# Minimises the generator, which takes the start-up window with it, as a
# window manager does with a modal dialog's owner.
minimise_generator() {
    xdotool windowminimize --sync "$gen"
    wait_for "is_minimised $gen && is_minimised $main" \
        "the generator was not minimised together with the start-up window (\$(generator_state))"
}

if [[ "${E2E_WM:-0}" == 1 ]]; then
    mapfile -t entries < <(taskbar_windows)
    if [[ ${#entries[@]} -ne 1 ]] || ! same_window "${entries[0]}" "$main"; then
        fail "the taskbar lists ${entries[*]:-nothing}; expected the start-up window ($main) alone"
    fi
    note "one taskbar entry, the start-up window's"

    # With the generator in front, a click on what shows of the start-up
    # window, and its taskbar entry, leave the generator in front.
    read -r mx my _ <<<"$(window_geometry "$main")"
    xdotool mousemove $((mx + 40)) $((my + 170)) click 1
    sleep 0.5
    wait_for generator_in_front "a click on the start-up window took the generator out of the front (\$(generator_state))"
    menu_survives "a click"
    taskbar_click "$main"
    sleep 0.5
    wait_for generator_in_front "the start-up window's taskbar entry took the generator out of the front (\$(generator_state))"
    menu_survives "its taskbar entry"
    is_minimised "$main" && fail "the start-up window's taskbar entry minimised it while the generator was open"
    note "a click on the start-up window and on its taskbar entry left the generator in front"

    if wm_allows MINIMIZE "$gen"; then
        # With both minimised there is no disabled window for the window
        # manager to activate: Esc and Alt+F4 reach neither window.
        minimise_generator
        xdotool key Escape
        xdotool key alt+F4
        sleep 0.5
        app_running || fail "the program ended after Esc or Alt+F4 while the generator was minimised"
        is_minimised "$gen" || fail "the generator came back by itself as it was minimised"
        note "the start-up window went with the minimised generator; Esc and Alt+F4 did nothing"

        # The start-up window's taskbar entry brings both back, the generator
        # in front.
        taskbar_click "$main"
        # shellcheck disable=SC2016 # wait_for evaluates it, each time anew
        wait_for 'generator_in_front && ! is_minimised "$main"' \
            "the start-up window's taskbar entry did not bring the minimised generator back (\$(generator_state))"
        expect_geometry "$gen" "TriangleWindow, restored" 369 223 286 321
        note "the start-up window's taskbar entry restored both, the generator in front"

        # So it does once the user has been in another program.
        minimise_generator
        xmessage -geometry +10+10 "another program" >/dev/null 2>&1 &
        other=$!
        elsewhere=$(wait_window xmessage)
        xdotool windowactivate --sync "$elsewhere"
        taskbar_click "$main"
        wait_for generator_in_front \
            "the start-up window's taskbar entry did not bring the minimised generator back after another program (\$(generator_state))"
        kill "$other" 2>/dev/null || true
        expect_geometry "$gen" "TriangleWindow, restored again" 369 223 286 321
        note "after another program, the start-up window's taskbar entry restored the generator"
    else
        note "the window manager does not allow minimising the generator ($(xprop -id "$gen" _NET_WM_ALLOWED_ACTIONS)): no minimising steps"
    fi
else
    # Without a window manager the keyboard goes where it is sent; the
    # start-up window hands it on to the generator.
    for key in Escape alt+F4; do
        if ! window_viewable "$gen"; then
            press "$main" space
            gen=$(wait_window "$GEN")
        fi
        xdotool windowfocus --sync "$main"
        xdotool key "$key"
        sleep 0.5
        menu_survives "$key"
        note "$key after focusing the disabled start-up window did not close it"
    done
    if ! window_viewable "$gen"; then
        press "$main" space
        gen=$(wait_window "$GEN")
    fi
fi

# Esc closes the generator and gives the focus back to its button: Space
# there opens it again.
press "$gen" Escape
wait_window_gone "$gen" "the generator"
press "$main" space
gen=$(wait_window "$GEN")
press "$gen" Escape
wait_window_gone "$gen" "the generator"
press "$main" Escape
expect_exit_status 0
