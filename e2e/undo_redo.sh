#!/usr/bin/env bash
# Undo and redo in a generator's input, on X11: after a paste is undone along
# with the typing before it and the typing is redone, the next character
# follows the text directly (the toolkit's redo alone leaves the caret past the
# end, and the character then follows a space); Ctrl+Y redoes as well as
# Ctrl+Shift+Z. Each sequence must leave the picture exactly as typing "abcX"
# straight away does.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init undo_redo "$1"

MAIN="溪岚头像大全- by霁川"
GEN="头像生成器- by霁川"

start_app
main=$(wait_window "$MAIN")

# Opens TriangleWindow, runs the keys (words starting with "type:" are typed
# as text), screenshots its picture into OUT and closes it again.
picture_after() {
    local out="$1" gen k
    shift
    press "$main" space
    gen=$(wait_window "$GEN")
    for k in "$@"; do
        if [[ "$k" == type:* ]]; then
            type_text "$gen" "${k#type:}"
        else
            press "$gen" "$k"
        fi
    done
    # TriangleWindow's picture box.
    # shellcheck disable=SC2046
    shot_stable "$out" $(client_area "$gen" 8 8 248 240)
    press "$gen" Escape
    wait_window_gone "$gen" "TriangleWindow"
}

picture_after "$ARTIFACTS/typed.png" type:abcX
picture_after "$ARTIFACTS/start.png"
[[ "$(differing_pixels "$ARTIFACTS/start.png" "$ARTIFACTS/typed.png")" -gt 0 ]] ||
    fail "typing 'abcX' left the picture as it was"

check() {
    local name="$1" diff
    shift
    picture_after "$ARTIFACTS/$name.png" "$@"
    diff=$(differing_pixels "$ARTIFACTS/typed.png" "$ARTIFACTS/$name.png")
    note "$name: $diff pixels differ from typing 'abcX'"
    [[ "$diff" == 0 ]] || fail "$name: the picture differs from typing 'abcX' in $diff pixels"
}

check redo-after-paste type:abc ctrl+a ctrl+c End ctrl+v ctrl+z ctrl+z ctrl+shift+z type:X
check ctrl-y type:abc ctrl+z ctrl+y type:X

press "$main" Escape
expect_exit_status 0
