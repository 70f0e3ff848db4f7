#!/usr/bin/env bash
# Chinese through an input method (fcitx5 with pinyin): while "nihao" is being
# composed the picture keeps what it showed; the commit puts 你好 on it at
# once, exactly as typing the characters does, and a second composition
# appends. fcitx5 runs with a home of its own inside a D-Bus session of its
# own, which this script starts by running itself again inside it.
set -euo pipefail

if [[ -z "${XILAN_IM_SESSION:-}" ]]; then
    for t in dbus-run-session fcitx5; do
        command -v "$t" >/dev/null 2>&1 ||
            { echo "FAIL: required tool '$t' is missing (see scripts/packages.txt)" >&2; exit 1; }
    done
    # fcitx5 reads its configuration from HOME and keeps its sockets in
    # XDG_RUNTIME_DIR: both are fresh, so that nothing of the machine's own
    # set-up takes part.
    im_home=$(mktemp -d)
    # Whatever ran in the session may still be writing there as it ends (the
    # toolkit's own input-method plugin keeps a folder it watches): a second
    # try once it has.
    trap 'rm -rf "$im_home" 2>/dev/null || { sleep 1; rm -rf "$im_home"; }' EXIT
    mkdir -p "$im_home/home/.config/fcitx5" "$im_home/runtime"
    chmod 700 "$im_home/runtime"
    cat >"$im_home/home/.config/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
PROFILE
    # Without these each new window starts with the input method off.
    cat >"$im_home/home/.config/fcitx5/config" <<'CONFIG'
[Behavior]
ActiveByDefault=True
ShareInputState=All
CONFIG
    rc=0
    HOME="$im_home/home" XDG_RUNTIME_DIR="$im_home/runtime" LANG=C.UTF-8 XILAN_IM_SESSION=1 \
        dbus-run-session -- bash "$0" "$@" || rc=$?
    exit $rc
fi

source "$(dirname "$0")/lib.sh"
e2e_init input_method "$1"

MAIN="溪岚头像大全- by霁川"
GEN="头像生成器- by霁川"
PICTURE=""
INPUT=""

# Opens TriangleWindow, the first generator, and sets PICTURE and INPUT to
# where its picture box and its input are on the screen.
open_generator() {
    local main
    main=$(wait_window "$MAIN")
    press "$main" space
    gen=$(wait_window "$GEN")
    PICTURE="$(client_area "$gen" 8 8 248 240)"
    INPUT="$(client_area "$gen" 112 256 72 32)"
}

# What typing the characters themselves shows, without an input method.
start_app QT_IM_MODULE= XMODIFIERS=
open_generator
# shellcheck disable=SC2086
shot_stable "$ARTIFACTS/start.png" $PICTURE
type_text "$gen" "你好"
# shellcheck disable=SC2086
shot_stable "$ARTIFACTS/typed-once.png" $PICTURE
type_text "$gen" "你好"
# shellcheck disable=SC2086
shot_stable "$ARTIFACTS/typed-twice.png" $PICTURE
stop_app

fcitx_log="$ARTIFACTS/fcitx5.log"
fcitx5 -D >"$fcitx_log" 2>&1 &
fcitx_pid=$!
trap '{ kill "$fcitx_pid" && wait "$fcitx_pid"; } 2>/dev/null || true; e2e_exit' EXIT
for ((i = 0; i < 150; i++)); do
    grep -q "Loaded addon pinyin$" "$fcitx_log" && break
    kill -0 "$fcitx_pid" 2>/dev/null || fail "fcitx5 ended (log in $fcitx_log)"
    sleep 0.1
done
grep -q "Loaded addon pinyin$" "$fcitx_log" || fail "fcitx5 did not load its pinyin engine within 15 s"
note "fcitx5 is up with pinyin"

start_app QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx
open_generator
# shellcheck disable=SC2086
shot_stable "$ARTIFACTS/input-before.png" $INPUT

same_picture() {
    local want="$1" what="$2" got="$ARTIFACTS/$3.png" diff
    # shellcheck disable=SC2086
    shot_stable "$got" $PICTURE
    diff=$(differing_pixels "$want" "$got")
    note "$what: $diff pixels differ"
    [[ "$diff" == 0 ]] || fail "$what: the picture differs in $diff pixels"
}

# Composes "nihao" and checks the composition is under way (the input shows
# it) while the picture stays as WANT shows it.
compose() {
    local want="$1" round="$2" diff
    type_text "$gen" nihao
    # shellcheck disable=SC2086
    shot_stable "$ARTIFACTS/input-$round.png" $INPUT
    diff=$(differing_pixels "$ARTIFACTS/input-before.png" "$ARTIFACTS/input-$round.png")
    [[ "$diff" -gt 0 ]] || fail "$round composition: the input shows nothing of 'nihao'"
    same_picture "$want" "$round composition, while composing" "composing-$round"
}

same_picture "$ARTIFACTS/start.png" "before typing" before
compose "$ARTIFACTS/start.png" first
press "$gen" space
same_picture "$ARTIFACTS/typed-once.png" "first composition committed, against typing 你好" committed-first
compose "$ARTIFACTS/typed-once.png" second
press "$gen" space
same_picture "$ARTIFACTS/typed-twice.png" "second composition committed, against typing 你好你好" committed-second

press "$gen" Escape
wait_window_gone "$gen" "TriangleWindow"
press "$(wait_window "$MAIN")" Escape
expect_exit_status 0
