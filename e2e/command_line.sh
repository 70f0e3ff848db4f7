#!/usr/bin/env bash
# The program takes no command line: the toolkit's own options, which would
# have it read a style sheet file or lay its windows out right to left,
# change nothing on the screen. Nor does it need one to find its display.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init command_line "$1"

MAIN="溪岚头像大全- by霁川"
GEN="头像生成器- by霁川"

# With no display at all the program says so in one line and fails, rather
# than aborting with the toolkit's advice to reinstall it.
status=0
said="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$ARTIFACTS" \
        "$APP_BIN" 2>&1 </dev/null)" || status=$?
[[ "$status" == 1 ]] || fail "without a display the program ended with status $status, expected 1; it said: $said"
[[ -n "$said" && "$(wc -l <<<"$said")" == 1 ]] ||
    fail "without a display the program should say why in one line; it said: $said"
note "without a display: status 1, '$said'"

qss="$ARTIFACTS/red.qss"
echo '* { background: red; color: yellow; }' >"$qss"

# Shoots the start-up window and AnimalWindow's picture (with its
# left-aligned name) into OUT-menu.png and OUT-animal.png.
shoot() {
    local out="$1" main gen x y w h
    start_app
    main=$(wait_window "$MAIN")
    read -r x y w h <<<"$(window_geometry "$main")"
    shot_stable "$out-menu.png" "$x" "$y" "$w" "$h"
    # 动物头像生成 is the fifth button of the tab order.
    press "$main" $(tabs 4) space
    gen=$(wait_window "$GEN")
    read -r x y _ <<<"$(window_geometry "$gen")"
    shot_stable "$out-animal.png" $((x + 16)) $((y + 8)) 256 232
    press "$gen" Escape
    wait_window_gone "$gen" "AnimalWindow"
    main=$(wait_window "$MAIN" 2)
    press "$main" Escape
    expect_exit_status 0
}

shoot "$ARTIFACTS/plain"
APP_ARGS=(-reverse -stylesheet "$qss" -style windows)
shoot "$ARTIFACTS/options"

for part in menu animal; do
    differing="$("$IM_COMPARE" -metric AE "$ARTIFACTS/plain-$part.png" "$ARTIFACTS/options-$part.png" null: 2>&1 || true)"
    [[ "$differing" == 0 ]] ||
        fail "with -reverse -stylesheet -style on its command line the $part looks different ($differing pixels)"
done
note "the command line changed nothing"
