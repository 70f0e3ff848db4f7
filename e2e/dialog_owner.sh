#!/usr/bin/env bash
# A generator is a dialog of the program, owned by an invisible owner: it has
# no taskbar entry of its own, and its outer rectangle, frame included, keeps
# its size and its centred place, also after it is minimised and restored.
# While it is open the start-up window takes no keys, however it comes to have
# the keyboard; reaching for it brings the generator forward instead, restored
# if it was minimised, except when the window manager itself hands it the
# activation as the generator is minimised.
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

if [[ "${E2E_WM:-0}" == 1 ]]; then
    entries=($(taskbar_windows))
    [[ ${#entries[@]} -eq 1 ]] && same_window "${entries[0]}" "$main" ||
        fail "the taskbar lists ${entries[*]:-nothing}; expected the start-up window ($main) alone"
    note "one taskbar entry, the start-up window's"

    # Minimised, the generator takes the start-up window with it, as a window
    # manager does with a modal dialog's owner: the window manager has no
    # disabled window to hand the activation to, and keys go nowhere.
    xdotool windowminimize --sync "$gen"
    wait_for "is_minimised $gen && is_minimised $main" \
        "the generator was not minimised together with the start-up window (\$(generator_state))"
    xdotool key Escape
    xdotool key alt+F4
    sleep 0.5
    app_running || fail "the program ended after Esc or Alt+F4 while the generator was minimised"
    is_minimised "$gen" ||
        fail "the generator came back by itself as it was minimised"
    note "both minimised; Esc and Alt+F4 did nothing"

    # Choosing the start-up window on the taskbar brings both back, the
    # generator active in front.
    xdotool windowactivate "$main" # what a taskbar does on a click
    wait_for '! is_minimised "$gen" && ! is_minimised "$main" && same_window "$(active_window)" "$gen"' \
        "choosing the start-up window did not bring the minimised generator back (\$(generator_state))"
    expect_geometry "$gen" "TriangleWindow, restored" 369 223 286 321
    note "choosing the start-up window restored both, the generator active"

    # A click on the start-up window, once the user has been in another
    # program, hands them to the generator.
    xmessage -geometry +10+10 "another program" >/dev/null 2>&1 &
    other=$!
    elsewhere=$(wait_window xmessage)
    xdotool windowactivate --sync "$elsewhere"
    read -r mx my _ <<<"$(window_geometry "$main")"
    xdotool mousemove $((mx + 20)) $((my + 170)) click 1
    wait_for 'same_window "$(active_window)" "$gen"' \
        "a click on the start-up window did not activate the generator (\$(generator_state))"
    menu_survives "a click"
    kill "$other" 2>/dev/null || true
    note "a click on the start-up window activated the generator"

    # So does the taskbar entry of the start-up window, once the user has
    # been in another program.
    xdotool windowminimize --sync "$gen"
    wait_for "is_minimised $gen" "the generator was not minimised again"
    xmessage -geometry +10+10 "another program" >/dev/null 2>&1 &
    other=$!
    elsewhere=$(wait_window xmessage)
    xdotool windowactivate --sync "$elsewhere"
    xdotool windowactivate "$main" # what a taskbar does on a click
    wait_for '! is_minimised "$gen" && same_window "$(active_window)" "$gen"' \
        "activating the start-up window did not bring the minimised generator back (\$(generator_state))"
    kill "$other" 2>/dev/null || true
    expect_geometry "$gen" "TriangleWindow, restored again" 369 223 286 321
    note "activating the start-up window restored the generator"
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
